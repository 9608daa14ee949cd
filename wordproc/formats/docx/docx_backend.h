// WordprocessingML packages (.docx, .docm, .dotx, .dotm): the main document part found
// through the package relationships, its main story edited in place, and only that part
// rewritten on save.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& docxBackend();

} // namespace wordproc
