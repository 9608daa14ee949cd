/*
 * Reads a compound file into a flat list of entries, lets callers look up and change streams and
 * storages by path, and writes the list out as a new file. Reading walks the tree depth first, so
 * a storage is listed before its contents; writing rebuilds the tree by picking, for each storage,
 * the entries whose parent path matches. Failures are thrown as FormatError, except in the
 * encryption check, which answers false. libgsf must be initialised before either direction, and
 * its warnings reach the reader through a flag kept per thread.
 */
#include "wordproc/formats/shared/compound_file.h"

#include "wordproc/formats/format_backend.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <QSet>

#include <memory>
#include <mutex>

namespace wordproc {

namespace {

// Storages nest only a few levels in real files; a deeper tree is damage or an attack.
constexpr int maxStorageDepth = 32;
constexpr qsizetype classIdSize = 16;

// libgsf reports the damage it works around (an entry larger than the file, a broken
// allocation chain) only through its log, and then leaves the entry out or reads what it
// can. A file read that way would lose those streams when written back, so a complaint
// during a read makes the read fail.
thread_local bool gsfComplained = false;

// Both read and write call this, and call_once lets the setup run a single time even when threads
// arrive together. The handlers stay installed for the whole process and take over the messages of
// these two log domains; only the levels tested below set the flag, on the thread that logged.
void initialiseGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        for (const char* domain : {"libgsf:msole", "libgsf"})
            g_log_set_handler(
                domain, GLogLevelFlags(G_LOG_LEVEL_MASK),
                [](const gchar*, GLogLevelFlags level, const gchar*, gpointer) {
                    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
                        gsfComplained = true;
                },
                nullptr);
    });
}

// Drops one reference when a GsfPtr goes out of scope, so GObjects are released on the exception
// paths too.
struct GObjectUnref {
    void operator()(void* object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// The root's path is empty, so its children get no leading slash: "" and "Macros" give "Macros",
// then "Macros" and "VBA" give "Macros/VBA".
QString childPath(const QString& parent, const QString& name) {
    return parent.isEmpty() ? name : parent + u'/' + name;
}

// "Macros/VBA/dir" gives "Macros/VBA", and a name without a slash gives "", the root. The writer
// relies on this to find the top-level entries.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString& path) {
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QByteArray classIdOf(GsfInput* storage) {
    QByteArray id(classIdSize, '\0');
    // A failed call may leave the buffer partly filled, so it is cleared again; callers get 16
    // bytes either way.
    if (!gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(storage),
                                       reinterpret_cast<guint8*>(id.data())))
        id.fill('\0');
    return id;
}

} // namespace

// Walks libgsf's view of the directory tree into the in-memory entries.
class CompoundFileReader {
public:
    CompoundFileReader(CompoundFile& file, qint64 fileSize) : file_(file), fileSize_(fileSize) {}

    void readStorage(GsfInfile* storage, const QString& path, int depth) {
        // The root has depth 0, so a storage 32 levels below it is still read and one at level 33
        // is refused. This also bounds the recursion between readStorage and readChild.
        if (depth > maxStorageDepth)
            throw FormatError(QStringLiteral("The compound file's storages nest too deeply."));
        const int count = gsf_infile_num_children(storage);
        for (int i = 0; i < count; ++i)
            readChild(storage, i, path, depth);
    }

private:
    void readChild(GsfInfile* storage, int index, const QString& parentPath, int depth) {
        const char* name = gsf_infile_name_by_index(storage, index);
        GsfPtr<GsfInput> child(gsf_infile_child_by_index(storage, index));
        if (!name || !child)
            throw FormatError(QStringLiteral("A compound file entry cannot be read."));
        const QString entryName = QString::fromUtf8(name);
        // Paths join names with '/', and a storage is known by its path: an empty name, one
        // with '/', or a name twice in one storage (which the format forbids) would make
        // two entries one, or a storage its own parent.
        if (entryName.isEmpty() || entryName.contains(u'/'))
            throw FormatError(QStringLiteral("A compound file entry has an invalid name."));
        const QString path = childPath(parentPath, entryName);
        if (seen_.contains(path))
            throw FormatError(QStringLiteral("A compound file storage holds a name twice."));
        seen_.insert(path);
        GsfInfile* asStorage = GSF_INFILE(child.get());
        // Streams report a negative count, while an empty storage reports 0 and is still kept as a
        // storage.
        if (gsf_infile_num_children(asStorage) >= 0) {
            // Added before its children are visited, which keeps each storage ahead of its
            // contents in the list.
            file_.entries_.append({path, true, classIdOf(child.get())});
            readStorage(asStorage, path, depth + 1);
        } else {
            file_.entries_.append({path, false, readStream(child.get())});
        }
    }

    QByteArray readStream(GsfInput* stream) {
        const gsf_off_t size = gsf_input_size(stream);
        // Sectors may be shared through a damaged allocation table, so every stream is
        // bounded by the file and all of them together by the expansion cap.
        if (size < 0 || size > fileSize_)
            throw FormatError(QStringLiteral("A compound file stream is larger than the file."));
        // Added only after the check above, so a negative size cannot lower the total. The cap is
        // tested before the buffer is allocated.
        total_ += size;
        if (total_ > maxExpandedSize)
            throw FormatError(QStringLiteral("The compound file expands beyond the size limit."));
        // May start uninitialised because the loop fills it completely or throws. A stream of
        // 150,000 bytes is read in pieces of 65,536, 65,536 and 18,928.
        QByteArray data(qsizetype(size), Qt::Uninitialized);
        constexpr gsf_off_t piece = 64 * 1024;
        for (gsf_off_t done = 0; done < size; done += piece) {
            const gsf_off_t n = std::min(piece, size - done);
            if (!gsf_input_read(stream, size_t(n), reinterpret_cast<guint8*>(data.data() + done)))
                throw FormatError(QStringLiteral("A compound file stream is damaged."));
        }
        return data;
    }

    CompoundFile& file_;
    qint64 fileSize_;
    qint64 total_ = 0;
    QSet<QString> seen_;
};

CompoundFile CompoundFile::read(const QByteArray& bytes) {
    initialiseGsf();
    // FALSE leaves the memory with the caller: libgsf reads straight from `bytes`, which must stay
    // unchanged until the walk is over.
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                                bytes.size(), FALSE));
    GError* error = nullptr;
    gsfComplained = false;
    GsfPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
    // Only the null root decides whether opening failed; the error object is freed and its text is
    // not passed on.
    if (error)
        g_error_free(error);
    if (!root)
        throw FormatError(QStringLiteral("The file is not a readable compound file."));
    CompoundFile file;
    file.rootClassId_ = classIdOf(GSF_INPUT(root.get()));
    gsfComplained = false;
    CompoundFileReader(file, bytes.size()).readStorage(root.get(), QString(), 0);
    // Tested after the walk because libgsf can log damage and still return normally, with an entry
    // left out.
    if (gsfComplained)
        throw FormatError(QStringLiteral("The compound file is damaged."));
    return file;
}

// The kind is part of the search, so a stream is not found as a storage or the other way round.
// Gives -1 when nothing matches.
qsizetype CompoundFile::indexOf(const QString& path, bool isStorage) const {
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].isStorage == isStorage && entries_[i].path == path)
            return i;
    return -1;
}

QStringList CompoundFile::streamPaths() const {
    QStringList paths;
    for (const Entry& entry : entries_)
        if (!entry.isStorage)
            paths.append(entry.path);
    return paths;
}

bool CompoundFile::hasStream(const QString& path) const {
    return indexOf(path, false) >= 0;
}

// A missing stream and an empty one look the same here; hasStream tells them apart.
QByteArray CompoundFile::stream(const QString& path) const {
    const qsizetype i = indexOf(path, false);
    return i < 0 ? QByteArray() : entries_[i].bytes;
}

void CompoundFile::addMissingStorages(const QString& path) {
    const QString parent = parentOf(path);
    if (parent.isEmpty() || hasStorage(parent))
        return;
    // Outer storages are added first. For "A/B/c" with neither present, the call for "A/B" adds
    // "A", then "A/B" follows, so the order of the list holds. New storages get a class id of
    // zeros.
    addMissingStorages(parent);
    entries_.append({parent, true, QByteArray(classIdSize, '\0')});
}

void CompoundFile::setStream(const QString& path, const QByteArray& data) {
    const qsizetype i = indexOf(path, false);
    // A replaced stream keeps its place in the list, and with it its place in the written order.
    if (i >= 0) {
        entries_[i].bytes = data;
        return;
    }
    // Needed before a new stream is added: the writer reaches an entry only through its parent
    // storage, so without one the stream would be left out of the file.
    addMissingStorages(path);
    entries_.append({path, false, data});
}

void CompoundFile::removeStream(const QString& path) {
    const qsizetype i = indexOf(path, false);
    if (i >= 0)
        entries_.removeAt(i);
}

QStringList CompoundFile::storagePaths() const {
    QStringList paths;
    for (const Entry& entry : entries_)
        if (entry.isStorage)
            paths.append(entry.path);
    return paths;
}

bool CompoundFile::hasStorage(const QString& path) const {
    return indexOf(path, true) >= 0;
}

// Unlike an existing storage, an unknown path gives an empty array rather than 16 bytes.
QByteArray CompoundFile::classId(const QString& storagePath) const {
    if (storagePath.isEmpty())
        return rootClassId_;
    const qsizetype i = indexOf(storagePath, true);
    return i < 0 ? QByteArray() : entries_[i].bytes;
}

void CompoundFile::removeStorage(const QString& path) {
    // The slash limits the match to real descendants: removing "Macros" also removes
    // "Macros/VBA/dir" but leaves "MacrosOld" alone.
    const QString below = path + u'/';
    entries_.removeIf([&](const Entry& entry) {
        return (entry.isStorage && entry.path == path) || entry.path.startsWith(below);
    });
}

namespace {

void setClassId(GsfOutfile* storage, const QByteArray& id) {
    // The libgsf call reads 16 bytes from the pointer, so an id of another length is not passed
    // on.
    if (id.size() == classIdSize)
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(storage),
                                       reinterpret_cast<const guint8*>(id.constData()));
}

void closeOrThrow(GsfOutput* output) {
    if (!gsf_output_close(output))
        throw FormatError(QStringLiteral("The compound file could not be written."));
}

} // namespace

// Writes the entries below one storage; libgsf takes one stream at a time, so each stream
// is written whole and closed before the next is opened.
class CompoundFileWriter {
public:
    explicit CompoundFileWriter(const CompoundFile& file) : file_(file) {}

    QByteArray write() const {
        GsfPtr<GsfOutput> sink(gsf_output_memory_new());
        {
            // The root has to be closed after its children are written, and this scope releases it
            // before the sink's bytes are taken.
            GsfPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
            setClassId(root.get(), file_.rootClassId_);
            writeStorage(root.get(), QString());
            closeOrThrow(GSF_OUTPUT(root.get()));
        }
        // The sink may already be closed at this point, and then it is not closed a second time.
        if (!gsf_output_is_closed(sink.get()))
            closeOrThrow(sink.get());
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
        // Copies the bytes while the sink still owns the buffer.
        return QByteArray(reinterpret_cast<const char*>(data),
                          qsizetype(gsf_output_size(sink.get())));
    }

private:
    // Picks direct children only; deeper entries follow when writeEntry comes back here for a
    // storage. The whole list is scanned once per storage, and siblings keep their order.
    void writeStorage(GsfOutfile* out, const QString& path) const {
        for (const CompoundFile::Entry& entry : file_.entries_)
            if (parentOf(entry.path) == path)
                writeEntry(out, entry);
    }

    void writeEntry(GsfOutfile* out, const CompoundFile::Entry& entry) const {
        const QByteArray name = nameOf(entry.path).toUtf8();
        GsfPtr<GsfOutput> child(gsf_outfile_new_child(out, name.constData(), entry.isStorage));
        if (!child)
            throw FormatError(QStringLiteral("The compound file could not be written."));
        // A storage's `bytes` hold its class id, not content. Its children are written before it
        // is closed below.
        if (entry.isStorage) {
            setClassId(GSF_OUTFILE(child.get()), entry.bytes);
            writeStorage(GSF_OUTFILE(child.get()), entry.path);
        } else if (!entry.bytes.isEmpty() &&
                   !gsf_output_write(child.get(), size_t(entry.bytes.size()),
                                     reinterpret_cast<const guint8*>(entry.bytes.constData()))) {
            throw FormatError(QStringLiteral("The compound file could not be written."));
        }
        closeOrThrow(child.get());
    }

    const CompoundFile& file_;
};

QByteArray CompoundFile::write() const {
    initialiseGsf();
    return CompoundFileWriter(*this).write();
}

bool isEncryptedOfficePackage(const QByteArray& bytes) {
    // Tested first so that other input, such as an ordinary zip package, is turned away without a
    // parse.
    if (!bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return false;
    try {
        // Reads the complete file, with all the limits of read(), just to look for one name at the
        // top level.
        return CompoundFile::read(bytes).hasStream(QStringLiteral("EncryptedPackage"));
    } catch (const FormatError&) {
        // A container that cannot be read counts as not encrypted, so callers need not handle
        // FormatError here.
        return false;
    }
}

} // namespace wordproc
