// Scan Documents over 200 .docx documents with 100 search terms, Highlight Matches Red and
// Save Document checked, through the built-in word processor, headless.
//
// The documents are copies of the corpus's .docx files (the docx/ folder of VERBEX_CORPUS_DIR,
// set at configure time), used in turn until there are 200; each run scans fresh copies with
// a freshly started word processor. Reported: the time of one whole scan and, as
// "per_document", the time per document.
#include "bench/corpus_dir.h"
#include "bench/headless_scan.h"
#include "platform/text_files.h"
#include "scan/scan_documents.h"
#include "wordproc/wordproc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kDocuments = 200;
constexpr int kTerms = 100;

QStringList corpusDocuments() {
    QStringList paths;
    const QString folder = bench::corpusPath(QStringLiteral("docx"));
    if (folder.isEmpty())
        return paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// Words of ordinary prose, terms that occur in no document, and a few with replacements.
QStringList searchTerms() {
    const QStringList words{
        QStringLiteral("Lorem"),    QStringLiteral("ipsum"),    QStringLiteral("dolor"),
        QStringLiteral("table"),    QStringLiteral("document"), QStringLiteral("the"),
        QStringLiteral("and"),      QStringLiteral("text"),     QStringLiteral("header"),
        QStringLiteral("footer"),   QStringLiteral("comment"),  QStringLiteral("image"),
        QStringLiteral("page"),     QStringLiteral("field"),    QStringLiteral("test"),
        QStringLiteral("bookmark"), QStringLiteral("list"),     QStringLiteral("hyperlink"),
        QStringLiteral("section"),  QStringLiteral("paragraph")};
    QStringList terms = words;
    for (int i = terms.size(); i < kTerms; ++i)
        terms.append(QStringLiteral("absent%1term").arg(i));
    return terms;
}

void BM_ScanDocumentsHighlightAndSave(benchmark::State& bench) {
    if (bench::corpusPath(QStringLiteral("docx")).isEmpty()) {
        bench.SkipWithError(bench::kNoCorpus);
        return;
    }
    const QStringList pool = corpusDocuments();
    if (pool.isEmpty()) {
        bench.SkipWithError("no .docx documents in the corpus");
        return;
    }
    const QStringList terms = searchTerms();
    qint64 lines = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        QTemporaryDir folder;
        scanbench::HeadlessScan headless;
        for (int i = 0; i < kDocuments; ++i) {
            const QString copy =
                folder.filePath(QStringLiteral("doc%1.docx").arg(i, 3, 10, QChar(u'0')));
            QFile::copy(pool[i % pool.size()], copy);
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            headless.picker.append(copy);
        }
        const QString termFile = folder.filePath(QStringLiteral("search"));
        {
            platform::TextWriter writer;
            writer.open(termFile);
            for (const QString& term : terms)
                writer.writeLine(term);
        }
        headless.options.setChecked(session::Option::ChkMakeBold, true);
        headless.options.setChecked(session::Option::ChkSave, true);
        headless.log.open(folder.filePath(QStringLiteral("excprt")));
        wordproc::WordProcessor word;
        scan::ScanEnvironment env = headless.environment(word, termFile);
        bench.ResumeTiming();

        scan::scanDocuments(env);

        bench.PauseTiming();
        lines = headless.list1.count();
        if (!headless.services.messageBox.shown.isEmpty())
            bench.SkipWithError(
                headless.services.messageBox.shown.first().text.toStdString().c_str());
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
