// Legacy binary formats recognised by their signatures so that opening them fails with a
// clear message: Works (OLE2 compound files without a Word document inside; Word 97-2003
// files have a backend of their own, registered before this one), Write and Word for Mac.
#pragma once

#include "wordproc/format_backend.h"

namespace wordproc {

const FormatBackend& legacyBackend();

} // namespace wordproc
