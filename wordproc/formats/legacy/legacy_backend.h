// Legacy binary formats recognised by their signatures so that opening them fails with a
// clear message: OLE2 compound files that hold no Word 97-2003 document (those have a backend
// of their own, registered before this one), and Works, Write and Word for Mac files that
// their own readers do not take.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& legacyBackend();

} // namespace wordproc
