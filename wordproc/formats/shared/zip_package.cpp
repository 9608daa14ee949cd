/*
 * Reads a zip package from memory through libzip and builds changed copies of it. The constructor
 * opens one archive over the package's bytes, and the name lookups and reads share that handle.
 * Writing opens a second archive over a private copy of the bytes, swaps entries in there and
 * reads the finished zip back out, so the package itself stays as it was loaded. Failures of
 * opening, reading and writing end in a FormatError after the libzip handles opened so far are
 * dealt with.
 */
#include "wordproc/formats/shared/zip_package.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/deflated_entry.h"
#include "wordproc/formats/shared/inflated_entry.h"

#include <cstdlib>
#include <cstring>
#include <zip.h>

namespace wordproc {

namespace {

QString zipErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// Opens an archive over a buffer source; the source stays owned by the archive.
zip_t* openArchive(zip_source_t* source, QString* why) {
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source, 0, &error);
    // The message is copied before zip_error_fini, which releases the text the error may hold.
    if (!archive)
        *why = zipErrorText(&error);
    zip_error_fini(&error);
    return archive;
}

} // namespace

// Owns the libzip handle. Discarding closes it without writing, which is enough because this
// archive is only read.
struct ZipPackage::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        if (zip)
            zip_discard(zip);
    }
};

// libzip reads straight from bytes_ (the 0 tells it not to free them), so they must stay unchanged
// while the archive is open. bytes_ is declared before archive_ and therefore destroyed after it.
ZipPackage::ZipPackage(QByteArray bytes) : bytes_(std::move(bytes)), archive_(new Archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.constData(), bytes_.size(), 0, &error);
    zip_error_fini(&error);
    QString why;
    if (!source || !(archive_->zip = openArchive(source, &why))) {
        // The archive takes over the source only when opening succeeds; until then it is freed
        // here.
        if (source)
            zip_source_free(source);
        throw FormatError(
            QStringLiteral("The file is damaged: not a readable zip package (%1).").arg(why));
    }
}

// Defined here because unique_ptr needs the complete Archive to delete it.
ZipPackage::~ZipPackage() = default;

bool ZipPackage::contains(const QString& name) const {
    return zip_name_locate(archive_->zip, name.toUtf8().constData(), 0) >= 0;
}

namespace {

// A part name as names compare: percent-encoding decoded, ASCII letters in one case.
QString comparableName(const QString& name) {
    // For example "word/My%20Part.XML" becomes "word/my part.xml".
    QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
    for (QChar& c : decoded) {
        // Letters beyond ASCII keep their case, so names differing only in É and é stay different.
        if (c.unicode() < 128)
            c = c.toLower();
    }
    return decoded;
}

} // namespace

QString ZipPackage::entryForPart(const QString& partName) const {
    if (contains(partName))
        return partName;
    // No exact match, so the entries are compared one by one in directory order and the first
    // match wins. The entry's own spelling is returned, which read() can then locate exactly.
    const QString wanted = comparableName(partName);
    const zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive_->zip, zip_uint64_t(i), 0);
        if (entry && comparableName(QString::fromUtf8(entry)) == wanted)
            return QString::fromUtf8(entry);
    }
    return QString();
}

QByteArray ZipPackage::read(const QString& name, qint64 cap) const {
    const QByteArray utf8Name = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_->zip, utf8Name.constData(), 0, &stat) != 0)
        throw FormatError(QStringLiteral("The package has no part %1.").arg(name));
    // A stated size over the cap is refused before anything is expanded.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > quint64(cap))
        throw FormatError(QStringLiteral("The part %1 would expand to more than %2 MB.")
                              .arg(name)
                              .arg(cap / (1024 * 1024)));
    // When this yields nothing, the entry is read piece by piece through libzip below.
    if (std::optional<QByteArray> whole = inflatedWhole(archive_->zip, stat, cap))
        return *std::move(whole);
    zip_file_t* file = zip_fopen(archive_->zip, utf8Name.constData(), 0);
    if (!file)
        throw FormatError(QStringLiteral("The part %1 cannot be read: %2")
                              .arg(name, QString::fromUtf8(zip_strerror(archive_->zip))));
    QByteArray content;
    char buffer[65536];
    while (true) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            // The message belongs to the open file, so it is copied before the file is closed.
            const QString why = QString::fromUtf8(zip_file_strerror(file));
            zip_fclose(file);
            throw FormatError(QStringLiteral("The part %1 is damaged: %2").arg(name, why));
        }
        if (got == 0)
            break;
        // The stored size may lie; the cap holds whatever the data says.
        if (content.size() + got > cap) {
            // Checked before appending, so content never grows past the cap. With a cap of 100000,
            // a first piece of 65536 bytes fits and a second full one would make 131072 and is
            // refused; exactly 100000 bytes pass.
            zip_fclose(file);
            throw FormatError(QStringLiteral("The part %1 would expand to more than %2 MB.")
                                  .arg(name)
                                  .arg(cap / (1024 * 1024)));
        }
        content.append(buffer, got);
    }
    zip_fclose(file);
    return content;
}

QByteArray ZipPackage::withReplacedEntries(const QHash<QString, QByteArray>& entries) const {
    zip_error_t error;
    zip_error_init(&error);
    // The source owns a malloc'd copy: libzip frees the buffer it was given once it has
    // written the new archive into the source.
    void* copy = std::malloc(size_t(bytes_.size()));
    if (copy)
        std::memcpy(copy, bytes_.constData(), size_t(bytes_.size()));
    // The 1 hands the copy over to the source. If no source was made, the copy is still ours and
    // is freed below.
    zip_source_t* source =
        copy ? zip_source_buffer_create(copy, bytes_.size(), 1, &error) : nullptr;
    zip_error_fini(&error);
    if (!source) {
        std::free(copy);
        throw FormatError(QStringLiteral("Out of memory while writing the package."));
    }
    zip_source_keep(source); // outlives the archive: it receives the written copy
    QString why;
    zip_t* archive = openArchive(source, &why);
    // Does not return: it throws after discarding the archive if one is still open. It sees
    // `archive` by reference, so its current value decides.
    auto fail = [&](const QString& reason) {
        if (archive)
            zip_discard(archive);
        zip_source_free(source);
        throw FormatError(QStringLiteral("The package cannot be written: %1").arg(reason));
    };
    if (!archive)
        fail(why);
    // A name the package lacks is added as a new entry. With no entries at all, the bytes come
    // back as they were.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const zip_int64_t index = zip_name_locate(archive, name.constData(), 0);
        // A rewritten entry keeps the time it had, so the same edit saves the same bytes.
        zip_stat_t original;
        zip_stat_init(&original);
        const bool hadTime = index >= 0 &&
                             zip_stat_index(archive, zip_uint64_t(index), 0, &original) == 0 &&
                             (original.valid & ZIP_STAT_MTIME);
        zip_source_t* data = deflatedEntry(archive, it.value());
        if (!data)
            fail(QString::fromUtf8(zip_strerror(archive)));
        const bool ok = index >= 0 ? zip_file_replace(archive, index, data, 0) == 0
                                   : zip_file_add(archive, name.constData(), data, 0) >= 0;
        // libzip owns the data source only once the call has succeeded.
        if (!ok) {
            zip_source_free(data);
            fail(QString::fromUtf8(zip_strerror(archive)));
        }
        // Replacing keeps an entry's index and so its place in the order; an added one has to be
        // looked up.
        const zip_int64_t written =
            index >= 0 ? index : zip_name_locate(archive, name.constData(), 0);
        // Deflated even where it was stored; the data comes deflated already (see
        // deflated_entry.h), so libzip writes it as it is.
        zip_set_file_compression(archive, written, ZIP_CM_DEFLATE, 0);
        if (hadTime)
            zip_file_set_mtime(archive, zip_uint64_t(written), original.mtime, 0);
    }
    // The new archive is written only here. On failure the archive stays open and fail discards
    // it; on success libzip has freed it.
    if (zip_close(archive) != 0)
        fail(QString::fromUtf8(zip_strerror(archive)));
    // Keeps a later fail from discarding the freed archive.
    archive = nullptr;

    QByteArray result;
    if (zip_source_open(source) != 0)
        fail(QStringLiteral("cannot read back the written data"));
    char buffer[65536];
    while (true) {
        const zip_int64_t got = zip_source_read(source, buffer, sizeof buffer);
        if (got < 0) {
            zip_source_close(source);
            fail(QStringLiteral("cannot read back the written data"));
        }
        if (got == 0)
            break;
        result.append(buffer, got);
    }
    zip_source_close(source);
    // Drops the reference kept above, and the written buffer with it; result already has its own
    // copy.
    zip_source_free(source);
    return result;
}

} // namespace wordproc
