// Writing saved documents behind: a save makes the file's new content on the automation
// thread, and writer threads put it on disk (the flushed temporary renamed over the file, as
// platform::replaceFileContent does), so that the next document is worked on meanwhile. Each
// write's outcome comes back as a word::SaveOutcome; the document waits for it before any call
// touches it again, so every call behaves as if the save had finished when it returned.
#pragma once

#include "platform/file_replace.h"
#include "word/word.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wordproc {

// One file's new content on its way to disk.
struct SaveJob {
    QString path;
    QByteArray bytes;
    std::optional<platform::FileStamp> recreateAs; // the file as read, should it have gone
    // Filled by the writer before `outcome` is ready: the file as written.
    std::optional<platform::FileStamp> written;
    // Finished with nothing when the file was written, otherwise with the automation error's
    // message.
    std::shared_ptr<word::SaveOutcome> outcome = std::make_shared<word::SaveOutcome>();
};

// The refusal of a save over a file that another program changed after it was read.
QString changedByAnotherProgram(const QString& path);

class SaveWriter {
public:
    // `beforeWrite`, when given, runs on the writer thread before each write (tests hold the
    // writes back with it).
    explicit SaveWriter(int threads, std::function<void()> beforeWrite = {});
    // Writes every file handed over before returning.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands `bytes` over to be written to `path`; the job's outcome tells how it went.
    std::shared_ptr<SaveJob> write(const QString& path, QByteArray bytes,
                                   const std::optional<platform::FileStamp>& recreateAs);
    // Waits for the writes still under way to the file (device and inode) `stamp` names.
    void waitForFile(const platform::FileStamp& stamp);
    // The outcome of the latest write handed over, once; nothing after it was taken.
    std::shared_ptr<word::SaveOutcome> takeLatest();

private:
    void work();
    static QString written(SaveJob& job);

    const std::function<void()> beforeWrite_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<std::shared_ptr<SaveJob>> queued_;
    std::vector<std::shared_ptr<SaveJob>> underWay_; // queued or being written
    std::shared_ptr<word::SaveOutcome> latest_;
    std::vector<std::jthread> threads_;
};

} // namespace wordproc
