// libFuzzer target: any bytes as the body of an OpenDocument text's content.xml, read,
// edited (every third character highlighted, replaced or deleted) and read again from the
// saved package, which must give the story the edits left.
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/odt/odt_document.h"
#include "wordproc/formats/shared/fuzz/fuzz_edits.h"
#include "wordproc/tests/test_files.h"

#include <cstdint>
#include <cstdlib>
#include <zip.h>

namespace {

QByteArray packageOf(const QByteArray& content) {
    return wordproc::testing::makeZip(
        {{QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text")},
         {QStringLiteral("content.xml"), content}},
        {QStringLiteral("mimetype")});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                   "xmlns:office=\"o\" xmlns:text=\"t\" xmlns:style=\"s\" xmlns:fo=\"f\" "
                   "xmlns:table=\"b\" xmlns:draw=\"d\"><office:body><office:text>") +
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)) +
        "</office:text></office:body></office:document-content>";
    try {
        wordproc::odt::OdtDocument document(packageOf(content));
        document.apply(wordproc::fuzzing::editsFor(document.story(), QStringLiteral("a  b\t<&>")));
        const QString expected = document.story().text;
        wordproc::odt::OdtDocument again(document.serialize());
        if (again.story().text != expected)
            std::abort();
    } catch (const wordproc::FormatError&) {
    }
    return 0;
}
