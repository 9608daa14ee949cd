#include "wordproc/engine/read_ahead.h"

#include "platform/file_replace.h"
#include "word/word.h"

#include <algorithm>

namespace wordproc {

ReadAhead::ReadAhead(int workers, int window, qint64 budget)
    : window_(std::max(1, window)), budget_(budget) {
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
        drop(entries_.begin(), entries_.end()); // reads under way finish into entries no one holds
        for (const QString& path : absolutePaths)
            entries_.push_back(std::make_shared<Entry>(Entry{path, false, false, std::nullopt}));
    }
    changed_.notify_all();
}

void ReadAhead::weigh(const std::shared_ptr<Entry>& entry, qint64 length) {
    --weighing_;
    if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end()) {
        entry->weight = length; // still on the list
        heldBytes_ += length;
    }
    changed_.notify_all();
}

void ReadAhead::unweigh(const std::shared_ptr<Entry>& entry) {
    if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end())
        heldBytes_ -= entry->weight;
    entry->weight = 0;
}

void ReadAhead::reweigh(const std::shared_ptr<Entry>& entry, qint64 parsed) {
    if (parsed <= entry->weight)
        return;
    if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end())
        heldBytes_ += parsed - entry->weight;
    entry->weight = parsed;
}

void ReadAhead::drop(std::deque<std::shared_ptr<Entry>>::iterator begin,
                     std::deque<std::shared_ptr<Entry>>::iterator end) {
    for (auto at = begin; at != end; ++at)
        heldBytes_ -= (*at)->weight;
    entries_.erase(begin, end);
}

// The first entry inside the window that no worker has started, marked started; null when
// there is none, or when the files started fill the budget (or one being started may).
std::shared_ptr<ReadAhead::Entry> ReadAhead::nextToRead() {
    if (weighing_ > 0 || (heldBytes_ > 0 && heldBytes_ >= budget_))
        return nullptr;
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
        // Counted in the budget before it is read, so that the next worker sees it.
        ++weighing_;
        lock.unlock();
        const std::optional<platform::FileStamp> stamp = platform::fileStamp(entry->path);
        lock.lock();
        weigh(entry, stamp ? stamp->size : 0);
        lock.unlock();
        std::optional<ReadFile> read;
        try {
            read = readFile(entry->path);
        } catch (const word::AutomationError&) {
            // Opening reads it again and reports why it cannot.
        } catch (const std::bad_alloc&) {
        }
        lock.lock();
        if (!read)
            unweigh(entry); // it holds nothing
        else
            reweigh(entry, read->content->parsedMarkupBytes());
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
    drop(entries_.begin(), std::next(at));
    changed_.notify_all(); // the window moved on
    if (!entry->started)
        return std::nullopt; // not begun: reading it here is as quick as waiting for it
    changed_.wait(lock, [&] { return entry->done; });
    return std::move(entry->read);
}

} // namespace wordproc
