// The registered file formats, in order of precedence: one declaration and one list line
// per backend. A format with a signature (Certain) beats the fallbacks (Possible) whatever
// its place; among equals the earlier line wins.
#include "wordproc/formats/backend_registry.h"

#include "wordproc/formats/doc/doc_backend.h"
#include "wordproc/formats/docx/docx_backend.h"
#include "wordproc/formats/html/html_backend.h"
#include "wordproc/formats/legacy/legacy_backend.h"
#include "wordproc/formats/odt/odt_backend.h"
#include "wordproc/formats/rtf/rtf_backend.h"
#include "wordproc/formats/text/text_backend.h"
#include "wordproc/formats/works/mac_backend.h"
#include "wordproc/formats/works/works_backend.h"

namespace wordproc {

const QList<const FormatBackend*>& registeredBackends() {
    static const QList<const FormatBackend*> backends = {
        &docxBackend(),   &docBackend(), &worksBackend(), &macBackend(), // before the refusals
        &legacyBackend(), &rtfBackend(), &htmlBackend(),  &odtBackend(),
        &textBackend(), // the fallback: keep it last
    };
    return backends;
}

} // namespace wordproc
