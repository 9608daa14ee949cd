/*
 * Collects matches until the result list's remaining room is used up, then refuses a file, which
 * ends the walk.
 */
#include "select/finder/found_files.h"

#include <algorithm>

namespace selection {

FoundFiles::FoundFiles(int entriesAlready, std::function<void(const QString&)> showFolder,
                       int capacity)
    : room_(std::max(0, capacity - entriesAlready)), showFolder_(std::move(showFolder)) {}

bool FoundFiles::addFile(const QString& path, qint64 length) {
    // Checked first, so a refused file enters neither the count nor the total.
    if (paths_.size() >= room_) {
        listFull_ = true;
        return false;
    }
    paths_.append(path);
    bytes_ += static_cast<float>(length);
    count_ += 1;
    return true;
}

void FoundFiles::subfolderWalked(const QString& folder) {
    if (showFolder_)
        showFolder_(folder);
}

} // namespace selection
