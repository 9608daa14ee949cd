#include "wordproc/engine/save_writer.h"

#include <algorithm>

namespace wordproc {

SaveWriter::SaveWriter(int threads, std::function<void()> beforeWrite)
    : beforeWrite_(std::move(beforeWrite)) {
    for (int i = 0; i < std::max(1, threads); ++i)
        threads_.emplace_back([this] { work(); });
}

SaveWriter::~SaveWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    threads_.clear(); // joins once the queue is written
}

std::shared_ptr<SaveJob> SaveWriter::write(const QString& path, QByteArray bytes,
                                           const std::optional<platform::FileStamp>& recreateAs) {
    auto job = std::make_shared<SaveJob>();
    job->path = path;
    job->bytes = std::move(bytes);
    job->recreateAs = recreateAs;
    job->outcome = job->promise.get_future().share();
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(job);
        underWay_.push_back(job);
        latest_ = job->outcome;
    }
    changed_.notify_all();
    return job;
}

void SaveWriter::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (queued_.empty())
            return; // stopping, and everything handed over is written
        const std::shared_ptr<SaveJob> job = queued_.front();
        queued_.pop_front();
        lock.unlock();
        if (beforeWrite_)
            beforeWrite_();
        QString why;
        QString outcome;
        if (platform::replaceFileContent(job->path, job->bytes, job->recreateAs, &why))
            job->written = platform::fileStamp(job->path);
        else
            outcome = QStringLiteral("Word cannot save %1. %2").arg(job->path, why);
        job->bytes = QByteArray(); // written or not, the document still holds its content
        lock.lock();
        std::erase(underWay_, job);
        job->promise.set_value(outcome);
        changed_.notify_all();
    }
}

void SaveWriter::waitForFile(const platform::FileStamp& stamp) {
    std::unique_lock lock(mutex_);
    auto writesTo = [&](const std::shared_ptr<SaveJob>& job) {
        return job->recreateAs && job->recreateAs->device == stamp.device &&
               job->recreateAs->inode == stamp.inode;
    };
    changed_.wait(lock, [&] { return std::none_of(underWay_.begin(), underWay_.end(), writesTo); });
}

std::optional<std::shared_future<QString>> SaveWriter::takeLatest() {
    const std::lock_guard lock(mutex_);
    return std::exchange(latest_, std::nullopt);
}

} // namespace wordproc
