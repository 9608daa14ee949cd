// verbex-scan: Scan Documents (or Scan Modules) without a window, for thousands of documents.
#include "batch/batch_request.h"
#include "batch/batch_run.h"
#include "batch/document_list.h"
#include "batch/progress_bar.h"
#include "batch/report_output.h"
#include "platform/paths.h"
#include "platform/process_tuning.h"
#include "platform/text_files.h"
#include "scan/search_terms.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <thread>

namespace {

// Exit statuses of the scan itself: 0 when no document reported a failure, 1 when at least one
// did, 2 when run gives up before the batch starts.
constexpr int kAllHandled = 0;
constexpr int kSomeFailed = 1;
constexpr int kBadUsage = 2;

// Encodes the text in the locale's encoding, as a terminal expects. The temporary byte array lives
// until fputs returns, so the pointer stays valid.
void say(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Checks the term file, the document list and the log file before the batch starts, so a run that
// ends with kBadUsage has scanned no document and written nothing to standard output.
int run(const batch::BatchRequest& request) {
    session::MainState parseState;
    // A folder or a missing path gives no terms without the reader being called, and ends in the
    // same message as a file that cannot be read.
    const std::optional<scan::SearchTerms> terms =
        QFileInfo(request.termFile).isFile() ? scan::readSearchTerms(request.termFile, parseState)
                                             : std::nullopt;
    if (!terms) {
        say(stderr, QStringLiteral("verbex-scan: cannot read the search-term file %1\n")
                        .arg(request.termFile));
        return kBadUsage;
    }
    // Too many terms is only a warning: the scan goes on with the terms that were kept.
    if (terms->IgnoredLines > 0)
        say(stderr, QStringLiteral("verbex-scan: only the first %1 terms are searched for; %2 "
                                   "further lines were ignored\n")
                        .arg(scan::kMaxTerms)
                        .arg(terms->IgnoredLines));

    QString problem;
    std::optional<QStringList> documents = batch::collectDocuments(request, &problem);
    if (!documents) {
        say(stderr, QStringLiteral("verbex-scan: ") + problem + u'\n');
        return kBadUsage;
    }
    // The share is taken from the full list, so runs with shards 1/3, 2/3 and 3/3 over the same
    // inputs divide one list between them.
    if (request.shard)
        documents = batch::shardOf(*documents, *request.shard);

    platform::TextWriter log;
    if (!request.logFile.isEmpty() && !log.open(request.logFile)) {
        say(stderr,
            QStringLiteral("verbex-scan: cannot write the log file %1\n").arg(request.logFile));
        return kBadUsage;
    }
    platform::Clock clock;
    batch::ProgressBar bar(int(documents->size()), stderr);
    QStringList failures;
    batch::RunCallbacks callbacks;
    // Both callbacks hold references to locals of this function, so they must not be called after
    // it returns.
    callbacks.progress = [&](int done) { bar.update(done); };
    callbacks.report = [&](const batch::DocumentReport& report) {
        const QByteArray out =
            request.json ? batch::reportJson(report) : batch::reportLines(report);
        // Written by size and not as a C string, so the encoded bytes go out unchanged.
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        for (const QString& line : report.logLines)
            log.writeLine(line);
        // Failures are held back until the bar is gone, because both use standard error and a
        // message would land in the middle of the bar's line.
        for (const QString& why : report.failures)
            failures.append(report.path + QStringLiteral(": ") + why);
    };
    batch::runBatch(request, *terms, *documents, clock, callbacks);
    bar.finish();
    std::fflush(stdout);
    log.close();
    for (const QString& failure : failures)
        say(stderr, QStringLiteral("verbex-scan: failed: ") + failure + u'\n');
    return failures.isEmpty() ? kAllHandled : kSomeFailed;
}

} // namespace

int main(int argc, char** argv) {
    platform::tuneForManyDocuments();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verbex-scan"));
    const int cores = int(std::thread::hardware_concurrency());
    // The application object must exist before its arguments are read. The first argument is the
    // program's own name and is dropped.
    const batch::ParseResult parsed =
        batch::parseArguments(QCoreApplication::arguments().mid(1),
                              platform::programFile(QStringLiteral("search")), cores);
    // No request is not always an error: help comes with status 0 and goes to standard output,
    // while bad usage goes to standard error.
    if (!parsed.request) {
        say(parsed.exitStatus == 0 ? stdout : stderr, parsed.message);
        return parsed.exitStatus;
    }
    return run(*parsed.request);
}
