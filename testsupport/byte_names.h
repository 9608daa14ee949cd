// Files and folders whose names are given as bytes, for tests of names that are not valid
// in the locale's encoding (Qt's own file classes cannot create them).
#pragma once

#include "platform/file_names.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Latin-1 "café.docx", as an old tool or an unpacked archive leaves it.
inline const QByteArray kLatin1Name("caf\xe9.docx");

// Whether a failed creation is the file system refusing the name itself (a file system that
// keeps names as UTF-8 or in a code page); any other failure fails the test.
inline bool nameRefused(int error, const QByteArray& path) {
    if (error == EILSEQ || error == EINVAL)
        return true;
    ADD_FAILURE() << "cannot create " << path.toHex().constData() << ": " << std::strerror(error);
    return true;
}

// Creates the file `name` (bytes) in `folder` holding `content`; its path as Verbex maps it,
// or empty when the file system refuses such a name (a test skips then).
inline QString createByteNamed(const QString& folder, const QByteArray& name,
                               const QByteArray& content = QByteArray()) {
    const QByteArray path = platform::nameToBytes(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && nameRefused(errno, path))
        return QString();
    const bool written =
        ::write(fd, content.constData(), size_t(content.size())) == ssize_t(content.size());
    ::close(fd);
    return written ? platform::nameFromBytes(path) : QString();
}

// Creates the folder `name` (bytes) in `folder`; its path, or empty when refused.
inline QString createByteNamedFolder(const QString& folder, const QByteArray& name) {
    const QByteArray path = platform::nameToBytes(folder) + '/' + name;
    if (::mkdir(path.constData(), 0755) != 0 && nameRefused(errno, path))
        return QString();
    return platform::nameFromBytes(path);
}

// The bytes of the file at `path` (bytes), read without Verbex's own reading code.
inline QByteArray bytesAt(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// How many entries the folder at `path` (bytes) holds, hidden ones included.
inline int entryCount(const QByteArray& path) {
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        count += name != "." && name != ".." ? 1 : 0;
    }
    ::closedir(dir);
    return count;
}

} // namespace testsupport
