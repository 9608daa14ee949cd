#include "platform/file_replace.h"

#include "platform/file_names.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The path's own bytes, also where they are not valid in the locale's encoding.
QByteArray encoded(const QString& path) {
    return nameToBytes(path);
}

FileStamp stampFrom(const struct stat& st) {
    FileStamp stamp;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.inode = st.st_ino;
    stamp.device = st.st_dev;
    stamp.mode = st.st_mode & 07777;
    stamp.owner = st.st_uid;
    stamp.group = st.st_gid;
    return stamp;
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes and returns 0, or the error closing reported (a deferred write error shows here).
    int closeChecked() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int writeAll(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

// Names of a file's extended attributes (ACLs included: system.posix_acl_*).
std::optional<QList<QByteArray>> attributeNames(const QByteArray& path, int fd) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size =
            fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
        std::vector<char> buffer(size_t(size) + 1);
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, buffer.data(), buffer.size())
                                    : ::listxattr(path.constData(), buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return std::nullopt;
        QList<QByteArray> names;
        for (ssize_t i = 0; i < got;) {
            const QByteArray name(buffer.data() + i);
            if (!name.isEmpty())
                names.append(name);
            i += name.size() + 1;
        }
        return names;
    }
    return std::nullopt;
}

std::optional<QByteArray> attributeValue(const QByteArray& path, const QByteArray& name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got =
            ::getxattr(path.constData(), name.constData(), value.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        value.truncate(got);
        return value;
    }
    return std::nullopt;
}

// Gives the new file the original's extended attributes, and only those: a default ACL of
// the folder may have given it an access ACL the original does not have.
bool copyAttributes(const QByteArray& original, int fd) {
    const std::optional<QList<QByteArray>> wanted = attributeNames(original, -1);
    const std::optional<QList<QByteArray>> present = attributeNames(QByteArray(), fd);
    if (!wanted || !present)
        return false;
    for (const QByteArray& name : *present) {
        if (!wanted->contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *wanted) {
        const std::optional<QByteArray> value = attributeValue(original, name);
        if (!value ||
            ::fsetxattr(fd, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return false;
    }
    return true;
}

// Gives the temporary file the original's owner, group, attributes and mode; false when it
// cannot take every one of them.
bool copyIdentity(const QByteArray& original, const struct stat& st, int fd) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;
    if (!copyAttributes(original, fd))
        return false;
    // After the owner change, which clears setuid and setgid.
    if (::fchmod(fd, st.st_mode & 07777) != 0)
        return false;
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == st.st_uid && now.st_gid == st.st_gid &&
           (now.st_mode & 07777) == (st.st_mode & 07777);
}

// A file that has gone gets back what it had when it was opened, as far as the user may.
void recreateIdentity(const FileStamp& stamp, int fd) {
    if (::fchown(fd, stamp.owner, stamp.group) == 0)
        ::fchmod(fd, stamp.mode);
    else
        ::fchmod(fd, stamp.mode & 01777); // no setuid or setgid on a file of someone else
}

// A hidden name beside the target that the folder's name limit allows: long names are cut
// (at a character boundary) so that the temporary file can always be created. `infix` tells
// temporaries of the same file apart; without one the name is the file's own left-over name.
QByteArray temporaryName(const QByteArray& folder, const QByteArray& name,
                         const QByteArray& infix = QByteArray()) {
    long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    const QByteArray suffix = infix + "vbx~";
    QByteArray base = name;
    const qsizetype room = qsizetype(limit) - 2 - suffix.size();
    if (base.size() > room) {
        base.truncate(std::max<qsizetype>(room, 0));
        while (!base.isEmpty() && (uchar(base.at(base.size() - 1)) & 0xC0) == 0x80)
            base.chop(1); // a continuation byte: drop the cut character whole
        if (!base.isEmpty() && uchar(base.at(base.size() - 1)) >= 0xC0)
            base.chop(1);
    }
    return folder + "/." + base + "." + suffix;
}

QByteArray randomInfix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray infix;
    for (int i = 0; i < 8; ++i)
        infix += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return infix + ".";
}

// One replacement of a file's content, step by step; each step records why it failed.
class Replacement {
public:
    Replacement(const QString& path, const QByteArray& bytes,
                const std::optional<FileStamp>& recreateAs)
        : target_(resolvedTarget(path)), bytes_(bytes), recreateAs_(recreateAs),
          targetBytes_(encoded(target_)), folder_(folderOf(target_)) {}

    ~Replacement() {
        if (!tempPath_.isEmpty() && !keepTemp_)
            ::unlink(tempPath_.constData());
    }

    bool run() {
        if (!inspectTarget() || !createTemporary() || !fillTemporary())
            return false;
        if (exists_ && !inPlace_ && !copyIdentity(targetBytes_, original_, temp_->get()))
            inPlace_ = true; // renaming would lose the owner, an ACL or an attribute
        if (!exists_) {
            if (recreateAs_)
                recreateIdentity(*recreateAs_, temp_->get());
            else
                ::fchmod(temp_->get(), 0644);
        }
        if (!flushTemporary() || !nameTemporary())
            return false;
        return inPlace_ ? rewriteInPlace() : renameOver();
    }

    QString error;

private:
    bool fail(int code, const QString& doing, const QString& path) {
        error = describeFileError(code, doing, path);
        return false;
    }

    bool inspectTarget() {
        if (::stat(targetBytes_.constData(), &original_) != 0) {
            if (errno != ENOENT)
                return fail(errno, QStringLiteral("reach the file"), target_);
            exists_ = false;
            return true;
        }
        exists_ = true;
        if (!S_ISREG(original_.st_mode)) {
            error = QStringLiteral("%1 is not a regular file; it is not written.").arg(target_);
            return false;
        }
        // A file without any write bit is read-only even for a user who could override it.
        if ((original_.st_mode & 0222) == 0) {
            error = QStringLiteral("The file %1 is read-only.").arg(target_);
            return false;
        }
        if (::access(targetBytes_.constData(), W_OK) != 0)
            return fail(errno, QStringLiteral("write the file"), target_);
        inPlace_ = original_.st_nlink > 1;
        return true;
    }

    bool createTemporary() {
        const QByteArray folder = encoded(folder_);
        // An unnamed file first: a crash before it is complete leaves nothing behind.
        temp_ = std::make_unique<Descriptor>(
            ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (temp_->valid())
            return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errno, QStringLiteral("create files in the folder"), folder_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = temporaryName(folder, encoded(nameOf(target_)), randomInfix());
            temp_ = std::make_unique<Descriptor>(
                ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
            if (temp_->valid()) {
                tempPath_ = name;
                return true;
            }
            if (errno != EEXIST)
                return fail(errno, QStringLiteral("create files in the folder"), folder_);
        }
        return fail(EEXIST, QStringLiteral("create files in the folder"), folder_);
    }

    bool fillTemporary() {
        if (const int code = writeAll(temp_->get(), bytes_, 0))
            return fail(code, QStringLiteral("write the new content of"), target_);
        return true;
    }

    bool flushTemporary() {
        if (::fsync(temp_->get()) != 0)
            return fail(errno, QStringLiteral("write the new content of"), target_);
        return true;
    }

    // Links the unnamed, complete and flushed file into the folder under the file's own
    // temporary name, so that it can be renamed over the target or, for an in-place rewrite,
    // stay as the complete copy to recover from. A file of that name can only be such a
    // complete copy left by a save that was killed between linking and renaming: it goes.
    bool nameTemporary() {
        if (!tempPath_.isEmpty())
            return true;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(temp_->get());
        const QByteArray name = temporaryName(encoded(folder_), encoded(nameOf(target_)));
        for (int attempt = 0; attempt < 3; ++attempt) {
            int linked =
                ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT) // no /proc: by the descriptor itself
                linked = ::linkat(temp_->get(), "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
            if (linked == 0) {
                tempPath_ = name;
                return true;
            }
            if (errno != EEXIST || ::unlink(name.constData()) != 0)
                break;
        }
        return fail(errno, QStringLiteral("create files in the folder"), folder_);
    }

    bool flushFolder() {
        Descriptor folder(::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid())
            return fail(errno, QStringLiteral("flush the folder"), folder_);
        // EINVAL: the file system keeps no separate folder data to flush.
        if (::fsync(folder.get()) != 0 && errno != EINVAL)
            return fail(errno, QStringLiteral("flush the folder"), folder_);
        return true;
    }

    bool renameOver() {
        if (const int code = temp_->closeChecked())
            return fail(code, QStringLiteral("write the new content of"), target_);
        if (::rename(tempPath_.constData(), targetBytes_.constData()) != 0)
            return fail(errno, QStringLiteral("replace the file"), target_);
        tempPath_.clear(); // it is the file now
        return flushFolder();
    }

    // Copies the flushed new content into the original's own inode, so that every hard
    // link, the owner and all attributes stay. Until it is done the complete copy beside it
    // is kept, and a failure half-way says where it is.
    bool rewriteInPlace() {
        if (!flushFolder())
            return false;
        Descriptor file(::open(targetBytes_.constData(), O_WRONLY | O_CLOEXEC));
        if (!file.valid())
            return fail(errno, QStringLiteral("write the file"), target_);
        // Room first where the file system can promise it, so a full disk stops us here.
        if (bytes_.size() > original_.st_size &&
            ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes_.size())) != 0 &&
            (errno == ENOSPC || errno == EDQUOT))
            return fail(errno, QStringLiteral("write the file"), target_);
        keepTemp_ = true;
        int code = writeAll(file.get(), bytes_, 0);
        if (code == 0 && ::ftruncate(file.get(), off_t(bytes_.size())) != 0)
            code = errno;
        if (code == 0 && ::fsync(file.get()) != 0)
            code = errno;
        if (code == 0)
            code = file.closeChecked();
        if (code != 0) {
            error = describeFileError(code, QStringLiteral("write the file"), target_) +
                    QStringLiteral(" The complete new content is kept in %1.")
                        .arg(nameFromBytes(tempPath_));
            return false;
        }
        keepTemp_ = false;
        ::unlink(tempPath_.constData());
        tempPath_.clear();
        return flushFolder();
    }

    QString target_;
    const QByteArray& bytes_;
    std::optional<FileStamp> recreateAs_;
    QByteArray targetBytes_;
    QString folder_;
    struct stat original_ {};
    bool exists_ = false;
    bool inPlace_ = false;
    std::unique_ptr<Descriptor> temp_;
    QByteArray tempPath_; // named temporary file, removed unless it is all that is left
    bool keepTemp_ = false;
};

} // namespace

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(encoded(path).constData(), &st) != 0)
        return std::nullopt;
    return stampFrom(st);
}

QString resolvedTarget(const QString& path) {
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray bytes = encoded(current);
        struct stat st {};
        if (::lstat(bytes.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(size_t(st.st_size > 0 ? st.st_size : 4096) + 1);
        const ssize_t n = ::readlink(bytes.constData(), buffer.data(), buffer.size());
        if (n < 0 || size_t(n) >= buffer.size())
            return current;
        const QString link = nameFromBytes(QByteArrayView(buffer.data(), n));
        current = link.startsWith(u'/') ? link : folderOf(current) + u'/' + link;
    }
    return current; // a loop: stat reports it when the save reaches the file
}

bool replaceFileContent(const QString& path, const QByteArray& bytes,
                        const std::optional<FileStamp>& recreateAs, QString* error) {
    Replacement replacement(path, bytes, recreateAs);
    const bool ok = replacement.run();
    if (!ok && error)
        *error = replacement.error;
    return ok;
}

QString describeFileError(int error, const QString& doing, const QString& path) {
    const QString what = doing + u' ' + path;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Cannot %1: disk full (no space is left on the device).").arg(what);
    case EACCES:
    case EPERM:
        return QStringLiteral("No permission to %1: permission denied.").arg(what);
    case ENAMETOOLONG:
        return QStringLiteral("Cannot %1: the path is too long.").arg(what);
    case EROFS:
        return QStringLiteral("Cannot %1: the disk is read-only.").arg(what);
    case ELOOP:
        return QStringLiteral("Cannot %1: its symbolic links form a loop.").arg(what);
    case ENOENT:
        return QStringLiteral("Cannot %1: the folder does not exist.").arg(what);
    default:
        return QStringLiteral("Cannot %1: %2.")
            .arg(what, QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace platform
