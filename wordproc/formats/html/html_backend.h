// HTML pages (.htm, .html): the body's text edited in place through the project's own
// tokenizer, the markup kept byte for byte.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& htmlBackend();

} // namespace wordproc
