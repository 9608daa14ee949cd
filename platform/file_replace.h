// Replacing a file's content so that the file stays what it was: the same owner, group,
// permission bits, access control lists and extended attributes, its symbolic link and its
// hard links, and on disk before success is reported. A save that fails leaves the original
// as it was and no temporary file behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// What a file was when it was read: enough to tell whether another program has changed or
// replaced it since, and to recreate it as it was when it has gone.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time in nanoseconds
    quint64 inode = 0;
    quint64 device = 0;
    uint mode = 0; // permission bits, setuid, setgid and sticky included
    uint owner = 0;
    uint group = 0;

    // Same content as far as the file system tells: size, modification time and identity.
    bool sameContentAs(const FileStamp& other) const {
        return size == other.size && modifiedNs == other.modifiedNs && inode == other.inode &&
               device == other.device;
    }
};

// The stamp of the file `path` names (symbolic links followed); nothing when it is gone.
std::optional<FileStamp> fileStamp(const QString& path);

// The file a path names once every symbolic link is followed; the path itself when it is
// no link. A link that points nowhere yet gives the path it points to.
QString resolvedTarget(const QString& path);

// Writes `bytes` as the new content of `path`. Through a symbolic link the file it points to
// is written and the link kept. A file with several hard links is rewritten in its own
// inode after the complete new content has been written and flushed beside it; any other
// file is replaced by renaming a complete, flushed temporary file over it, which first takes
// the original's owner, group, mode, ACLs and extended attributes (when it cannot, the file
// is rewritten in place like a hard-linked one). A file that has gone is created anew, with
// the mode, owner and group of `recreateAs` when given.
// On failure returns false and `error` says why in a sentence: disk full, which permission
// is missing, a path too long, a read-only file or disk.
bool replaceFileContent(const QString& path, const QByteArray& bytes,
                        const std::optional<FileStamp>& recreateAs = std::nullopt,
                        QString* error = nullptr);

// A sentence for a failed system call on `path`: what was being done and why it failed.
QString describeFileError(int error, const QString& doing, const QString& path);

} // namespace platform
