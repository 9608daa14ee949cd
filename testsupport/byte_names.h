// Files and folders whose names are given as bytes, for tests of names that are not valid
// in the locale's encoding (Qt's own file classes cannot create them).
#pragma once

#include "platform/file_names.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Latin-1 "café.docx", as an old tool or an unpacked archive leaves it.
inline const QByteArray kLatin1Name("caf\xe9.docx");

// Creates the file `name` (bytes) in `folder` holding `content`; its path as Verbex maps it,
// or empty when the file system refuses such a name.
inline QString createByteNamed(const QString& folder, const QByteArray& name,
                               const QByteArray& content = QByteArray()) {
    const QByteArray path = platform::nameToBytes(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString();
    const bool written =
        ::write(fd, content.constData(), size_t(content.size())) == ssize_t(content.size());
    ::close(fd);
    return written ? platform::nameFromBytes(path) : QString();
}

// Creates the folder `name` (bytes) in `folder`; its path, or empty when refused.
inline QString createByteNamedFolder(const QString& folder, const QByteArray& name) {
    const QByteArray path = platform::nameToBytes(folder) + '/' + name;
    return ::mkdir(path.constData(), 0755) == 0 ? platform::nameFromBytes(path) : QString();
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

} // namespace testsupport
