// Writes a compared document as a new WordprocessingML package whose differences are tracked
// changes (w:ins and w:del with author and date), so that Word or LibreOffice shows them and
// lets the reader accept or reject each one. Only the text is written: paragraphs, tabs and
// line breaks, in the default style; a source's table cells arrive as paragraphs.
#pragma once

#include "wordproc/compare/compared_document.h"

#include <QByteArray>

namespace wordproc {

// The complete .docx file. Throws FormatError when the package cannot be assembled.
QByteArray revisionsDocx(const ComparedDocument& document);

} // namespace wordproc
