#include "batch/batch_run.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace batch {

namespace {

// Reports finished by the workers, handed to the caller in list order.
class ReportQueue {
public:
    explicit ReportQueue(qsizetype size) : slots_(size) {}
    void put(qsizetype index, DocumentReport report) {
        {
            std::lock_guard lock(mutex_);
            slots_[index] = std::move(report);
            ++done_;
        }
        ready_.notify_one();
    }
    // Waits until the report at `index` is there (or anything new is done) and takes it.
    std::optional<DocumentReport> take(qsizetype index, int& done) {
        std::unique_lock lock(mutex_);
        const int seen = done;
        ready_.wait(lock, [&] { return slots_[index].has_value() || done_ != seen; });
        done = done_;
        if (!slots_[index])
            return std::nullopt;
        return std::exchange(slots_[index], std::nullopt);
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<DocumentReport>> slots_;
    int done_ = 0;
};

} // namespace

int runBatch(const BatchRequest& request, const scan::SearchTerms& terms,
             const QStringList& documents, const platform::Clock& clock,
             const RunCallbacks& callbacks) {
    ReportQueue queue(documents.size());
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        DocumentScanner scanner(request, terms, clock);
        for (qsizetype i = next++; i < documents.size(); i = next++)
            queue.put(i, scanner.scan(documents[i]));
    };
    // Word 95's Scan Modules searches and saves the one Normal template for every document:
    // jobs of their own would each change and save a copy of it, and the last save would undo
    // the others' replacements. Those scans run as one job.
    const bool sharedTemplate =
        request.modules && request.options.isChecked(session::Option::ChkWord95);
    const int jobs = sharedTemplate ? 1 : request.jobs;
    const int workers = int(std::min<qsizetype>(jobs, std::max<qsizetype>(1, documents.size())));
    std::vector<std::jthread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(work);

    int failed = 0;
    int done = 0;
    for (qsizetype i = 0; i < documents.size();) {
        std::optional<DocumentReport> report = queue.take(i, done);
        if (callbacks.progress)
            callbacks.progress(done);
        if (!report)
            continue;
        failed += report->failed() ? 1 : 0;
        if (callbacks.report)
            callbacks.report(*report);
        ++i;
    }
    return failed;
}

} // namespace batch
