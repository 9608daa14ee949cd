// Microsoft Works word-processor documents (.wps), Windows Write documents (.wri) and the other
// word-processor formats libwps reads (Word for DOS, among others), recognised by libwps from
// their content. Read-only: the main story with its colour and boldness; saving is refused.
#pragma once

#include "wordproc/formats/format_backend.h"

namespace wordproc {

const FormatBackend& worksBackend();

} // namespace wordproc
