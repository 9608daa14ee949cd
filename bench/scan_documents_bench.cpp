// Scan Documents over 200 .docx documents with 100 search terms, Highlight Matches Red and
// Save Document checked, through the built-in word processor, headless.
//
// The documents are copies of the corpus's .docx files (the docx/ folder of VERBEX_CORPUS_DIR,
// set at configure time), used in turn until there are 200; each run scans fresh copies with
// a freshly started word processor, on one core (/0) and with 4 read-ahead workers (/4).
// Reported: the time of one whole scan and, as "per_document", the time per document. The
// ratio to the floor is printed by scan_vs_floor.
#include "bench/corpus_dir.h"
#include "bench/scan_run.h"
#include "platform/process_tuning.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDocuments = 200;
constexpr int kTerms = 100; // bench::searchTerms()

// The argument: how many workers read the documents ahead (0: one core).
void BM_ScanDocumentsHighlightAndSave(benchmark::State& bench) {
    if (bench::corpusPath(QStringLiteral("docx")).isEmpty()) {
        bench.SkipWithError(bench::kNoCorpus);
        return;
    }
    const QStringList pool = bench::corpusDocuments();
    if (pool.isEmpty()) {
        bench.SkipWithError("no .docx documents in the corpus");
        return;
    }
    qint64 lines = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        QTemporaryDir folder;
        const QStringList paths = bench::freshCopies(folder, pool, kDocuments);
        bench.ResumeTiming();

        const bench::ScanRun run =
            bench::runScan(folder, paths, bench::ScanWork::HighlightAndSave, int(bench.range(0)));

        bench.PauseTiming();
        lines = run.listLines.size();
        if (!run.failure.isEmpty())
            bench.SkipWithError(run.failure.toStdString().c_str());
        bench.ResumeTiming();
    }
    bench.counters["documents"] = kDocuments;
    bench.counters["terms"] = kTerms;
    bench.counters["list_lines"] = double(lines);
    bench.counters["per_document"] = benchmark::Counter(
        kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanDocumentsHighlightAndSave)
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    platform::tuneForManyDocuments(); // as the programs do at their start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
