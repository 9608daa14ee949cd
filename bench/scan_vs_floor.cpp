// Scan Documents (200 .docx documents, 100 terms, Highlight Matches Red and Save) beside the
// floor: the least any correct in-place tool does to the same documents (unzip, parse
// document.xml, write it, re-zip; see scan_floor.h). Each round times the floor, the scan on
// one core and the scan with 4 read-ahead workers on fresh copies; the best round of each is
// reported, as time per document and as the ratio to the floor of the same run.
//
//   scan_vs_floor [--documents N] [--workers W] [--rounds R]
#include "bench/scan_floor.h"
#include "bench/scan_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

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

double floorNs(const QStringList& pool, int documents) {
    QTemporaryDir folder;
    const QStringList paths = bench::freshCopies(folder, pool, documents);
    QElapsedTimer timer;
    timer.start();
    if (const int failed = bench::floorRewrite(paths))
        std::fprintf(stderr, "floor: %d documents could not be rewritten\n", failed);
    return double(timer.nsecsElapsed());
}

double scanNs(const QStringList& pool, int documents, int workers) {
    QTemporaryDir folder;
    const QStringList paths = bench::freshCopies(folder, pool, documents);
    const bench::ScanRun run =
        bench::runScan(folder, paths, bench::ScanWork::HighlightAndSave, workers);
    if (!run.failure.isEmpty())
        std::fprintf(stderr, "scan: %s\n", qPrintable(run.failure));
    return double(run.totalNs);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Settings s = parse(app.arguments());
    const QStringList pool = bench::corpusDocuments();
    if (pool.isEmpty()) {
        std::printf("scan_vs_floor: %s\n", bench::kNoCorpus);
        return 0;
    }
    constexpr double none = std::numeric_limits<double>::max();
    double floor = none, oneCore = none, parallel = none;
    for (int round = 0; round < s.rounds; ++round) {
        floor = std::min(floor, floorNs(pool, s.documents));
        oneCore = std::min(oneCore, scanNs(pool, s.documents, 0));
        parallel = std::min(parallel, scanNs(pool, s.documents, s.workers));
    }
    const double perDocument = 1e6 * s.documents; // ns to ms per document
    std::printf("%d .docx documents, 100 terms, Highlight and Save; best of %d rounds\n",
                s.documents, s.rounds);
    std::printf("floor (unzip, parse, write, re-zip):  %7.2f ms per document\n",
                floor / perDocument);
    std::printf("scan, one core:                       %7.2f ms per document  ratio %.2fx the "
                "floor\n",
                oneCore / perDocument, oneCore / floor);
    std::printf("scan, %d read-ahead workers:           %7.2f ms per document  ratio %.2fx the "
                "floor\n",
                s.workers, parallel / perDocument, parallel / floor);
    return 0;
}
