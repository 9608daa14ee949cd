// The built-in word processor on Word 97-2003 documents beside the same work on .docx (the
// anchor): a 1 MB document with 10,000 paragraphs and 10,000 matches of "needle" opened,
// searched for 100 terms with every match highlighted, and saved. The .doc is LibreOffice's
// conversion of the .docx, made once; without LibreOffice the benchmark is skipped. At the
// end the ratio of the .doc time to the .docx time is printed.
#include "bench/document_work.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/tests/test_files.h"

#include <QCoreApplication>
#include <QDir>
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

// LibreOffice's .doc of the same document, or nothing when it cannot be made.
QByteArray bigDoc() {
    static const QByteArray converted = [] {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            return QByteArray();
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("big.docx")), bigDocx());
        QProcess soffice;
        soffice.start(QStringLiteral("soffice"),
                      {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("doc:MS Word 97"), QStringLiteral("--outdir"), dir.path(),
                       dir.filePath(QStringLiteral("big.docx"))});
        soffice.waitForFinished(600000);
        return readBytes(dir.filePath(QStringLiteral("big.doc")));
    }();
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
    const auto doc = reporter.times.find("BM_Doc1MB100TermsHighlightSave");
    const auto docx = reporter.times.find("BM_DocxAnchor1MB100TermsHighlightSave");
    if (doc != reporter.times.end() && docx != reporter.times.end() && docx->second > 0)
        std::printf(".doc / .docx time: %.2f\n", doc->second / docx->second);
    benchmark::Shutdown();
    return 0;
}
