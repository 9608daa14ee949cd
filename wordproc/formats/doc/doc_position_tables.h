// The tables of the table stream that hold character positions of the main text and its
// anchors (sections, fields, bookmarks, comments, notes, shapes, spelling state): after an
// edit each of their positions moves with the text. The few caches and optional tables
// whose record layout is not known here are left out of an edited file (their length set
// to zero), as Word rebuilds them; a stale one would point at the wrong text.
#pragma once

#include "wordproc/formats/doc/doc_edits.h"
#include "wordproc/formats/doc/doc_fib.h"

#include <QByteArray>
#include <vector>

namespace wordproc::doc {

// Moves the positions in `table` in place through every map of `history`, in order, and
// clears the FIB's entries (in `wordDocument`) for the tables that cannot be moved.
void movePositionTables(QByteArray& table, QByteArray& wordDocument, const Fib& fib,
                        const std::vector<PositionMap>& history);

} // namespace wordproc::doc
