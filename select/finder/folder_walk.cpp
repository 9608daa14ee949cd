#include "select/finder/folder_walk.h"

#include "platform/paths.h"
#include "select/finder/folder_listing.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace selection {

namespace {

// A folder of the walk. Its place is the list of subfolder indices that lead to it from the
// start folder: ordered as lists are, places give the walk's own order (a folder before
// everything below it, each subtree before the next sibling's).
struct Folder {
    QString path;
    std::vector<int> place;
    enum class State { Waiting, Reading, Read } state = State::Waiting;
    FolderListing listing;
    std::vector<std::unique_ptr<Folder>> subfolders; // made when the folder is read
};

struct EarlierInWalk {
    bool operator()(const Folder* a, const Folder* b) const { return a->place < b->place; }
};

// Reads folders on helper threads ahead of the walk, always the one the walk needs soonest,
// while the walk itself hands files to the sink strictly in walk order on the calling
// thread. A folder the walk reaches before any helper took it is read by the walk itself.
class ReadAhead {
public:
    ReadAhead(QString patterns, Folder& start) : patterns_(std::move(patterns)) {
        waiting_.insert(&start);
        const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 9u) - 1;
        for (unsigned i = 0; i < helpers; ++i)
            threads_.emplace_back([this] { help(); });
    }
    ~ReadAhead() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            waiting_.clear();
        }
        changed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The folder's listing and subfolders, read by now.
    void await(Folder& folder, const FolderReader& reader) {
        std::unique_lock lock(mutex_);
        if (folder.state == Folder::State::Waiting) {
            waiting_.erase(&folder);
            folder.state = Folder::State::Reading;
            lock.unlock();
            read(folder, reader);
            return;
        }
        changed_.wait(lock, [&] { return folder.state == Folder::State::Read; });
        if (readAhead_-- == kMostReadAhead)
            changed_.notify_all(); // the helpers may read ahead again
    }

private:
    // Folders read but not yet reached by the walk, at most: a big tree is not held whole.
    static constexpr int kMostReadAhead = 4096;

    void help() {
        const FolderReader reader(patterns_);
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] {
                return stopping_ || (!waiting_.empty() && readAhead_ < kMostReadAhead);
            });
            if (stopping_)
                return;
            Folder& folder = **waiting_.begin();
            waiting_.erase(waiting_.begin());
            folder.state = Folder::State::Reading;
            ++readAhead_;
            lock.unlock();
            read(folder, reader);
            lock.lock();
        }
    }

    void read(Folder& folder, const FolderReader& reader) {
        const FolderLink link = folder.place.empty() ? FolderLink::Followed : FolderLink::Refused;
        folder.listing = reader.read(folder.path, link);
        const QStringList& names = folder.listing.subfolders;
        folder.subfolders.reserve(names.size());
        for (int i = 0; i < names.size(); ++i) {
            auto subfolder = std::make_unique<Folder>();
            subfolder->path = platform::joinPath(folder.path, names[i]);
            subfolder->place = folder.place;
            subfolder->place.push_back(i);
            folder.subfolders.push_back(std::move(subfolder));
        }
        {
            const std::lock_guard lock(mutex_);
            if (!stopping_) {
                for (const auto& subfolder : folder.subfolders)
                    waiting_.insert(subfolder.get());
            }
            folder.state = Folder::State::Read;
        }
        changed_.notify_all();
    }

    const QString patterns_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<Folder*, EarlierInWalk> waiting_;
    int readAhead_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class OrderedWalk {
public:
    OrderedWalk(const QString& patterns, Folder& start, WalkSink& sink)
        : reader_(patterns), readAhead_(patterns, start), sink_(sink) {}

    WalkEnd walk(Folder& folder) {
        readAhead_.await(folder, reader_);
        for (const ListedFile& file : folder.listing.files) {
            if (!sink_.addFile(platform::joinPath(folder.path, file.name), file.length))
                return WalkEnd::Stopped;
        }
        for (std::unique_ptr<Folder>& subfolder : folder.subfolders) {
            if (walk(*subfolder) == WalkEnd::Stopped)
                return WalkEnd::Stopped;
            subfolder.reset(); // walked whole: no helper refers to it or below it any more
            sink_.subfolderWalked(folder.path);
        }
        return WalkEnd::Completed;
    }

private:
    const FolderReader reader_;
    ReadAhead readAhead_;
    WalkSink& sink_;
};

} // namespace

WalkEnd walkFolder(const QString& folder, const QString& patterns, WalkSink& sink) {
    Folder start;
    start.path = folder;
    return OrderedWalk(patterns, start, sink).walk(start);
}

} // namespace selection
