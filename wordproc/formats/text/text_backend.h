// Plain text: UTF-8 with or without a byte-order mark, UTF-16 with one, otherwise the
// locale's 8-bit encoding (Latin-1 where the locale's is UTF-8). Each line is a paragraph; the
// encoding, the byte-order mark and every line's own ending (CR LF, LF or CR) are kept on save.
// Colour and bold are shown but not stored. The fallback format: it accepts anything that is not
// binary data.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& textBackend();

} // namespace wordproc
