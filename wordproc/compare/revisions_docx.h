// Writes a compared document as a new WordprocessingML package whose differences are tracked
// changes (w:ins and w:del with author and date), so that Word or LibreOffice shows them and
// lets the reader accept or reject each one. Only the text is written: paragraphs, tabs and
// line breaks, in the default style; a source's table cells arrive as paragraphs.
#pragma once

#include "wordproc/compare/compared_document.h"

#include <QByteArray>
#include <QString>

namespace wordproc {

// The complete .docx file. Throws FormatError when the package cannot be assembled.
QByteArray revisionsDocx(const ComparedDocument& document);

// The name offered for saving the compare of the file at `path`: its name with
// " (compared)" before a .docx extension, in the same folder ("/a/report.rtf" gives
// "/a/report (compared).docx").
QString comparedFileName(const QString& path);

} // namespace wordproc
