// Writes an edited document's WordDocument and table streams the way Word's fast save does:
// the edited text of every story is appended to the WordDocument stream piece by piece (8-bit
// pieces stay 8-bit where they can) with new character and paragraph property pages after it, and a
// new piece table and bin tables are appended to the table stream; every position table is moved
// with the text and the FIB is updated to the new lengths and locations. Everything else in both
// streams stays as it was.
#pragma once

#include "wordproc/formats/doc/doc_edits.h"
#include "wordproc/formats/doc/doc_fib.h"
#include "wordproc/formats/doc/doc_text.h"

#include <QByteArray>
#include <vector>

namespace wordproc::doc {

struct DocStreams {
    QByteArray wordDocument;
    QByteArray table;
};

DocStreams writeStreams(const DocStreams& original, const Fib& fib, const DocText& text,
                        const std::vector<PositionMap>& history);

} // namespace wordproc::doc
