// Word 6.0 and Word 95 documents: their WordDocument stream has an older FIB and holds the
// piece table itself (there is no table stream), and every piece is 8-bit text in the code
// page the FIB's language or character set names. Only the main story's text is read (no
// character formatting); such a document is never written.
#pragma once

#include "wordproc/story/formatted_line.h"

#include <QByteArray>
#include <QList>

namespace wordproc::doc {

// Whether the WordDocument stream is one Word 6.0 or Word 95 wrote (format versions 101-105).
bool isWord6Stream(const QByteArray& wordDocument);

// The main story's paragraphs as the Word 97-2003 reader gives them: paragraph and cell marks
// end paragraphs, field instructions are left out and field results kept. Throws FormatError
// when the stream is encrypted, damaged or its text lies outside it.
QList<FormattedLine> readWord6Paragraphs(const QByteArray& wordDocument);

} // namespace wordproc::doc
