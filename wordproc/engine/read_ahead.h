// Reading the next documents of a scan list while the current one is searched: worker threads
// read and parse the files that are about to be opened, a few ahead of the one being opened,
// and opening one of them takes the parsed file instead of reading it. Opening stays where it
// is (the automation calls, on their own thread, in order); only the reading moves.
#pragma once

#include "wordproc/engine/open_document.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wordproc {

class ReadAhead {
public:
    // `workers` threads read at most `window` files past the last one taken.
    ReadAhead(int workers, int window);
    // Stops the workers, waiting for the reads under way.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The absolute paths of the files to be opened next, in the order they will be; replaces
    // any earlier list.
    void schedule(const QStringList& absolutePaths);
    // The file read ahead for `absolutePath` when it is on the list, waiting for its read;
    // the entries before it are given up (they were passed over). Nothing when it is not on
    // the list or its read failed: the caller reads it itself and meets the failure there.
    std::optional<ReadFile> take(const QString& absolutePath);
    // Whether the read of the file on the list has finished (for tests).
    bool isRead(const QString& absolutePath);

private:
    struct Entry {
        QString path;
        bool started = false;
        bool done = false;
        std::optional<ReadFile> read;
    };
    void work();
    std::shared_ptr<Entry> nextToRead();

    const qsizetype window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<std::shared_ptr<Entry>> entries_; // list order, the next to be opened first
    std::vector<std::jthread> workers_;
};

} // namespace wordproc
