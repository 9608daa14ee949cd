// Writing saved documents behind: a save checks on the automation thread that it may save, and
// writer threads make the file's new content (writing the XML, compressing the package) and put
// it on disk (the flushed temporary renamed over the file, as platform::replaceFileContent
// does), so that the next document is worked on meanwhile. Each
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
    // Makes the content on the writer thread, when the save did not make it itself; a refusal
    // is thrown as word::AutomationError and becomes the outcome.
    std::function<QByteArray()> make;
    QByteArray bytes;                              // the content written
    std::optional<platform::FileStamp> recreateAs; // the file as read, should it have gone
    // Filled by the writer before `outcome` is ready: the file as written.
    std::optional<platform::FileStamp> written;
    qint64 weight = 0; // what it holds in memory, counted in the budget while under way
    // Finished with nothing when the file was written, otherwise with the automation error's
    // message.
    std::shared_ptr<word::SaveOutcome> outcome = std::make_shared<word::SaveOutcome>();
};

// The refusal of a save over a file that another program changed after it was read.
QString changedByAnotherProgram(const QString& path);

class SaveWriter {
public:
    // The writes under way are at most two per thread, and hold at most `budget` bytes (a
    // content, or the document a content is made from, counted as its caller weighs it): a
    // save beyond them waits for earlier writes; one is always let through. Room for a few
    // large documents' parsed markup beside the small ones saved while they are written.
    static constexpr qint64 kDefaultBudget = 48 * 1024 * 1024;
    // `beforeWrite`, when given, runs on the writer thread before each write (tests hold the
    // writes back with it).
    explicit SaveWriter(int threads, std::function<void()> beforeWrite = {},
                        qint64 budget = kDefaultBudget);
    // Whether saves hand their content over to be made here (see OpenDocument::save); not on a
    // single core, where making it on another thread only takes turns with the next document.
    bool makesContent = true;
    // Writes every file handed over before returning.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands `bytes` over to be written to `path`, after waiting for room in the budget; the
    // job's outcome tells how it went.
    std::shared_ptr<SaveJob> write(const QString& path, QByteArray bytes,
                                   const std::optional<platform::FileStamp>& recreateAs);
    // Hands over a content that the writer makes with `make` before writing it; whatever
    // `make` reads must stay untouched until the job's outcome is ready, and holds `weight`
    // bytes meanwhile.
    std::shared_ptr<SaveJob> write(const QString& path, std::function<QByteArray()> make,
                                   const std::optional<platform::FileStamp>& recreateAs,
                                   qint64 weight);
    // Waits for the writes still under way to the file (device and inode) `stamp` names.
    void waitForFile(const platform::FileStamp& stamp);
    // The outcome of the latest write handed over, once; nothing after it was taken.
    std::shared_ptr<word::SaveOutcome> takeLatest();

private:
    std::shared_ptr<SaveJob> queue(std::shared_ptr<SaveJob> job);
    bool hasRoomFor(const SaveJob& job) const;
    void work();
    static QString written(SaveJob& job);

    const std::function<void()> beforeWrite_;
    const qint64 budget_;
    qint64 heldBytes_ = 0; // the weight of the jobs under way
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::deque<std::shared_ptr<SaveJob>> queued_;
    std::vector<std::shared_ptr<SaveJob>> underWay_; // queued or being written
    std::shared_ptr<word::SaveOutcome> latest_;
    std::vector<std::jthread> threads_;
};

} // namespace wordproc
