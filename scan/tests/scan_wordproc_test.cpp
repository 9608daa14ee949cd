// Scan Documents end to end: the built-in word processor on copies of real documents.
#include "scan/scan_documents.h"

#include "platform/text_files.h"
#include "scan/tests/docx_runs.h"
#include "scan/tests/scan_fixture.h"
#include "wordproc/wordproc.h"

#include <QFile>
#include <gtest/gtest.h>

namespace scan {
namespace {

using app::Option;
using testing::colorsOfRunsWith;
using testing::documentRuns;
using testing::ScanFixture;

// The two .docx files are checked by the colours of their text runs, the two .txt files by
// comparing their bytes.
const QString kTables = QStringLiteral("pydocx_blk-paras-and-tables.docx");
const QString kGif = QStringLiteral("poi_WithGIF.docx");
const QString kSample = QStringLiteral("poi_SampleDoc.txt");
const QString kCrLf = QStringLiteral("poi_Bug47742-text.txt");

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScanWithWordProcessor : public ::testing::Test, public ScanFixture {
protected:
    // The pointer set here goes to a member of this class. Members are constructed before the
    // constructor body runs, so the processor exists by then.
    ScanWithWordProcessor() { automation = &processor; }

    // A writable copy of a test document beside the log; its path goes to the picker list.
    QString pick(const QString& name) {
        // The picker order matters: the tests build their expected lines by joining one block per
        // document in the order of the pick calls.
        const QString copy = folder.filePath(name);
        // QFile::copy does not overwrite an existing file and would return false, so an earlier
        // copy has to go first.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name, copy));
        // The copy can take over the permissions of the test data. Without the owner's write
        // permission a save on it would fail.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        picker.lines.append(copy);
        return copy;
    }
    // The environment is built anew for each scan, so a test can change boxes, picker and list
    // between two calls.
    void scan() {
        ScanEnvironment e = env();
        scanDocuments(e);
    }

    // One processor lives as long as the test, so what a first scan leaves open is still there for
    // a second.
    wordproc::WordProcessor processor;
};

TEST_F(ScanWithWordProcessor, HighlightAndSaveLeaveTheFoundTermsRedThenClearMakesThemBlack) {
    writeTerms({QStringLiteral("Lorem"), QStringLiteral("Table"), QStringLiteral("zzzabsent"),
                QStringLiteral("document")});
    const QString tables = pick(kTables);
    const QString gif = pick(kGif);
    const QString sample = pick(kSample);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();

    // Within a block the found terms stand in the order of the term list. "zzzabsent" is found in
    // no document and so gives no line, and "document" is expected in the text file alone.
    const QStringList expected = block(tables, {QStringLiteral("Lorem"), QStringLiteral("Table")}) +
                                 block(gif, {QStringLiteral("Lorem")}) +
                                 block(sample, {QStringLiteral("document")});
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());

    for (const QString& path : {tables, gif}) {
        const QList<testing::Run> runs = documentRuns(path);
        ASSERT_FALSE(runs.isEmpty()) << path.toStdString();
        const QStringList colors = colorsOfRunsWith(runs, QStringLiteral("Lorem"));
        // This check gives the next one its meaning. The expected list is built with the size of
        // the actual one: three runs are compared with three times FF0000, but no runs would be
        // compared with an empty list and pass.
        ASSERT_FALSE(colors.isEmpty()) << path.toStdString();
        EXPECT_EQ(colors, QStringList(colors.size(), QStringLiteral("FF0000")))
            << path.toStdString();
        // Text that is no term keeps its colour.
        EXPECT_TRUE(colorsOfRunsWith(runs, QStringLiteral("dolor"))
                        .filter(QStringLiteral("FF0000"))
                        .isEmpty());
    }
    // Here the number of runs is fixed too: exactly one run holds "Table", and it is red.
    EXPECT_EQ(colorsOfRunsWith(documentRuns(tables), QStringLiteral("Table")),
              QStringList{QStringLiteral("FF0000")});

    // Clear Highlighting on the same documents, still open in the word processor.
    options.setChecked(Option::ChkMakeBold, false);
    // The save box is still ticked from the first pass. It has to be, because documentRuns reads
    // the colours from the file on disk.
    check(Option::ChkClearRed);
    // Emptied so that the comparison sees the lines of the second scan alone. They equal those of
    // the first, since clearing finds the same terms.
    list1.clear();
    scan();
    EXPECT_EQ(list1.lines, expected);
    for (const QString& path : {tables, gif}) {
        const QStringList colors = colorsOfRunsWith(documentRuns(path), QStringLiteral("Lorem"));
        ASSERT_FALSE(colors.isEmpty());
        // Clearing writes black as a colour of its own, 000000; it does not take the colour off
        // the run.
        EXPECT_EQ(colors, QStringList(colors.size(), QStringLiteral("000000")))
            << path.toStdString();
    }
}

TEST_F(ScanWithWordProcessor, ReplaceAndSaveReplaceTheTermsAndNothingElse) {
    writeTerms({QStringLiteral("Lorem Florem"), QStringLiteral("document paper")});
    const QString tables = pick(kTables);
    const QString sample = pick(kSample);
    // Read before the scan, because the expected text is worked out from the original bytes.
    const QByteArray sampleBefore = bytesOf(sample);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    scan();

    EXPECT_EQ(list1.lines, block(tables, {QStringLiteral("Lorem")}) +
                               block(sample, {QStringLiteral("document")}));
    // The runs are joined first, because a replaced word can sit in a run of its own and the
    // phrase checked below would then be split over several.
    QString runText;
    for (const testing::Run& run : documentRuns(tables))
        runText += run.text;
    // The comparison is case-sensitive, so the "lorem" inside the new word "Florem" does not count
    // as a leftover "Lorem".
    EXPECT_FALSE(runText.contains(QStringLiteral("Lorem")));
    EXPECT_TRUE(runText.contains(QStringLiteral("Florem ipsum dolor sit amet")));
    // The word processor keeps a capital of the match: "Test Document" becomes "Test Paper".
    EXPECT_EQ(bytesOf(sample),
              QByteArray(sampleBefore).replace("document", "paper").replace("Document", "Paper"));
}

TEST_F(ScanWithWordProcessor, Word95HighlightsAndSavesToo) {
    // The WordBasic replace writes the term over each match, so the terms are spelled as the
    // documents spell them.
    writeTerms({QStringLiteral("sadipscing"), QStringLiteral("phrase")});
    const QString gif = pick(kGif);
    const QString crlf = pick(kCrLf);
    const QByteArray crlfBefore = bytesOf(crlf);
    check(Option::ChkWord95);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();

    EXPECT_EQ(list1.lines,
              block(gif, {QStringLiteral("sadipscing")}) + block(crlf, {QStringLiteral("phrase")}));
    EXPECT_EQ(logLines(), list1.lines);
    const QStringList colors = colorsOfRunsWith(documentRuns(gif), QStringLiteral("sadipscing"));
    ASSERT_FALSE(colors.isEmpty());
    EXPECT_EQ(colors, QStringList(colors.size(), QStringLiteral("FF0000")));
    // Plain text has no colours: the file stays as it was, line ends and all.
    EXPECT_EQ(bytesOf(crlf), crlfBefore);
}

TEST_F(ScanWithWordProcessor, AMissingDocumentGivesItsOpenErrorAndTheScanGoesOn) {
    writeTerms({QStringLiteral("Lorem")});
    // This path goes straight to the picker list, since pick would create the file. It stands
    // first, so the block for the second document shows that the scan went on.
    picker.lines.append(folder.filePath(QStringLiteral("gone.docx")));
    const QString tables = pick(kTables);
    scan();
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Error on open of ") +
                                       folder.filePath(QStringLiteral("gone.docx")) +
                                       QStringLiteral(" Using right version of Word?")} +
                               block(tables, {QStringLiteral("Lorem")}));
    // The open error is shown in the list but not written to the log, which holds the block of the
    // readable document alone.
    EXPECT_EQ(logLines(), block(tables, {QStringLiteral("Lorem")}));
}

TEST_F(ScanWithWordProcessor, Word95SkipsDocumentsThatDoNotOpenInsteadOfReplacingAgain) {
    // The replacement contains its own term, so a repeated replace shows in the text: "a cat sat"
    // becomes "a cats sat", and a second pass over it would give "a catss sat".
    writeTerms({QStringLiteral("cat cats")});
    const QString text = folder.filePath(QStringLiteral("a.txt"));
    {
        // The inner block closes the file at its end, so the text is on disk before the scan opens
        // it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a cat sat");
    }
    picker.lines.append(text);
    // Two entries that cannot be read: one gone, one a folder.
    picker.lines.append(folder.filePath(QStringLiteral("gone.docx")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.docx")));
    picker.lines.append(folder.filePath(QStringLiteral("folder.docx")));
    check(Option::ChkWord95);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(bytesOf(text), QByteArray("a cats sat"));
    QStringList expected = block(text, {QStringLiteral("cat")});
    // The first entry is the readable text; mid(1) leaves the two that fail, in picker order.
    for (const QString& failed : picker.lines.mid(1))
        expected.append(QStringLiteral("Error on open of ") + failed +
                        QStringLiteral(" Using right version of Word?"));
    EXPECT_EQ(list1.lines, expected);
}

TEST_F(ScanWithWordProcessor, AReadOnlyDocumentThatCannotBeSavedSaysSo) {
    writeTerms({QStringLiteral("Lorem")});
    const QString tables = pick(kTables);
    // This must follow pick, which makes the copy writable.
    QFile::setPermissions(tables, QFile::ReadOwner);
    const QByteArray before = bytesOf(tables);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    // The block tells of the failed save, with the word processor's reason after the path.
    const QStringList lines = list1.lines;
    // An assertion, because lines[3] is read below. The usual block has five lines, and the save
    // failure makes a sixth between its third and fourth.
    ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
    const QStringList framed = block(tables, {QStringLiteral("Lorem")});
    EXPECT_EQ(lines.mid(0, 3), framed.mid(0, 3));
    const QString saveFailed = QStringLiteral("Save failed for ") + tables + QStringLiteral(": ");
    EXPECT_TRUE(lines[3].startsWith(saveFailed)) << lines[3].toStdString();
    // A longer line than the prefix means that some reason follows the path.
    EXPECT_GT(lines[3].size(), saveFailed.size());
    EXPECT_EQ(lines.mid(4), framed.mid(3));
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(bytesOf(tables), before);
}

TEST_F(ScanWithWordProcessor, ADocumentClosedUnderTheScanAbortsIt) {
    writeTerms({QStringLiteral("Lorem")});
    const QString tables = pick(kTables);
    scan();
    // Word quits; the scan of the current document finds no active document.
    processor.global()->Application()->Quit(0);
    // With an empty picker list the scan turns to the current document, which the first scan left
    // set.
    picker.lines.clear();
    list1.clear();
    scan();
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].text, QStringLiteral("You closed the document"));
    // The list ends after the two opening lines: the scan stops before any term line or closing
    // line. The path shown is still that of the document from the first scan.
    EXPECT_EQ(list1.lines, (QStringList{QStringLiteral("Verbex Processing Begun at  ") + stamp(),
                                        QStringLiteral("Document is ") + tables}));
}

} // namespace
} // namespace scan
