/*
 * Builds zip packages in memory with libzip and reads them back, so that tests need no archive
 * files of their own. makeRepetitiveDocx repeats one paragraph and hands the body to makeDocx,
 * which wraps it in the parts a minimal package needs and lets makeZip pack them. zipEntries goes
 * the other way and unpacks an archive into names and contents. The byte arrays lent to libzip
 * must outlive the archive, since it does not copy them.
 */
#include "wordproc/tests/test_files.h"

#include <zip.h>

namespace wordproc::testing {

QByteArray makeZip(const QList<std::pair<QString, QByteArray>>& entries,
                   const QStringList& stored) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its reference to the source. This extra one keeps the buffer
    // alive for reading the finished bytes, and zip_source_free below releases it.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries) {
        zip_source_t* data = zip_source_buffer(archive, content.constData(), content.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), data, ZIP_FL_OVERWRITE);
        if (stored.contains(name))
            zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    // The contents are read and compressed only here, so the entries must still exist at this
    // point.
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

QList<std::pair<QString, QByteArray>> zipEntries(const QByteArray& bytes) {
    QList<std::pair<QString, QByteArray>> entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // When opening fails the source still belongs to the caller and is freed here, and the result
    // is an empty list. After a successful open the archive owns it, and zip_discard frees both.
    if (!archive) {
        zip_source_free(source);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        QByteArray content;
        char buffer[65536];
        zip_int64_t got;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, got);
        zip_fclose(file);
        entries.append({QString::fromUtf8(zip_get_name(archive, i, 0)), content});
    }
    zip_discard(archive);
    zip_error_fini(&error);
    return entries;
}

QByteArray makeDocx(const QString& bodyXml) {
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    // The body goes in unescaped, so it must be well-formed XML that uses the w prefix declared
    // here.
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>" +
        bodyXml.toUtf8() + "</w:body></w:document>";
    return makeZip({{QStringLiteral("[Content_Types].xml"), types},
                    {QStringLiteral("_rels/.rels"), rels},
                    {QStringLiteral("word/document.xml"), document}});
}

QByteArray makeRepetitiveDocx(int count, const QString& text) {
    // The text is not escaped either, so "&" has to come as "&amp;". A count of 0 gives a package
    // with an empty body.
    const QString paragraph = QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(text);
    return makeDocx(paragraph.repeated(count));
}

} // namespace wordproc::testing
