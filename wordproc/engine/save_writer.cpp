#include "wordproc/engine/save_writer.h"

#include <algorithm>

namespace wordproc {

SaveWriter::SaveWriter(int threads, std::function<void()> beforeWrite, qint64 budget)
    : beforeWrite_(std::move(beforeWrite)), budget_(budget) {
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
    job->weight = job->bytes.size();
    return queue(std::move(job));
}

std::shared_ptr<SaveJob> SaveWriter::write(const QString& path, std::function<QByteArray()> make,
                                           const std::optional<platform::FileStamp>& recreateAs,
                                           qint64 weight) {
    auto job = std::make_shared<SaveJob>();
    job->path = path;
    job->make = std::move(make);
    job->recreateAs = recreateAs;
    job->weight = weight;
    return queue(std::move(job));
}

std::shared_ptr<SaveJob> SaveWriter::queue(std::shared_ptr<SaveJob> job) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return hasRoomFor(*job); });
        heldBytes_ += job->weight;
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
        const QString outcome = written(*job);
        lock.lock();
        std::erase(underWay_, job);
        heldBytes_ -= job->weight;
        job->outcome->finish(outcome);
        changed_.notify_all();
    }
}

// Room for one more job: fewer than two per writer under way (each holds its document in
// memory until it is made), within the budget. The first is always let through.
bool SaveWriter::hasRoomFor(const SaveJob& job) const {
    if (underWay_.empty())
        return true;
    return underWay_.size() < 2 * threads_.size() && heldBytes_ + job.weight <= budget_;
}

// Makes and writes the job's content; empty when it was written, else why not.
QString SaveWriter::written(SaveJob& job) {
    if (job.make) {
        try {
            job.bytes = job.make();
        } catch (const word::AutomationError& error) {
            return error.message();
        } catch (const std::bad_alloc&) {
            return QStringLiteral("Word cannot save %1: there is not enough memory.").arg(job.path);
        }
    }
    // Checked again here, just before the write: another program may have saved the file since
    // the save was asked for, and its newer version must not be lost.
    if (job.recreateAs) {
        const std::optional<platform::FileStamp> now = platform::fileStamp(job.path);
        if (now && !now->sameContentAs(*job.recreateAs))
            return changedByAnotherProgram(job.path);
    }
    QString why;
    if (!platform::replaceFileContent(job.path, job.bytes, job.recreateAs, &why))
        return QStringLiteral("Word cannot save %1. %2").arg(job.path, why);
    job.written = platform::fileStamp(job.path);
    return QString();
}

QString changedByAnotherProgram(const QString& path) {
    return QStringLiteral("Word cannot save %1: another program changed the file after it was "
                          "opened. It was not saved, so that newer file is kept.")
        .arg(path);
}

void SaveWriter::waitForFile(const platform::FileStamp& stamp) {
    std::unique_lock lock(mutex_);
    auto writesTo = [&](const std::shared_ptr<SaveJob>& job) {
        return job->recreateAs && job->recreateAs->device == stamp.device &&
               job->recreateAs->inode == stamp.inode;
    };
    changed_.wait(lock, [&] { return std::none_of(underWay_.begin(), underWay_.end(), writesTo); });
}

std::shared_ptr<word::SaveOutcome> SaveWriter::takeLatest() {
    const std::lock_guard lock(mutex_);
    return std::exchange(latest_, nullptr);
}

} // namespace wordproc
