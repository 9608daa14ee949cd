// One folder as the finder's walk sees it, read from the file system once: the files whose
// names match the search pattern, each with its length, and the subfolders to walk into.
#pragma once

#include "platform/file_system.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace selection {

struct ListedFile {
    QString name;
    qint64 length = 0; // 0 when it cannot be read
};

struct FolderListing {
    QList<ListedFile> files; // plain, not hidden, matching; sorted by name
    QStringList subfolders;  // names of the folders to walk into, sorted by name
};

// Whether the folder itself may be reached through a symbolic link: the walk's start folder
// may, a subfolder may not (it was listed as a folder, and a link put there since is left
// alone).
enum class FolderLink { Followed, Refused };

// Reads folders for one thread: holds the translated patterns and the name order, neither of
// which may be shared between threads.
class FolderReader {
public:
    explicit FolderReader(const QString& patterns);

    // The folder's matching files and its subfolders. Hidden entries (names that begin with
    // ".") and symbolic links to folders are left out; a link to a file counts as that file.
    // A folder that cannot be opened gives an empty listing.
    FolderListing read(const QString& folder, FolderLink link = FolderLink::Refused) const;

private:
    platform::NamePatterns patterns_;
    platform::NameOrder order_;
};

} // namespace selection
