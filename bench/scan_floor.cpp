/*
 * Measures the least work a document rewrite needs: each file's main XML part is unzipped, parsed,
 * serialized unchanged, deflated and zipped again. The archive is handled wholly in memory, and
 * the file is touched again only once the new archive is complete. The caller chooses whether the
 * result goes through platform::replaceFileContent or straight over the old file. Failures are
 * counted per file and do not stop the rest.
 */
#include "bench/scan_floor.h"

#include "platform/file_replace.h"
#include "wordproc/formats/shared/deflated_entry.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <zip.h>
#include <zlib.h>

namespace bench {

namespace {

constexpr const char* kPart = "word/document.xml";

struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), size);
    }
};

// A missing entry gives an empty string, which then fails to parse in rewrite, so the file counts
// as failed.
std::string readEntry(zip_t* archive, const char* name) {
    std::string content;
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file)
        return content;
    char buffer[65536];
    for (zip_int64_t got; (got = zip_fread(file, buffer, sizeof buffer)) > 0;)
        content.append(buffer, size_t(got));
    zip_fclose(file);
    return content;
}

// The whole archive written into `source`, read back.
QByteArray readBack(zip_source_t* source) {
    QByteArray result;
    if (zip_source_open(source) != 0)
        return result;
    char buffer[65536];
    for (zip_int64_t got; (got = zip_source_read(source, buffer, sizeof buffer)) > 0;)
        result.append(buffer, got);
    zip_source_close(source);
    return result;
}

// The part deflated by zlib, the library libzip itself deflates with, at the level Verbex's saves
// use (libzip alone would use 9): the least that re-zipping costs with the usual tools.
zip_source_t* zlibDeflated(zip_t* archive, const std::string& part) {
    // compressBound gives the worst-case size, so a single deflate call with Z_FINISH can take the
    // whole part without growing the buffer.
    QByteArray compressed(qsizetype(compressBound(uLong(part.size()))), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits produce raw deflate data without the zlib header and trailer, which is
    // the form zip entries store.
    if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
    stream.avail_in = uInt(part.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    compressed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!done)
        return nullptr;
    // The zip entry records the checksum of the uncompressed bytes, so it is taken from the part
    // and not from the deflated data.
    const auto crc =
        zip_uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(part.data()), size_t(part.size())));
    return wordproc::compressedEntry(archive, compressed, zip_uint64_t(part.size()), crc);
}

bool rewrite(const QString& path, FloorWrite write) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();
    // The buffer must come from malloc because the 1 passed to zip_source_buffer_create hands it
    // to libzip, which releases it with free.
    void* copy = std::malloc(size_t(bytes.size()));
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, nullptr);
    // The extra reference keeps the source alive after zip_close drops the archive's own, so that
    // the written archive can be read back.
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, 0, nullptr);
    if (!archive) {
        zip_source_free(source);
        return false;
    }
    pugi::xml_document xml;
    const std::string part = readEntry(archive, kPart);
    // These flags keep comments, declarations and whitespace-only text, such as a run holding a
    // single space; format_raw below adds no indentation, so the text stays as it was.
    const bool parsed =
        xml.load_buffer(part.data(), part.size(), pugi::parse_full | pugi::parse_ws_pcdata);
    StringWriter writer;
    xml.save(writer, "", pugi::format_raw);
    const zip_int64_t index = zip_name_locate(archive, kPart, 0);
    zip_source_t* data = zlibDeflated(archive, writer.bytes);
    const bool replaced =
        data && parsed && index >= 0 && zip_file_replace(archive, index, data, 0) == 0;
    // A successful replace passes ownership of the data to the archive; only after a failure is it
    // still ours to free.
    if (!replaced && data)
        zip_source_free(data);
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so it has to be discarded explicitly.
        zip_discard(archive);
        zip_source_free(source);
        return false;
    }
    const QByteArray written = readBack(source);
    zip_source_free(source);
    if (write == FloorWrite::Safe)
        return replaced && platform::replaceFileContent(path, written);
    QFile out(path);
    // Testing replaced first means a failed rewrite never opens, and so never truncates, the
    // original file.
    return replaced && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(written) == written.size();
}

} // namespace

int floorRewrite(const QStringList& paths, FloorWrite write) {
    int failed = 0;
    for (const QString& path : paths)
        failed += rewrite(path, write) ? 0 : 1;
    return failed;
}

} // namespace bench
