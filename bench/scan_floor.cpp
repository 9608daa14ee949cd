#include "bench/scan_floor.h"

#include "platform/file_replace.h"
#include "wordproc/formats/shared/deflated_entry.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <zip.h>

namespace bench {

namespace {

constexpr const char* kPart = "word/document.xml";

struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), size);
    }
};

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

bool rewrite(const QString& path, FloorWrite write) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();
    void* copy = std::malloc(size_t(bytes.size()));
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, nullptr);
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, 0, nullptr);
    if (!archive) {
        zip_source_free(source);
        return false;
    }
    pugi::xml_document xml;
    const std::string part = readEntry(archive, kPart);
    const bool parsed =
        xml.load_buffer(part.data(), part.size(), pugi::parse_full | pugi::parse_ws_pcdata);
    StringWriter writer;
    xml.save(writer, "", pugi::format_raw);
    const zip_int64_t index = zip_name_locate(archive, kPart, 0);
    // Deflated at the level Verbex's saves use (libzip alone would use 9).
    zip_source_t* data = wordproc::deflatedEntry(
        archive, QByteArray::fromRawData(writer.bytes.data(), qsizetype(writer.bytes.size())));
    const bool replaced =
        data && parsed && index >= 0 && zip_file_replace(archive, index, data, 0) == 0;
    if (!replaced && data)
        zip_source_free(data);
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(source);
        return false;
    }
    const QByteArray written = readBack(source);
    zip_source_free(source);
    if (write == FloorWrite::Safe)
        return replaced && platform::replaceFileContent(path, written);
    QFile out(path);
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
