#include "platform/file_system.h"

#include "platform/file_names.h"
#include "platform/file_replace.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Translates one pattern to a regular expression; a three-letter extension may be followed
// by one more letter or digit.
QRegularExpression patternExpression(const QString& pattern) {
    QString body;
    const int dot = pattern.lastIndexOf(u'.');
    const bool shortExtension = dot >= 0 && pattern.size() - dot - 1 == 3;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*')
            body += QStringLiteral(".*");
        else if (c == u'?')
            body += u'.';
        else
            body += QRegularExpression::escape(QString(c));
    }
    if (shortExtension)
        body += QStringLiteral("[\\p{L}\\p{N}]?");
    return QRegularExpression(QRegularExpression::anchoredPattern(body),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// One entry of a folder, read with the bytes of its name.
struct FolderEntry {
    QString name;         // the name's bytes mapped to text (file_names.h)
    QString shown;        // the name as lists show it, which sorting and patterns work on
    bool regular = false; // a plain file, or a symbolic link to one
    bool folder = false;  // a folder, or a symbolic link to one
    bool link = false;
};

// The entries of `folder` that are not hidden (their names start with "."), in the order the
// file system gives them. Qt's folder classes decode names in the locale's encoding and drop
// the ones that are not valid in it; these are read as bytes, so every name is kept.
std::vector<FolderEntry> readFolder(const QString& folder) {
    std::vector<FolderEntry> entries;
    const QByteArray path = folder.isEmpty() ? QByteArray(".") : nameToBytes(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        FolderEntry found;
        found.link = entry->d_type == DT_LNK;
        struct stat st {};
        if (entry->d_type == DT_UNKNOWN &&
            ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            found.link = S_ISLNK(st.st_mode);
        if (entry->d_type == DT_REG) {
            found.regular = true;
        } else if (entry->d_type == DT_DIR) {
            found.folder = true;
        } else if (::fstatat(fd, entry->d_name, &st, 0) == 0) {
            // A link counts as what it points to; one that points nowhere is neither.
            found.regular = S_ISREG(st.st_mode);
            found.folder = S_ISDIR(st.st_mode);
        }
        found.name = nameFromBytes(entry->d_name);
        found.shown = displayName(found.name);
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return entries;
}

void sortByName(std::vector<FolderEntry>& entries) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(), [&](const FolderEntry& a, const FolderEntry& b) {
        const int c = collator.compare(a.shown, b.shown);
        return c != 0 ? c < 0 : a.name < b.name;
    });
}

} // namespace

bool matchesPattern(const QString& name, const QString& pattern) {
    // Escaped bytes are no characters to the expression engine: it matches the shown name,
    // where each is one U+FFFD.
    return patternExpression(pattern).match(displayName(name)).hasMatch();
}

bool matchesAnyPattern(const QString& name, const QString& patterns) {
    return NamePatterns(patterns).matches(name);
}

NamePatterns::NamePatterns(const QString& patterns) {
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts))
        expressions_.append(patternExpression(p));
}

bool NamePatterns::matches(const QString& name) const {
    return std::any_of(expressions_.begin(), expressions_.end(),
                       [&](const QRegularExpression& e) { return e.match(name).hasMatch(); });
}

NameOrder::NameOrder() {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool NameOrder::operator()(const QString& a, const QString& b) const {
    const int c = collator_.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

void NameOrder::sort(QStringList& names) const {
    std::sort(names.begin(), names.end(), *this);
}

QStringList listFiles(const QString& folder, const QString& patterns) {
    QList<QRegularExpression> expressions;
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts))
        expressions.append(patternExpression(p));
    std::vector<FolderEntry> files;
    for (FolderEntry& entry : readFolder(folder)) {
        if (entry.regular &&
            std::any_of(expressions.begin(), expressions.end(), [&](const QRegularExpression& e) {
                return e.match(entry.shown).hasMatch();
            }))
            files.push_back(std::move(entry));
    }
    sortByName(files);
    QStringList names;
    names.reserve(qsizetype(files.size()));
    for (const FolderEntry& file : files)
        names.append(file.name);
    return names;
}

QStringList listSubfolders(const QString& folder, FolderLinks links) {
    std::vector<FolderEntry> folders;
    for (FolderEntry& entry : readFolder(folder)) {
        if (entry.folder && (links == FolderLinks::Listed || !entry.link))
            folders.push_back(std::move(entry));
    }
    sortByName(folders);
    const QDir dir(folder);
    QStringList paths;
    paths.reserve(qsizetype(folders.size()));
    for (const FolderEntry& entry : folders)
        paths.append(dir.filePath(entry.name));
    return paths;
}

bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extra) {
    // Non-blocking, so that a FIFO with no writer does not hold the open; the check is made
    // on what was opened, not on the name, so nothing can be swapped in between.
    const int fd = ::open(nameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<qint64> fileLength(const QString& path) {
    struct stat st {};
    if (::stat(nameToBytes(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return qint64(st.st_size);
}

bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(nameToBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString canonicalPath(const QString& path) {
    char* resolved = ::realpath(nameToBytes(path).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString canonical = nameFromBytes(resolved);
    std::free(resolved);
    return canonical;
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxLength, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    struct stat st {};
    if (::stat(nameToBytes(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return fail(QStringLiteral("The file %1 does not exist.").arg(path));
        return fail(describeFileError(errno, QStringLiteral("read the file"), path));
    }
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("%1 is not a file.").arg(path));
    if (st.st_size > maxLength)
        return fail(QStringLiteral("The file %1 is too large (%2 bytes).")
                        .arg(path)
                        .arg(qint64(st.st_size)));
    QFile file;
    if (!openRegularFile(file, path))
        return fail(QStringLiteral("The file %1 cannot be read: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // Asked for the length it has, plus one byte to see it grow: asking for the limit would
    // reserve that much memory for every file (hundreds of megabytes, refused outright where
    // the system does not overcommit).
    QByteArray bytes = file.read(std::min<qint64>(st.st_size, maxLength) + 1);
    if (bytes.size() > st.st_size && !file.atEnd())
        bytes += file.read(maxLength + 1 - bytes.size());
    if (bytes.size() > maxLength)
        return fail(QStringLiteral("The file %1 is too large.").arg(path));
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    return bytes;
}

QStringList mountedVolumes() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    }
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    if (!roots.contains(QStringLiteral("/")))
        roots.prepend(QStringLiteral("/"));
    return roots;
}

} // namespace platform
