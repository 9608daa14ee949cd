// Legacy binary formats recognised by their signatures so that opening them fails with a
// clear message: Word 97-2003 and Works (OLE2 compound files), Write and Word for Mac.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& legacyBackend();

} // namespace wordproc
