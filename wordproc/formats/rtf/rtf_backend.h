// Rich Text Format (.rtf): read with the project's own tokenizer, edited in place, every
// byte outside the rewritten paragraphs and the colour table kept as it was.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& rtfBackend();

} // namespace wordproc
