/*
 * Assigns paths to mounted volumes and keeps one current folder for each, stored under the
 * volume's root path.
 */
#include "select/lists/drive_folders.h"

namespace selection {

namespace {
// The added "/" makes the match end at a whole name: "/mnt/usb2" is not below "/mnt/usb". The root
// "/" already ends in one, and "//" would match nothing.
bool isAtOrBelow(const QString& path, const QString& root) {
    if (root.endsWith(u'/'))
        return path.startsWith(root) || path + u'/' == root;
    return path == root || path.startsWith(root + u'/');
}
} // namespace

DriveFolders::DriveFolders(QStringList volumes, const QString& workingFolder)
    : volumes_(std::move(volumes)) {
    if (!volumes_.contains(QStringLiteral("/")))
        volumes_.prepend(QStringLiteral("/"));
    makeCurrent(workingFolder);
}

QString DriveFolders::volumeOf(const QString& path) const {
    QString best;
    for (const QString& root : volumes_) {
        if (root.size() > best.size() && isAtOrBelow(path, root))
            best = root;
    }
    return best.isEmpty() ? QStringLiteral("/") : best;
}

QString DriveFolders::currentFolder(const QString& volume) const {
    return current_.value(volume, volume);
}

void DriveFolders::makeCurrent(const QString& folder) {
    if (!folder.isEmpty())
        current_.insert(volumeOf(folder), folder);
}

} // namespace selection
