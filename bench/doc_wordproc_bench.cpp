// The built-in word processor on Word 97-2003 documents beside the same work on .docx (the
// anchor), each opened, searched for 100 terms with every match highlighted, and saved:
// - a 1 MB document with 10,000 paragraphs and 10,000 matches of "needle"; the .doc is
//   LibreOffice's conversion of the .docx;
// - the largest .doc of the corpus (VERBEX_CORPUS_DIR/doc/); the .docx is LibreOffice's
//   conversion of it.
// Conversions are made once; without LibreOffice (or the corpus) those benchmarks are skipped.
// At the end the ratio of each .doc time to its .docx time is printed.
#include "bench/corpus_dir.h"
#include "bench/document_work.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/tests/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

const QString line = QStringLiteral("lorem ipsum dolor sit amet needle consectetur adipiscing "
                                    "elit sed do eiusmod tempor incididunt ut labor");

QByteArray bigDocx() {
    static const QByteArray package = makeDocx(bench::bodyOfParagraphs(10000, line));
    return package;
}

// LibreOffice's conversion of `bytes` (a file named `name`) by `filter` into a file with the
// extension `to`, or nothing when it cannot be made.
QByteArray convertedByLibreOffice(const QByteArray& bytes, const QString& name,
                                  const QString& filter, const QString& to) {
    if (bytes.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        return QByteArray();
    QTemporaryDir dir;
    writeBytes(dir.filePath(name), bytes);
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                   QStringLiteral("--outdir"), dir.path(), dir.filePath(name)});
    soffice.waitForFinished(600000);
    return readBytes(dir.filePath(QFileInfo(name).completeBaseName() + u'.' + to));
}

QByteArray bigDoc() {
    static const QByteArray converted = convertedByLibreOffice(
        bigDocx(), QStringLiteral("big.docx"), QStringLiteral("doc:MS Word 97"), "doc");
    return converted;
}

// The largest .doc of the corpus, or nothing without a corpus.
QByteArray largestCorpusDoc() {
    static const QByteArray largest = [] {
        const QString folder = bench::corpusPath(QStringLiteral("doc"));
        if (folder.isEmpty())
            return QByteArray();
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.doc")}, QDir::Files, QDir::Size);
        return files.isEmpty() ? QByteArray() : readBytes(files.first().absoluteFilePath());
    }();
    return largest;
}

QByteArray largestCorpusDocAsDocx() {
    static const QByteArray converted =
        convertedByLibreOffice(largestCorpusDoc(), QStringLiteral("largest.doc"),
                               QStringLiteral("docx:MS Word 2007 XML"), "docx");
    return converted;
}

void openFind100HighlightSave(benchmark::State& state, const QByteArray& bytes,
                              const QString& name) {
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    qsizetype needles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeBytes(path, bytes);
        state.ResumeTiming();
        auto document = OpenDocument::load(path);
        for (const QString& term : bench::termsOf(*document, 4, true))
            bench::highlightAll(*document, term);
        document->save();
        state.PauseTiming();
        needles = document->story().text.count(QStringLiteral("needle"));
        state.ResumeTiming();
    }
    state.counters["needles"] = double(needles);
    state.counters["file_bytes"] = double(bytes.size());
}

void BM_DocxAnchor1MB100TermsHighlightSave(benchmark::State& state) {
    openFind100HighlightSave(state, bigDocx(), QStringLiteral("big.docx"));
}
BENCHMARK(BM_DocxAnchor1MB100TermsHighlightSave)->Unit(benchmark::kMillisecond);

void BM_Doc1MB100TermsHighlightSave(benchmark::State& state) {
    const QByteArray doc = bigDoc();
    if (doc.isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is missing: no .doc to work on");
        return;
    }
    openFind100HighlightSave(state, doc, QStringLiteral("big.doc"));
}
BENCHMARK(BM_Doc1MB100TermsHighlightSave)->Unit(benchmark::kMillisecond);

void BM_DocxAnchorLargestCorpus100TermsHighlightSave(benchmark::State& state) {
    const QByteArray docx = largestCorpusDocAsDocx();
    if (docx.isEmpty()) {
        state.SkipWithError(largestCorpusDoc().isEmpty() ? bench::kNoCorpus
                                                         : "LibreOffice (soffice) is missing");
        return;
    }
    openFind100HighlightSave(state, docx, QStringLiteral("largest.docx"));
}
BENCHMARK(BM_DocxAnchorLargestCorpus100TermsHighlightSave)->Unit(benchmark::kMillisecond);

void BM_DocLargestCorpus100TermsHighlightSave(benchmark::State& state) {
    const QByteArray doc = largestCorpusDoc();
    if (doc.isEmpty()) {
        state.SkipWithError(bench::kNoCorpus);
        return;
    }
    openFind100HighlightSave(state, doc, QStringLiteral("largest.doc"));
}
BENCHMARK(BM_DocLargestCorpus100TermsHighlightSave)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* what, const char* doc, const char* docx) {
        const auto d = reporter.times.find(doc);
        const auto x = reporter.times.find(docx);
        if (d != reporter.times.end() && x != reporter.times.end() && x->second > 0)
            std::printf("%s: .doc / .docx time: %.2f\n", what, d->second / x->second);
    };
    ratio("1 MB, 10,000 matches", "BM_Doc1MB100TermsHighlightSave",
          "BM_DocxAnchor1MB100TermsHighlightSave");
    ratio("largest corpus .doc", "BM_DocLargestCorpus100TermsHighlightSave",
          "BM_DocxAnchorLargestCorpus100TermsHighlightSave");
    benchmark::Shutdown();
    return 0;
}
