// OpenDocument text (.odt, .ott): content.xml edited through automatic text styles, every
// other package entry copied as it was.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& odtBackend();

} // namespace wordproc
