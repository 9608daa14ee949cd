// The registered file formats, in order of precedence: one declaration and one list line
// per backend. A format with a signature (Certain) beats the fallbacks (Possible) whatever
// its place; among equals the earlier line wins.
#include "wordproc/format_backend.h"

#include "wordproc/docx/docx_backend.h"
#include "wordproc/formats/doc/doc_backend.h"
#include "wordproc/html/html_backend.h"
#include "wordproc/legacy_backend.h"
#include "wordproc/odt/odt_backend.h"
#include "wordproc/rtf/rtf_backend.h"
#include "wordproc/text/text_backend.h"

namespace wordproc {

const QList<const FormatBackend*>& registeredBackends() {
    static const QList<const FormatBackend*> backends = {
        &docxBackend(), &docBackend(), &legacyBackend(), &rtfBackend(), &htmlBackend(), &odtBackend(),
        &textBackend(), // the fallback: keep it last
    };
    return backends;
}

} // namespace wordproc
