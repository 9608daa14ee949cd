// The registered file formats, in order of precedence: one declaration and one list line
// per backend. A format with a signature (Certain) beats the fallbacks (Possible) whatever
// its place; among equals the earlier line wins.
#include "wordproc/format_backend.h"

namespace wordproc {

const QList<const FormatBackend*>& registeredBackends() {
    static const QList<const FormatBackend*> backends = {};
    return backends;
}

} // namespace wordproc
