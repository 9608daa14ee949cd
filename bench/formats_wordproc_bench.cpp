// The built-in word processor on its other formats, the same work as for .docx: a corpus
// document opened, searched for 100 terms, highlighted and saved; and a 1 MB document with
// 10,000 matches highlighted and saved (10,000 paragraphs, 100 paragraphs, one paragraph),
// for RTF, OpenDocument text and HTML.
#include "bench/corpus_dir.h"
#include "bench/document_work.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"
#include "wordproc/tests/test_files.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <benchmark/benchmark.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// Run from the corpus folder itself: its RTF and HTML documents may not be copied.
const char* corpusDocuments[] = {"rtf/pandoc_list_complex.rtf", "rtf/poi_hmef-message.rtf",
                                 "odt/odfpy_ClimateChange3.odt",
                                 "htm/cke5_mixed-images.word2023.html"};

// The argument indexes corpusDocuments, so the DenseRange at the registration has to cover exactly
// its entries: 0 to 3 for four documents.
void BM_CorpusOpenFind100HighlightSave(benchmark::State& state) {
    const QString name = QLatin1String(corpusDocuments[state.range(0)]);
    // corpusPath is empty only when no corpus folder was configured; a configured folder that
    // lacks this document is caught below by the empty read.
    if (bench::corpusPath(name).isEmpty()) {
        state.SkipWithError(bench::kNoCorpus);
        return;
    }
    const QByteArray original = readBytes(bench::corpusPath(name));
    if (original.isEmpty()) {
        state.SkipWithError("corpus document missing");
        return;
    }
    state.SetLabel(name.toStdString());
    QTemporaryDir dir;
    // Dropping the part before the slash turns "rtf/poi_hmef-message.rtf" into
    // "poi_hmef-message.rtf", so the temporary folder needs no subfolder and the extension
    // survives.
    const QString path = dir.filePath(name.section(u'/', 1));
    qint64 storyLength = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The save at the end of a round overwrites this file, so the original bytes are put back
        // untimed; otherwise later rounds would open a document that is already highlighted.
        writeBytes(path, original);
        state.ResumeTiming();
        auto document = OpenDocument::load(path);
        storyLength = document->storyLength();
        // Padding with absent terms gives each document 100 searches, even one with few distinct
        // words. Picking the terms is part of the timed work.
        for (const QString& term : bench::termsOf(*document, 4, true))
            bench::highlightAll(*document, term);
        document->save();
    }
    state.counters["story_chars"] = double(storyLength);
}
BENCHMARK(BM_CorpusOpenFind100HighlightSave)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Each copy holds one "needle", set off by spaces well inside the line. Copies joined without a
// separator run together as "laborlorem", which leaves the match count unchanged.
const QString line = QStringLiteral("lorem ipsum dolor sit amet needle consectetur adipiscing "
                                    "elit sed do eiusmod tempor incididunt ut labor");

// The text goes in unescaped, so it must hold no backslash or brace, and only characters that
// Latin-1 can represent. The space after \pard ends the control word and is not part of the
// paragraph.
QByteArray rtfOf(int paragraphs, const QString& text) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n";
    const QByteArray body = text.toLatin1();
    for (int i = 0; i < paragraphs; ++i)
        out += "\\pard " + body + "\\par\r\n";
    return out + "}";
}

// Nothing is escaped here either: an ampersand or a less-than sign in the text would be read as
// markup.
QByteArray htmlOf(int paragraphs, const QString& text) {
    QByteArray out = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\r\n";
    const QByteArray body = text.toUtf8();
    for (int i = 0; i < paragraphs; ++i)
        out += "<p>" + body + "</p>\r\n";
    return out + "</body></html>";
}

QByteArray odtOf(int paragraphs, const QString& text) {
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                         "office:version=\"1.2\"><office:body><office:text>";
    const QByteArray body = text.toUtf8();
    for (int i = 0; i < paragraphs; ++i)
        content += "<text:p>" + body + "</text:p>";
    content += "</office:text></office:body></office:document-content>";
    // OpenDocument packages expect the mimetype entry first, so it is listed ahead of the content.
    return makeZip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
                    {QStringLiteral("content.xml"), content}});
}

// range(0): 0 RTF, 1 ODT, 2 HTML; range(1): 0 10,000 paragraphs of 100 characters, 1 100
// paragraphs of 10,000, 2 one paragraph of 1,000,000.
void BM_OneMegabyte10000MatchesHighlightSave(benchmark::State& state) {
    const int paragraphs = state.range(1) == 0 ? 10000 : state.range(1) == 1 ? 100 : 1;
    // Fewer paragraphs get proportionally longer text: 100 paragraphs hold 100 copies each and one
    // paragraph holds 10,000, so each shape has 10,000 matches. The paragraph count must divide
    // 10,000 evenly to keep that total.
    const QString text = line.repeated(10000 / paragraphs);
    const QByteArray file = state.range(0) == 0   ? rtfOf(paragraphs, text)
                            : state.range(0) == 1 ? odtOf(paragraphs, text)
                                                  : htmlOf(paragraphs, text);
    const char* suffix = state.range(0) == 0   ? "big.rtf"
                         : state.range(0) == 1 ? "big.odt"
                                               : "big.htm";
    state.SetLabel(suffix);
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(suffix));
    qsizetype matches = 0;
    // openHighlightSave pauses the timer itself while it writes the file. Its timed part searches
    // twice, once to count the matches and once inside highlightAll.
    for (auto _ : state)
        matches = bench::openHighlightSave(state, path, file);
    state.counters["matches"] = double(matches);
    state.counters["file_bytes"] = double(file.size());
}
// The product gives nine runs, each of the three formats in each of the three paragraph shapes.
BENCHMARK(BM_OneMegabyte10000MatchesHighlightSave)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Initialize takes the benchmark flags out of the arguments and must come before the run,
    // which relies on them for filters and output.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
