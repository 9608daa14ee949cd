// Word 97-2003 documents and templates (.doc, .dot): compound files with a WordDocument
// stream, read and edited in place. Word 6.0/95 documents are read only: their main story's
// text, with saving refused.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& docBackend();

} // namespace wordproc
