// libFuzzer target: any bytes as the body of an OpenDocument text's content.xml, read,
// edited (every third character highlighted, replaced or deleted) and read again from the
// saved package, which must give the story the edits left.
#include "wordproc/format_backend.h"
#include "wordproc/odt/odt_document.h"
#include "wordproc/fuzz/fuzz_edits.h"

#include <cstdint>
#include <cstdlib>
#include <zip.h>

namespace {

// Writes the archive into a growing memory buffer and then reads that buffer back in 64 KB pieces.
QByteArray packageOf(const QByteArray& content) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Opening the archive hands it the source, and zip_close() releases it; the extra reference
    // keeps the buffer alive for the reading below.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    static const QByteArray mimetype = "application/vnd.oasis.opendocument.text";
    // libzip does not copy these buffers and reads them only in zip_close(), so both byte arrays
    // must live until then. The mimetype goes in first and uncompressed, as OpenDocument packages
    // require.
    zip_file_add(archive, "mimetype",
                 zip_source_buffer(archive, mimetype.constData(), mimetype.size(), 0), 0);
    zip_set_file_compression(archive, 0, ZIP_CM_STORE, 0);
    zip_file_add(archive, "content.xml",
                 zip_source_buffer(archive, content.constData(), content.size(), 0), 0);
    zip_close(archive);
    QByteArray bytes;
    zip_source_open(target);
    char buffer[65536];
    zip_int64_t got;
    while ((got = zip_source_read(target, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                   "xmlns:office=\"o\" xmlns:text=\"t\" xmlns:style=\"s\" xmlns:fo=\"f\" "
                   "xmlns:table=\"b\" xmlns:draw=\"d\"><office:body><office:text>") +
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)) +
        "</office:text></office:body></office:document-content>";
    // FormatError is an accepted outcome for damaged input; other exceptions escape and end the
    // run as a crash, as the abort below does.
    try {
        wordproc::odt::OdtDocument document(packageOf(content));
        // The replacement holds a double space, a tab and markup characters, which plain XML text
        // would not carry through unchanged, so a careless save shows up in the comparison.
        document.apply(wordproc::fuzzing::editsFor(document.story(), QStringLiteral("a  b\t<&>")));
        const QString expected = document.story().text;
        wordproc::odt::OdtDocument again(document.serialize());
        if (again.story().text != expected)
            std::abort();
    } catch (const wordproc::FormatError&) {
    }
    return 0;
}
