// The built-in word processor: a corpus document opened, searched for 100 terms, highlighted
// and saved; a 1 MB document with 10,000 matches highlighted and saved; and the cost of one
// find over stories of growing length (expected linear).
#include "bench/corpus_dir.h"
#include "bench/document_work.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"
#include "wordproc/tests/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <benchmark/benchmark.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

const QString corpusDocument = QStringLiteral("docx/poi_bug65649.docx");

// Times one whole round per iteration: load, highlight each term in turn, save. With no corpus, or
// when the document reads back empty, it skips with an error and leaves before the timing loop
// starts.
void BM_CorpusOpenFind100HighlightSave(benchmark::State& state) {
    if (bench::corpusPath(corpusDocument).isEmpty()) {
        state.SkipWithError(bench::kNoCorpus);
        return;
    }
    const QByteArray original = readBytes(bench::corpusPath(corpusDocument));
    if (original.isEmpty()) {
        state.SkipWithError("corpus document missing");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("corpus.docx"));
    qint64 storyLength = 0;
    for (auto _ : state) {
        // The file is written anew before each load, so a round doesn't start from the highlighted
        // document that the round before it saved. The write stays outside the measured time.
        state.PauseTiming();
        writeBytes(path, original);
        state.ResumeTiming();
        auto document = OpenDocument::load(path);
        storyLength = document->storyLength();
        // The terms are picked from the loaded document inside the timed part, so choosing them
        // counts towards the result as well as highlighting them.
        for (const QString& term : bench::termsOf(*document, 6, false))
            bench::highlightAll(*document, term);
        document->save();
    }
    state.counters["story_chars"] = double(storyLength);
}
BENCHMARK(BM_CorpusOpenFind100HighlightSave)->Unit(benchmark::kMillisecond);

// 1 MB of text with 10,000 matches: in 10,000 paragraphs of 100 characters (range 0), in 100
// paragraphs of 10,000 (range 1), or in one paragraph (range 2) split 20,000 times.
void BM_OneMegabyte10000MatchesHighlightSave(benchmark::State& state) {
    const QString line = QStringLiteral("lorem ipsum dolor sit amet needle consectetur adipiscing "
                                        "elit sed do eiusmod tempor incididunt ut labor");
    // The line holds "needle" once, and paragraphs times repeats stays at 10,000: 10,000 x 1, 100
    // x 100 or 1 x 10,000. The three ranges therefore differ in how the text is divided, not in
    // its amount.
    const int paragraphs = state.range(0) == 0 ? 10000 : state.range(0) == 1 ? 100 : 1;
    const QByteArray package =
        makeDocx(bench::bodyOfParagraphs(paragraphs, line.repeated(10000 / paragraphs)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.docx"));
    qsizetype matches = 0;
    for (auto _ : state)
        matches = bench::openHighlightSave(state, path, package);
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_OneMegabyte10000MatchesHighlightSave)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Finding "needle" (or a wildcard pattern) in stories of growing length: linear growth.
void timeFind(benchmark::State& state, const FindOptions& options) {
    const QString paragraph =
        QStringLiteral("the quick brown fox jumps over the lazy dog and a needle here\r");
    QString story;
    // Whole paragraphs are added, so the story ends at or just past the range. A paragraph has 62
    // characters, so a range of 16,384 takes 265 of them and gives 16,430.
    while (story.size() < state.range(0))
        story += paragraph;
    // Built once outside the loop, so that only the search itself is measured.
    const Finder finder(options);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.all(story, 0, story.size()));
    // The fit uses the real story length, not the range, which the last paragraph usually
    // overshoots.
    state.SetComplexityN(story.size());
}

void BM_FindCostByStoryLength(benchmark::State& state) {
    FindOptions options;
    options.text = QStringLiteral("needle");
    options.wholeWord = true;
    timeFind(state, options);
}
// Multiplying by 4 from 16,384 up to 4,194,304 gives five sizes, to which the linear cost is
// fitted.
BENCHMARK(BM_FindCostByStoryLength)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 22)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_WildcardFindCostByStoryLength(benchmark::State& state) {
    FindOptions options;
    options.text = QStringLiteral("<n*e>");
    options.wildcards = true;
    timeFind(state, options);
}
BENCHMARK(BM_WildcardFindCostByStoryLength)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 22)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt's application object comes first so that it exists while the benchmarks run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
