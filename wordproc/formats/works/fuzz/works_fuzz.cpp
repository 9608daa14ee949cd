// libFuzzer target: any bytes offered to the Works/Write reader (libwps) and the Macintosh
// reader (libmwaw). Whatever a reader takes must load or fail with FormatError, give a story
// that ends in a paragraph mark, take the edits of the other format targets with the story
// following them, and refuse to be written.
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/fuzz/fuzz_edits.h"
#include "wordproc/formats/works/mac_backend.h"
#include "wordproc/formats/works/works_backend.h"

#include <cstdint>
#include <cstdlib>

namespace {

void exercise(const wordproc::FormatBackend& backend, const QByteArray& content) {
    if (backend.recognise(content, QString()) == wordproc::Recognition::No)
        return;
    try {
        const auto document = backend.load(content, QStringLiteral("fuzz"));
        if (!document->story().text.endsWith(QChar(wordproc::paragraphMark)))
            std::abort();
        const QString replacement = QStringLiteral("a  b\t<&>");
        const auto edits = wordproc::fuzzing::editsFor(document->story(), replacement);
        document->apply(edits);
        if (edits.size() >= 2 && !document->isModified()) // a replacement among them
            std::abort();
        try {
            (void)document->serialize();
            std::abort(); // these formats are never written
        } catch (const wordproc::FormatNotWritable&) {
        }
    } catch (const wordproc::FormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    exercise(wordproc::worksBackend(), content);
    exercise(wordproc::macBackend(), content);
    return 0;
}
