// Scan Documents through the main window, shown on the offscreen platform, beside the same
// scan headless (List1 a plain list, nothing painted): 25 text documents, 100 terms, every
// term found in every document, so List1 grows to about 2,600 lines. The window's cost over
// the headless scan is what painting List1 line by line adds; it must not grow with the list.
//
// Prints, after both runs, the ratio of the window scan's time to the headless scan's.
#include "app/main_window.h"
#include "bench/headless_scan.h"
#include "platform/fakes/fake_services.h"
#include "platform/paths.h"
#include "platform/text_files.h"
#include "scan/scan_documents.h"
#include "select/multifile/multifile_window.h"
#include "wordproc/wordproc.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kDocuments = 25;
constexpr int kTerms = 100;

// The program folder with its "search" file, and a folder of documents that hold every term.
struct Workload {
    Workload() {
        platform::setProgramFolderForTesting(program.path());
        platform::TextWriter terms;
        terms.open(program.filePath(QStringLiteral("search")));
        QByteArray text;
        for (int i = 0; i < kTerms; ++i) {
            const QString term = QStringLiteral("word%1").arg(i);
            terms.writeLine(term);
            text += term.toLatin1() + (i % 10 == 9 ? "\r\n" : " ");
        }
        for (int d = 0; d < kDocuments; ++d) {
            const QString path =
                docs.filePath(QStringLiteral("doc%1.txt").arg(d, 2, 10, QChar(u'0')));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(text);
            paths.append(path);
        }
    }
    ~Workload() { platform::setProgramFolderForTesting(QString()); }

    QTemporaryDir program;
    QTemporaryDir docs;
    QStringList paths;
};

Workload& workload() {
    static Workload w;
    return w;
}

double windowSeconds = 0;
double headlessSeconds = 0;

void BM_ScanInMainWindow(benchmark::State& bench) {
    Workload& w = workload();
    qint64 lines = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        platform::fakes::FakeServices fakes;
        wordproc::WordProcessor word;
        platform::Clock clock;
        app::MainWindow window(fakes.services(), word, clock);
        window.startUp();
        window.show();
        // The picker's list as a user fills it: ".txt" checked, Copy All in the folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(w.docs.path());
        selection::MultiFileWindow& picker = window.picker();
        picker.findChild<QCheckBox*>(QStringLiteral("txtCheck"))->click();
        picker.findChild<QPushButton*>(QStringLiteral("CopyAll"))->click();
        QDir::setCurrent(previous);
        QApplication::processEvents();
        bench.ResumeTiming();

        window.scanDocumentsCommand();

        bench.PauseTiming();
        lines = window.results().count();
        if (picker.scanList().count() != kDocuments || !fakes.messageBox.shown.isEmpty())
            bench.SkipWithError("the window's scan did not run over the documents");
        window.reportLog().close();
        bench.ResumeTiming();
    }
    bench.counters["list_lines"] = double(lines);
}

void BM_ScanHeadless(benchmark::State& bench) {
    Workload& w = workload();
    qint64 lines = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        scanbench::HeadlessScan headless;
        for (const QString& path : w.paths)
            headless.picker.append(path);
        headless.log.open(w.program.filePath(QStringLiteral("excprt")));
        wordproc::WordProcessor word;
        scan::ScanEnvironment env =
            headless.environment(word, platform::programFile(QStringLiteral("search")));
        bench.ResumeTiming();

        scan::scanDocuments(env);

        bench.PauseTiming();
        lines = headless.list1.count();
        bench.ResumeTiming();
    }
    bench.counters["list_lines"] = double(lines);
}

// Keeps the real time of one scan of each benchmark for the ratio printed at the end: the
// mean over the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if ((run.run_type != Run::RT_Iteration && !mean) || run.iterations == 0)
                continue;
            const double seconds = mean ? run.GetAdjustedRealTime() / 1000.0
                                        : run.real_accumulated_time / double(run.iterations);
            if (run.benchmark_name().find("Window") != std::string::npos)
                windowSeconds = seconds;
            else
                headlessSeconds = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_ScanHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanInMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (windowSeconds > 0 && headlessSeconds > 0)
        std::printf("window / headless: %.2f\n", windowSeconds / headlessSeconds);
    benchmark::Shutdown();
    return 0;
}
