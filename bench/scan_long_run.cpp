// Scan Documents over a long list: the bench's documents copied N times over (default 2,000),
// 100 terms, Highlight Matches Red and Save, in one scan through one word processor. Prints
// the time of each block of 200 documents and the process's peak memory; scan_long_run.sh
// runs it for 200 and for 2,000 documents and prints the ratios. With glibc it also prints the
// largest amount of heap in use (large XML parts' own mappings included), sampled every 2 ms:
// the peak memory is that and what the allocator kept of the memory freed before.
//
//   scan_long_run [--documents N] [--workers W]
#include "bench/scan_run.h"
#include "platform/process_tuning.h"
#include "wordproc/formats/shared/xml_memory.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The largest heap in use (allocated blocks, mapped ones included) while it runs, by glibc's
// count, with what large XML parts take of their own mappings; 0 elsewhere.
class HeapInUse {
public:
    HeapInUse() {
#if defined(__GLIBC__)
        sampler_ = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                const struct mallinfo2 info = mallinfo2();
                const size_t inUse =
                    info.uordblks + info.hblkhd + wordproc::XmlPartMemory::bytesInUse();
                largest_ = std::max(largest_.load(), inUse);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
#endif
    }
    size_t largest() {
        sampler_ = {}; // stops and joins
        return largest_;
    }

private:
    std::atomic<size_t> largest_{0};
    std::jthread sampler_;
};

} // namespace

int main(int argc, char** argv) {
    platform::tuneForManyDocuments(); // as the programs do at their start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int documents = 2000;
    int workers = 0;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--documents"))
            documents = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--workers"))
            workers = args[i + 1].toInt();
    }
    const QStringList pool = bench::corpusDocuments();
    if (pool.isEmpty()) {
        std::printf("scan_long_run: %s\n", bench::kNoCorpus);
        return 0;
    }
    QTemporaryDir folder;
    const QStringList paths = bench::freshCopies(folder, pool, documents);
    HeapInUse heap;
    const bench::ScanRun run =
        bench::runScan(folder, paths, bench::ScanWork::HighlightAndSave, workers);
    const size_t largestHeap = heap.largest();
    if (!run.failure.isEmpty() || run.documentStartedNs.size() != documents) {
        std::printf("scan_long_run: the scan did not reach every document: %s\n",
                    qPrintable(run.failure));
        return 1;
    }
    QList<qint64> ends = run.documentStartedNs.mid(1);
    ends.append(run.totalNs);
    for (int block = 0; block * 200 < documents; ++block) {
        const int first = block * 200;
        const int last = std::min(documents, first + 200) - 1;
        const qint64 start = run.documentStartedNs[first];
        std::printf("documents %5d-%5d: %7.2f ms per document\n", first + 1, last + 1,
                    double(ends[last] - start) / 1e6 / (last - first + 1));
    }
    std::printf("peak memory: %lld KiB\n", bench::peakMemoryBytes() / 1024);
    if (largestHeap > 0)
        std::printf("largest heap in use: %zu KiB\n", largestHeap / 1024);
    return 0;
}
