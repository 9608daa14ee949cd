// Scan Documents over a list of every format the word processor reads (.docx, .rtf, .odt,
// .htm, .txt), on both paths: the found lines, and each saved file re-opened with its
// matches red, then black, or replaced.
#include "scan/scan_documents.h"
#include "scan/tests/scan_fixture.h"
#include "wordproc/format_backend.h"
#include "wordproc/wordproc.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wordproc {
namespace {

using app::Option;

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the word processor reads it again.
Story storyOf(const QString& path) {
    const QByteArray bytes = bytesOf(path);
    const FormatBackend* backend = backendFor(bytes, path);
    // EXPECT records the failure without leaving the function, so the next line must still handle
    // a null backend.
    EXPECT_NE(backend, nullptr) << path.toStdString();
    return backend ? backend->load(bytes, path)->story() : Story{};
}

// The colours of every character of every occurrence of `term`, as "RRGGBB" or "auto".
QStringList colorsOf(const Story& story, const QString& term) {
    // The result has one entry per character, not per occurrence: a term of five letters found
    // twice gives ten. The search moves on by the term's length, so overlapping occurrences are
    // not counted.
    QStringList colors;
    for (qsizetype at = story.text.indexOf(term); at >= 0;
         at = story.text.indexOf(term, at + term.size())) {
        for (qsizetype i = at; i < at + term.size(); ++i) {
            // Stays empty when no run covers the character or the covering run sets no colour;
            // both come out as "auto".
            std::optional<QRgb> color;
            for (const StoryRun& run : story.runs)
                if (i >= run.start && i < run.start + run.length)
                    color = run.format.color;
            // Hex conversion drops leading zeros, so 0x0000FF turns into "ff" and is padded to
            // "0000FF"; black, 0, becomes "000000".
            colors.append(color ? QString::number(*color, 16).rightJustified(6, u'0').toUpper()
                                : QStringLiteral("auto"));
        }
    }
    return colors;
}

// A test writes its terms, picks its files and sets options before it calls scan(). With saving
// on, the scan writes over the picked copies, so a second scan in the same test starts from the
// results of the first.
class FormatsScan : public ::testing::Test, public scan::testing::ScanFixture {
protected:
    FormatsScan() { automation = &processor; }

    QString pick(const QString& name) {
        const QString copy = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name, copy));
        // QFile::copy() carries the source's permissions over, so a read-only test file would give
        // a copy the scan could not save.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        picker.lines.append(copy);
        return copy;
    }
    // The order matters: tests address files by index (1 is mixed.rtf, 3 mixed.htm, 4 mixed.txt),
    // and the last must be the one searched for "files" where the others are searched for "Lorem".
    void pickAll() {
        for (const char* name :
             {"pydocx_blk-paras-and-tables.docx", "mixed.rtf", "odfpy_imageslabels.odt",
              "mixed.htm", "mixed.txt", "poi_hmef-message.rtf"})
            paths.append(pick(QLatin1String(name)));
    }
    void scan() {
        scan::ScanEnvironment e = env();
        scan::scanDocuments(e);
    }
    QStringList expectedLines() const {
        QStringList lines;
        for (qsizetype i = 0; i < paths.size(); ++i)
            lines += block(paths[i], {i + 1 < paths.size() ? QStringLiteral("Lorem")
                                                           : QStringLiteral("files")});
        return lines;
    }
    // Every occurrence of each term in each file that stores colour has `color`.
    void expectColors(const QString& color) {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (paths[i].endsWith(QLatin1String(".txt")))
                continue;
            const QString term =
                i + 1 < paths.size() ? QStringLiteral("Lorem") : QStringLiteral("files");
            const QStringList colors = colorsOf(storyOf(paths[i]), term);
            // Without this an absent term would pass, since two empty lists compare equal. ASSERT
            // leaves only this function; the test that called it goes on.
            ASSERT_FALSE(colors.isEmpty()) << paths[i].toStdString();
            EXPECT_EQ(colors, QStringList(colors.size(), color)) << paths[i].toStdString();
        }
    }

    WordProcessor processor;
    QStringList paths;
};

// The second scan runs on the files the first one saved in red, and must find the same lines again
// while turning the matches black. "zzzabsent" appears in no expected line.
TEST_F(FormatsScan, Word97HighlightsEveryFormatThenClearsIt) {
    writeTerms({QStringLiteral("Lorem"), QStringLiteral("files"), QStringLiteral("zzzabsent")});
    pickAll();
    const QByteArray textBefore = bytesOf(paths[4]);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    EXPECT_EQ(logLines(), expectedLines());
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    expectColors(QStringLiteral("FF0000"));
    // Text around the matches keeps its colour; the page's title is no body text.
    EXPECT_EQ(colorsOf(storyOf(paths[1]), QStringLiteral("ipsum")),
              QStringList(5, QStringLiteral("auto")));
    EXPECT_TRUE(bytesOf(paths[3]).contains("<title>Lorem</title>"));
    EXPECT_EQ(bytesOf(paths[4]), textBefore) << "a text file stores no colour";

    check(Option::ChkMakeBold, false);
    check(Option::ChkClearRed);
    list1.clear();
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    expectColors(QStringLiteral("000000"));
}

TEST_F(FormatsScan, Word97WithNoOptionLeavesTheMatchesNotBold) {
    writeTerms({QStringLiteral("Lorem")});
    for (const char* name : {"mixed.rtf", "mixed.htm", "odfpy_imageslabels.odt"})
        paths.append(pick(QLatin1String(name)));
    check(Option::ChkSave);
    scan();
    for (const QString& path : paths) {
        const Story story = storyOf(path);
        const qsizetype at = story.text.indexOf(QStringLiteral("Lorem"));
        ASSERT_GE(at, 0) << path.toStdString();
        // A run that overlaps the five letters of "Lorem" even partly is checked: with the match
        // at 10, a run from 4 to 11 counts, one that ends at 10 does not.
        for (const StoryRun& run : story.runs)
            if (run.start < at + 5 && run.start + run.length > at) {
                EXPECT_FALSE(run.format.bold) << path.toStdString();
            }
        EXPECT_TRUE(story.text.contains(QStringLiteral("Lorem ipsum"))) << "the text stays";
    }
    // The bold "rem" of the hand-written documents was bold before.
    EXPECT_TRUE(bytesOf(paths[0]).contains("{\\b0 "));
    EXPECT_TRUE(bytesOf(paths[1]).contains("font-weight:normal"));
}

TEST_F(FormatsScan, Word95HighlightsAndReplacesEveryFormat) {
    writeTerms({QStringLiteral("Lorem"), QStringLiteral("files")});
    pickAll();
    check(Option::ChkWord95);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    expectColors(QStringLiteral("FF0000"));

    // Each line now holds a term and its replacement, and the scan works on the copies already
    // coloured red above.
    writeTerms({QStringLiteral("Lorem Florem"), QStringLiteral("files papers")});
    check(Option::ChkMakeBold, false);
    check(Option::ChkReplace);
    list1.clear();
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    for (const QString& path : paths) {
        const QString text = storyOf(path).text;
        // contains() is case-sensitive here, so the "lorem" inside "Florem" does not count as a
        // leftover.
        EXPECT_FALSE(text.contains(QStringLiteral("Lorem"))) << path.toStdString();
        // Either replacement is enough, because the last file is the one searched for "files".
        EXPECT_TRUE(text.contains(QStringLiteral("Florem")) ||
                    text.contains(QStringLiteral("papers")))
            << path.toStdString();
    }
    // The whole file is compared, so the line ends and the words around the matches must survive
    // the rewrite too.
    EXPECT_EQ(bytesOf(paths[4]), QByteArray("Florem ipsum dolor\r\nSecond Florem\r\n"));
}

} // namespace
} // namespace wordproc
