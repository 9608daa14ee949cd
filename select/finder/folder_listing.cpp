#include "select/finder/folder_listing.h"

#include "platform/file_names.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selection {

namespace {

// The folder's entries, each taken once from the open folder: the type from the entry
// itself where the file system gives it, lengths asked for relative to the open folder.
class OpenFolder {
public:
    OpenFolder(const QString& path, FolderLink link) {
        const int flags =
            O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link == FolderLink::Refused ? O_NOFOLLOW : 0);
        const int fd = ::open(platform::nameToBytes(path).constData(), flags);
        if (fd < 0)
            return;
        dir_ = ::fdopendir(fd);
        if (!dir_)
            ::close(fd);
    }
    ~OpenFolder() {
        if (dir_)
            ::closedir(dir_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return dir_ != nullptr; }
    const dirent* next() { return ::readdir(dir_); }

    // The entry's type without following a link; DT_UNKNOWN when it cannot be asked.
    unsigned char typeOf(const dirent& entry) const {
        if (entry.d_type != DT_UNKNOWN)
            return entry.d_type;
        struct stat st {};
        if (::fstatat(::dirfd(dir_), entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return DT_UNKNOWN;
        return IFTODT(st.st_mode);
    }

    // What the entry names, links followed.
    bool statOf(const dirent& entry, struct stat& st) const {
        return ::fstatat(::dirfd(dir_), entry.d_name, &st, 0) == 0;
    }

private:
    DIR* dir_ = nullptr;
};

bool isHidden(const dirent& entry) {
    return entry.d_name[0] == '.'; // also "." and ".."
}

} // namespace

FolderReader::FolderReader(const QString& patterns) : patterns_(patterns) {}

FolderListing FolderReader::read(const QString& folder, FolderLink link) const {
    FolderListing listing;
    OpenFolder open(folder, link);
    if (!open.isOpen())
        return listing;
    while (const dirent* entry = open.next()) {
        if (isHidden(*entry))
            continue;
        const unsigned char type = open.typeOf(*entry);
        if (type == DT_DIR) {
            listing.subfolders.append(platform::nameFromBytes(entry->d_name));
            continue;
        }
        // Only a regular file, or a link that leads to one, is a file of the list.
        if (type != DT_REG && type != DT_LNK)
            continue;
        // Every name is kept, its bytes mapped to text; patterns see it as the lists show it.
        QString name = platform::nameFromBytes(entry->d_name);
        if (!patterns_.matches(platform::displayName(name)))
            continue;
        struct stat st {};
        const bool known = open.statOf(*entry, st);
        if (type == DT_LNK && !(known && S_ISREG(st.st_mode)))
            continue;
        listing.files.append({std::move(name), known ? qint64(st.st_size) : 0});
    }
    std::sort(listing.files.begin(), listing.files.end(),
              [&](const ListedFile& a, const ListedFile& b) { return order_(a.name, b.name); });
    order_.sort(listing.subfolders);
    return listing;
}

} // namespace selection
