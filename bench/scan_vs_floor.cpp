// Scan Documents (200 .docx documents, 100 terms, Highlight Matches Red and Save) beside the
// floor: the least any correct in-place tool does to the same documents (unzip, parse
// document.xml, write it, re-zip; see scan_floor.h). Each round times the floor, the scan
// reading each file when it opens it, and the scan with 4 read-ahead workers, on fresh copies
// (saves are written behind in both, their content made on the writers when there is more than
// one core: run it under taskset for a given number of cores); the best round of each is
// reported, as time per document (wall clock, and processor time of all threads) and as the
// ratio to the floor of the same run. The floor is also run saving as Verbex saves every file
// (a flushed temporary renamed over it, the folder flushed), which any tool that may not lose
// a file pays too.
//
//   scan_vs_floor [--documents N] [--workers W] [--rounds R]
#include "bench/scan_floor.h"
#include "bench/scan_run.h"
#include "platform/process_tuning.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sys/resource.h>

namespace {

struct Settings {
    int documents = 200;
    int workers = 4;
    int rounds = 3;
};

Settings parse(const QStringList& args) {
    Settings s;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const int value = args[i + 1].toInt();
        if (args[i] == QStringLiteral("--documents"))
            s.documents = value;
        else if (args[i] == QStringLiteral("--workers"))
            s.workers = value;
        else if (args[i] == QStringLiteral("--rounds"))
            s.rounds = value;
    }
    return s;
}

// Wall-clock time and the processor time of the whole process (every thread), in ns.
struct Cost {
    double wall = std::numeric_limits<double>::max();
    double cpu = std::numeric_limits<double>::max();
    void keepBest(const Cost& other) {
        wall = std::min(wall, other.wall);
        cpu = std::min(cpu, other.cpu);
    }
};

double processCpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ns = [](const timeval& t) { return double(t.tv_sec) * 1e9 + double(t.tv_usec) * 1e3; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

template <typename Work> Cost measure(Work&& work) {
    const double cpuBefore = processCpuNs();
    QElapsedTimer timer;
    timer.start();
    work();
    return {double(timer.nsecsElapsed()), processCpuNs() - cpuBefore};
}

Cost floorCost(const QStringList& pool, int documents, bench::FloorWrite write) {
    QTemporaryDir folder;
    const QStringList paths = bench::freshCopies(folder, pool, documents);
    return measure([&] {
        if (const int failed = bench::floorRewrite(paths, write))
            std::fprintf(stderr, "floor: %d documents could not be rewritten\n", failed);
    });
}

Cost scanCost(const QStringList& pool, int documents, int workers) {
    QTemporaryDir folder;
    const QStringList paths = bench::freshCopies(folder, pool, documents);
    return measure([&] {
        const bench::ScanRun run =
            bench::runScan(folder, paths, bench::ScanWork::HighlightAndSave, workers);
        if (!run.failure.isEmpty())
            std::fprintf(stderr, "scan: %s\n", qPrintable(run.failure));
    });
}

} // namespace

int main(int argc, char** argv) {
    platform::tuneForManyDocuments(); // as the programs do, for the floor as for the scan
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Settings s = parse(app.arguments());
    const QStringList pool = bench::corpusDocuments();
    if (pool.isEmpty()) {
        std::printf("scan_vs_floor: %s\n", bench::kNoCorpus);
        return 0;
    }
    Cost floor, safeFloor, oneCore, parallel;
    for (int round = 0; round < s.rounds; ++round) {
        floor.keepBest(floorCost(pool, s.documents, bench::FloorWrite::Plain));
        safeFloor.keepBest(floorCost(pool, s.documents, bench::FloorWrite::Safe));
        oneCore.keepBest(scanCost(pool, s.documents, 0));
        parallel.keepBest(scanCost(pool, s.documents, s.workers));
    }
    const double ms = 1e6 * s.documents; // ns in all to ms per document
    std::printf("%d .docx documents, 100 terms, Highlight and Save; best of %d rounds; %u cores\n",
                s.documents, s.rounds, QThread::idealThreadCount());
    std::printf("%-40s %8s %8s %12s %12s\n", "", "wall ms", "cpu ms", "wall ratio", "cpu ratio");
    auto line = [&](const char* what, const Cost& cost) {
        std::printf("%-40s %8.2f %8.2f %11.2fx %11.2fx\n", what, cost.wall / ms, cost.cpu / ms,
                    cost.wall / floor.wall, cost.cpu / floor.cpu);
    };
    line("floor (unzip, parse, write, re-zip)", floor);
    line("floor, saved as Verbex saves (fsync)", safeFloor);
    line("scan, no read-ahead", oneCore);
    const QByteArray parallelName =
        QByteArray("scan, ") + QByteArray::number(s.workers) + " read-ahead workers";
    line(parallelName.constData(), parallel);
    std::printf(
        "ratio scan no read-ahead / floor: %.2f (wall), %.2f (cpu); / safe floor: %.2f (wall)\n",
        oneCore.wall / floor.wall, oneCore.cpu / floor.cpu, oneCore.wall / safeFloor.wall);
    std::printf("ratio scan %d workers / floor: %.2f (wall); / safe floor: %.2f (wall)\n",
                s.workers, parallel.wall / floor.wall, parallel.wall / safeFloor.wall);
    return 0;
}
