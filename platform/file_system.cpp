#include "platform/file_system.h"

#include "platform/file_replace.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

bool matchesPattern(const QString& name, const QString& pattern) {
    return patternExpression(pattern).match(name).hasMatch();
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
    const NamePatterns expressions(patterns);
    QStringList names;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& name : entries) {
        if (expressions.matches(name))
            names.append(name);
    }
    NameOrder().sort(names);
    return names;
}

QStringList listSubfolders(const QString& folder, FolderLinks links) {
    QStringList names;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& info : entries) {
        if (links == FolderLinks::Listed || !info.isSymLink())
            names.append(info.fileName());
    }
    NameOrder().sort(names);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    return paths;
}

bool openRegularFile(QFile& file, const QString& path) {
    // Non-blocking, so that a FIFO with no writer does not hold the open; the check is made
    // on what was opened, not on the name, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<qint64> fileLength(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxLength, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return fail(QStringLiteral("The file %1 does not exist.").arg(path));
        return fail(describeFileError(errno, QStringLiteral("read the file"), path));
    }
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("%1 is not a file.").arg(path));
    if (info.size() > maxLength)
        return fail(
            QStringLiteral("The file %1 is too large (%2 bytes).").arg(path).arg(info.size()));
    QFile file;
    if (!openRegularFile(file, path))
        return fail(QStringLiteral("The file %1 cannot be read: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    QByteArray bytes = file.read(maxLength + 1);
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
