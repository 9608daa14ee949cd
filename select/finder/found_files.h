// What one search collects: the paths for the result list, and the running count and byte
// total as 32-bit floating-point numbers (they hold large totals only to float precision).
#pragma once

#include "select/finder/folder_walk.h"

#include <QStringList>
#include <functional>

namespace selection {

// The result list's indices are 16-bit signed numbers: it holds at most this many entries.
constexpr int kResultListCapacity = 32767;

class FoundFiles : public WalkSink {
public:
    // `entriesAlready`: what the result list holds before this search.
    // `showFolder`: shows the folder whose subfolders are being worked through.
    explicit FoundFiles(int entriesAlready, std::function<void(const QString&)> showFolder = {},
                        int capacity = kResultListCapacity);

    bool addFile(const QString& path, qint64 length) override;
    void subfolderWalked(const QString& folder) override;

    const QStringList& paths() const { return paths_; }
    float count() const { return count_; }
    float bytes() const { return bytes_; }
    // True when a file was left out because the result list was full.
    bool listFull() const { return listFull_; }

private:
    int room_;
    std::function<void(const QString&)> showFolder_;
    QStringList paths_;
    float count_ = 0;
    float bytes_ = 0;
    bool listFull_ = false;
};

} // namespace selection
