// Feeds arbitrary bytes to the compound-file reader and, when they hold a VBA project, to
// the project reader, the macro list, a rewrite of the first module and the decompressor.
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/compound_file.h"
#include "wordproc/macros/macro_list.h"
#include "wordproc/macros/module_find.h"
#include "wordproc/macros/vba_compression.h"
#include "wordproc/macros/vba_dir.h"
#include "wordproc/macros/vba_project.h"

#include <cstdint>
#include <cstdlib>

using namespace wordproc;

namespace {

constexpr qint64 fuzzCap = 16 << 20;

void exerciseProject(CompoundFile& file, const QString& storage) {
    if (!vba::VbaProject::exists(file, storage))
        return;
    vba::VbaProject project = vba::VbaProject::open(file, storage);
    vba::wordBasicMacros(project);
    for (vba::VbaModule& module : project.modules()) {
        int sl = 1, sc = 1, el = -1, ec = -1;
        vba::findInLines(module.source.lines(), QStringLiteral("a*b"), sl, sc, el, ec,
                         {true, false, true});
        if (module.source.countOfLines() > 0)
            module.source.replaceLine(1, QStringLiteral("Sub Renamed()"));
    }
    project.writeTo(file);
    const CompoundFile reread = CompoundFile::read(file.write());
    // What was written must read back as the same project.
    const vba::VbaProject again = vba::VbaProject::open(reread, storage);
    if (again.modules().size() != project.modules().size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QByteArray plain = vba::decompress(bytes, fuzzCap);
        if (vba::decompress(vba::compress(plain), fuzzCap) != plain)
            std::abort();
        vba::Directory::parse(plain);
    } catch (const FormatError&) {
    }
    try {
        CompoundFile file = CompoundFile::read(bytes);
        for (const QString& storage : {QString(), QStringLiteral("Macros")}) {
            try {
                exerciseProject(file, storage);
            } catch (const FormatError&) {
            }
        }
    } catch (const FormatError&) {
    }
    return 0;
}
