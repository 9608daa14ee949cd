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
    // The files being read or read and waiting hold at most this many bytes, one file always
    // let through: a few very large documents do not fill the memory. A file counts as long as
    // it is until it is read, then as the markup it holds parsed where that is more (a package
    // compresses its XML tenfold and more). Room for a few large documents' markup: fewer
    // leave the workers idle while the scan works through a list of them.
    static constexpr qint64 kDefaultBudget = 48 * 1024 * 1024;
    // `workers` threads read at most `window` files past the last one taken, and start no read
    // while those being read or read and not taken hold `budget` bytes.
    ReadAhead(int workers, int window, qint64 budget = kDefaultBudget);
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
        qint64 weight = 0; // the file's length or parsed markup, counted while on the list
    };
    void work();
    std::shared_ptr<Entry> nextToRead();
    // Counts the entry's file, `length` bytes, in the budget; under the lock.
    void weigh(const std::shared_ptr<Entry>& entry, qint64 length);
    // Takes the entry's file out of the budget (its read gave nothing); under the lock.
    void unweigh(const std::shared_ptr<Entry>& entry);
    // Counts the entry's parsed markup, `parsed` bytes, where it is more than its file; under
    // the lock.
    void reweigh(const std::shared_ptr<Entry>& entry, qint64 parsed);
    // Forgets the entries [begin, end) of the list.
    void drop(std::deque<std::shared_ptr<Entry>>::iterator begin,
              std::deque<std::shared_ptr<Entry>>::iterator end);

    const qsizetype window_;
    const qint64 budget_;
    qint64 heldBytes_ = 0; // the weight of the entries started and still on the list
    int weighing_ = 0;     // reads started whose file's length is not counted yet
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<std::shared_ptr<Entry>> entries_; // list order, the next to be opened first
    std::vector<std::jthread> workers_;
};

} // namespace wordproc
