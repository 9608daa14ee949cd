#include "wordproc/engine/read_ahead.h"

#include "word/word.h"

namespace wordproc {

ReadAhead::ReadAhead(int workers, int window) : window_(std::max(1, window)) {
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    workers_.clear(); // joins
}

void ReadAhead::schedule(const QStringList& absolutePaths) {
    {
        const std::lock_guard lock(mutex_);
        entries_.clear(); // reads under way finish into entries no one holds any more
        for (const QString& path : absolutePaths)
            entries_.push_back(std::make_shared<Entry>(Entry{path, false, false, std::nullopt}));
    }
    changed_.notify_all();
}

// The first entry inside the window that no worker has started, marked started; null when
// there is none.
std::shared_ptr<ReadAhead::Entry> ReadAhead::nextToRead() {
    const qsizetype end = std::min<qsizetype>(window_, qsizetype(entries_.size()));
    for (qsizetype i = 0; i < end; ++i) {
        if (!entries_[size_t(i)]->started) {
            entries_[size_t(i)]->started = true;
            return entries_[size_t(i)];
        }
    }
    return nullptr;
}

void ReadAhead::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        std::shared_ptr<Entry> entry;
        changed_.wait(lock, [&] { return stopping_ || (entry = nextToRead()) != nullptr; });
        if (stopping_)
            return;
        lock.unlock();
        std::optional<ReadFile> read;
        try {
            read = readFile(entry->path);
        } catch (const word::AutomationError&) {
            // Opening reads it again and reports why it cannot.
        } catch (const std::bad_alloc&) {
        }
        lock.lock();
        entry->read = std::move(read);
        entry->done = true;
        changed_.notify_all();
    }
}

bool ReadAhead::isRead(const QString& absolutePath) {
    const std::lock_guard lock(mutex_);
    for (const auto& entry : entries_)
        if (entry->path == absolutePath)
            return entry->done;
    return false;
}

std::optional<ReadFile> ReadAhead::take(const QString& absolutePath) {
    std::unique_lock lock(mutex_);
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& entry) { return entry->path == absolutePath; });
    if (at == entries_.end())
        return std::nullopt;
    const std::shared_ptr<Entry> entry = *at;
    entries_.erase(entries_.begin(), std::next(at));
    changed_.notify_all(); // the window moved on
    if (!entry->started)
        return std::nullopt; // not begun: reading it here is as quick as waiting for it
    changed_.wait(lock, [&] { return entry->done; });
    return std::move(entry->read);
}

} // namespace wordproc
