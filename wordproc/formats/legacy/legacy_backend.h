// Legacy binary formats recognised by their signatures so that opening them fails with a
// clear message: Word 97-2003 (OLE2 compound files), and Works, Write and Word for Mac files
// that their own readers do not take.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& legacyBackend();

} // namespace wordproc
