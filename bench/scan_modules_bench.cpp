// Scan Modules over 200 .docm documents with 100 search terms, Search/ Replace and Save
// Document checked, on the Word 97 path through the built-in word processor, headless; beside
// it, as the anchor, Scan Documents with the same options over the same files.
//
// The documents are copies of the corpus's .docm files (the docx/ folder of
// VERBEX_CORPUS_DIR), used in turn until there are 200; each run scans fresh copies with a
// freshly started word processor. Reported: each scan's time per document, and at the end the
// two side by side with their ratio.
#include "bench/corpus_dir.h"
#include "platform/fakes/fake_services.h"
#include "platform/text_files.h"
#include "scan/scan_documents.h"
#include "scan/scan_modules.h"
#include "session/report_log.h"
#include "session/result_list.h"
#include "wordproc/wordproc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kDocuments = 200;
constexpr int kTerms = 100;

QStringList corpusMacroDocuments() {
    QStringList paths;
    const QString folder = bench::corpusPath(QStringLiteral("docx"));
    if (folder.isEmpty())
        return paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.docm")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// Words of the corpus macros and of their documents, each with a replacement, then terms
// that occur nowhere.
QStringList searchTerms() {
    const QStringList words{QStringLiteral("Selection Choice"),
                            QStringLiteral("fox vixen"),
                            QStringLiteral("dirty clean"),
                            QStringLiteral("Macro Routine"),
                            QStringLiteral("Paragraphs Sections"),
                            QStringLiteral("Font Typeface"),
                            QStringLiteral("Bold Heavy"),
                            QStringLiteral("wdLine wdParagraph"),
                            QStringLiteral("Replacement Substitute"),
                            QStringLiteral("Text Words"),
                            QStringLiteral("test trial"),
                            QStringLiteral("the a"),
                            QStringLiteral("document file"),
                            QStringLiteral("Sagittarius Archer"),
                            QStringLiteral("kilometers miles"),
                            QStringLiteral("True Yes"),
                            QStringLiteral("False No"),
                            QStringLiteral("Count Number"),
                            QStringLiteral("Extend Stretch"),
                            QStringLiteral("Unit Measure")};
    QStringList terms = words;
    for (int i = terms.size(); i < kTerms; ++i)
        terms.append(QStringLiteral("absent%1term replaced%1").arg(i));
    return terms;
}

// Fresh copies of the pool and the term file, and everything a scan needs around them.
struct ScanRun {
    QTemporaryDir folder;
    session::StringResultList picker;
    QString termFile = folder.filePath(QStringLiteral("search"));
    session::MainState state;
    session::OptionSet options;
    session::StringResultList list1;
    session::ReportLog log;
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
                              [this]() -> const session::EntryList& { return picker; },
                              [this]() -> const session::EntryList& { return finder; },
                              {}};

    ScanRun(const QStringList& pool, const QStringList& terms) {
        for (int i = 0; i < kDocuments; ++i) {
            const QString copy =
                folder.filePath(QStringLiteral("doc%1.docm").arg(i, 3, 10, QChar(u'0')));
            QFile::copy(pool[i % pool.size()], copy);
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            picker.append(copy);
        }
        platform::TextWriter writer;
        writer.open(termFile);
        for (const QString& term : terms)
            writer.writeLine(term);
        writer.close();
        options.setChecked(session::Option::ChkReplace, true);
        options.setChecked(session::Option::ChkSave, true);
        log.open(folder.filePath(QStringLiteral("excprt")));
    }
};

void scanBench(benchmark::State& bench, void (*scan)(scan::ScanEnvironment&)) {
    const QStringList pool = corpusMacroDocuments();
    if (bench::corpusPath(QStringLiteral("docx")).isEmpty()) {
        bench.SkipWithError(bench::kNoCorpus);
        return;
    }
    if (pool.isEmpty()) {
        bench.SkipWithError("no .docm documents in the corpus");
        return;
    }
    const QStringList terms = searchTerms();
    qint64 lines = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto run = std::make_unique<ScanRun>(pool, terms);
        bench.ResumeTiming();

        scan(run->env);

        bench.PauseTiming();
        lines = run->list1.count();
        if (!run->services.messageBox.shown.isEmpty())
            bench.SkipWithError(run->services.messageBox.shown.first().text.toStdString().c_str());
        run.reset();
        bench.ResumeTiming();
    }
    bench.counters["documents"] = kDocuments;
    bench.counters["terms"] = kTerms;
    bench.counters["list_lines"] = double(lines);
    bench.counters["per_document"] = benchmark::Counter(
        kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScanModulesReplaceAndSave(benchmark::State& bench) {
    scanBench(bench, scan::scanModules);
}
void BM_ScanDocumentsReplaceAndSave(benchmark::State& bench) {
    scanBench(bench, scan::scanDocuments);
}
BENCHMARK(BM_ScanModulesReplaceAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanDocumentsReplaceAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, and each benchmark's seconds per document kept for the comparison.
class PerDocumentReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("per_document");
            if (!run.error_occurred && counter != run.counters.end() && run.aggregate_name.empty())
                perDocument[run.run_name.function_name] = counter->second.value;
        }
    }
    std::map<std::string, double> perDocument;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A data folder of its own: the user's Normal template would add its modules to every
    // document's panes.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PerDocumentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto modules = reporter.perDocument.find("BM_ScanModulesReplaceAndSave");
    const auto documents = reporter.perDocument.find("BM_ScanDocumentsReplaceAndSave");
    if (modules != reporter.perDocument.end() && documents != reporter.perDocument.end())
        std::printf("per document: Scan Modules %.2f ms, Scan Documents (anchor) %.2f ms, "
                    "ratio modules/documents %.2f\n",
                    modules->second * 1e3, documents->second * 1e3,
                    modules->second / documents->second);
    benchmark::Shutdown();
    return 0;
}
