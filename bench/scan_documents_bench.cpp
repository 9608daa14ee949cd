// Scan Documents over 200 .docx documents with 100 search terms, Highlight Matches Red and
// Save Document checked, through the built-in word processor, headless.
//
// The documents are copies of the corpus's .docx files (the docx/ folder of VERBEX_CORPUS_DIR,
// set at configure time), used in turn until there are 200; each run scans fresh copies with
// a freshly started word processor. Reported: the time of one whole scan and, as
// "per_document", the time per document.
#include "bench/corpus_dir.h"
#include "bench/scan_run.h"
#include "platform/fakes/fake_services.h"
#include "platform/text_files.h"
#include "scan/scan_documents.h"
#include "session/report_log.h"
#include "session/result_list.h"
#include "wordproc/wordproc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kDocuments = 200;
constexpr int kTerms = 100; // bench::searchTerms()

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
    const QStringList terms = bench::searchTerms();
    qint64 lines = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        QTemporaryDir folder;
        session::StringResultList picker;
        for (int i = 0; i < kDocuments; ++i) {
            const QString copy =
                folder.filePath(QStringLiteral("doc%1.docx").arg(i, 3, 10, QChar(u'0')));
            QFile::copy(pool[i % pool.size()], copy);
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            picker.append(copy);
        }
        const QString termFile = folder.filePath(QStringLiteral("search"));
        {
            platform::TextWriter writer;
            writer.open(termFile);
            for (const QString& term : terms)
                writer.writeLine(term);
        }
        session::MainState state;
        session::OptionSet options;
        options.setChecked(session::Option::ChkMakeBold, true);
        options.setChecked(session::Option::ChkSave, true);
        session::StringResultList list1;
        session::ReportLog log;
        log.open(folder.filePath(QStringLiteral("excprt")));
        platform::fakes::FakeServices services;
        platform::Clock clock;
        session::StringResultList finder;
        wordproc::WordProcessor word;
        scan::ScanEnvironment env{state,
                                  options,
                                  list1,
                                  log,
                                  services.services(),
                                  word,
                                  clock,
                                  termFile,
                                  [&]() -> const session::EntryList& { return picker; },
                                  [&]() -> const session::EntryList& { return finder; },
                                  {}};
        bench.ResumeTiming();

        scan::scanDocuments(env);

        bench.PauseTiming();
        lines = list1.count();
        if (!services.messageBox.shown.isEmpty())
            bench.SkipWithError(services.messageBox.shown.first().text.toStdString().c_str());
        bench.ResumeTiming();
    }
    bench.counters["documents"] = kDocuments;
    bench.counters["terms"] = kTerms;
    bench.counters["list_lines"] = double(lines);
    bench.counters["per_document"] = benchmark::Counter(
        kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanDocumentsHighlightAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
