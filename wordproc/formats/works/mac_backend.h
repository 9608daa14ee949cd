// Word for Macintosh documents (.mcw) and the other Macintosh word-processor formats libmwaw
// reads (MacWrite, WriteNow, ClarisWorks text, ...), recognised by libmwaw from their content.
// Read-only: the main story with its colour and boldness; saving is refused.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& macBackend();

} // namespace wordproc
