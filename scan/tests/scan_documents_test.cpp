// The Scan Documents driver against the recording Word: lines, order, open steps, failures.
#include "scan/scan_documents.h"

#include "scan/tests/scan_fixture.h"
#include "testsupport/case_name.h"

#include <gtest/gtest.h>

namespace scan {
namespace {

using platform::Icon;
using platform::fakes::ShownMessage;
using session::Option;
using testing::ScanFixture;

class ScanDocuments : public ::testing::Test, public ScanFixture {
protected:
    void scan() {
        ScanEnvironment e = env();
        scanDocuments(e);
    }
    QStringList calls(const QString& member = QString()) const {
        return word.recorder.lines(member);
    }
    // A document's block with the save failure's line before its end line.
    static QStringList withSaveFailure(QStringList block, const QString& line) {
        block.insert(block.size() - 2, line);
        return block;
    }
};

TEST_F(ScanDocuments, TwoDocumentsGiveTwoBlocksInListAndLog) {
    writeTerms({QStringLiteral("apple"), QString(), QStringLiteral("pear")});
    picker.lines = {QStringLiteral("/d/one.docx"), QStringLiteral("/d/two.docx")};
    // apple is found in the first document only, pear in both.
    word.recorder.answer(QStringLiteral("Found"), {true, true, false, true});
    check(Option::ChkSave);
    scan();

    const QStringList expected =
        block(QStringLiteral("/d/one.docx"), {QStringLiteral("apple"), QStringLiteral("pear")}) +
        block(QStringLiteral("/d/two.docx"), {QStringLiteral("pear")});
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(repaints, expected.size());
    EXPECT_EQ(calls(QStringLiteral("GetObject")),
              (QStringList{QStringLiteral("Automation.GetObject(\"/d/one.docx\") -> Document#1"),
                           QStringLiteral("Automation.GetObject(\"/d/two.docx\") -> Document#3")}));
    EXPECT_EQ(
        calls(QStringLiteral("Open")),
        (QStringList{QStringLiteral("Documents#1.Open(FileName:=\"/d/one.docx\") -> Document#2"),
                     QStringLiteral("Documents#3.Open(FileName:=\"/d/two.docx\") -> Document#4")}));
    EXPECT_EQ(calls(QStringLiteral("Item")).size(), 2);
    EXPECT_EQ(calls(QStringLiteral("Save")), (QStringList{QStringLiteral("Document#2.Save()"),
                                                          QStringLiteral("Document#4.Save()")}));
    EXPECT_EQ(state.CurrentDocument, QStringLiteral("/d/two.docx"));
    EXPECT_EQ(state.DocumentCount, 2);
    EXPECT_TRUE(state.WordDocument);
    EXPECT_EQ(services.pointer.events,
              (QStringList{QStringLiteral("hourglass"), QStringLiteral("normal")}));
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

TEST_F(ScanDocuments, Word95CreatesTheLinkTwiceAndOpensTheFile) {
    writeTerms({QStringLiteral("apple")});
    check(Option::ChkWord95);
    check(Option::ChkSave);
    picker.lines = {QStringLiteral("/d/one.doc")};
    word.recorder.answer(QStringLiteral("EditFindFound"), {QVariant::fromValue<int16_t>(-1)});
    scan();
    const QStringList all = calls();
    ASSERT_GE(all.size(), 4);
    EXPECT_EQ(all.mid(0, 3),
              (QStringList{QStringLiteral("Automation.CreateObject(\"Word.Basic\") -> WordBasic#1"),
                           QStringLiteral("Automation.CreateObject(\"Word.Basic\") -> WordBasic#2"),
                           QStringLiteral("WordBasic#2.FileOpen(\"/d/one.doc\", 0s)")}));
    EXPECT_EQ(all.last(), QStringLiteral("WordBasic#2.FileSave()"));
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/one.doc"), {QStringLiteral("apple")}));
}

TEST_F(ScanDocuments, ADocumentThatCannotBeBoundIsSkippedWithAListLineOnly) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/gone.docx"), QStringLiteral("/d/two.docx")};
    word.recorder.failOn(QStringLiteral("GetObject"));
    state.WordLink = word.createWordBasic(); // an earlier link is released
    scan();
    const QString error =
        QStringLiteral("Error on open of /d/gone.docx Using right version of Word?");
    EXPECT_EQ(list1.lines, QStringList{error} + block(QStringLiteral("/d/two.docx")));
    EXPECT_EQ(logLines(), block(QStringLiteral("/d/two.docx")));
    EXPECT_EQ(calls(QStringLiteral("Open")).size(), 1);
    EXPECT_EQ(state.SkipDocument, 0);
}

TEST_F(ScanDocuments, Word95ThatCannotStartSkipsEveryDocument) {
    writeTerms({QStringLiteral("apple")});
    check(Option::ChkWord95);
    word.recorder.noWord = true;
    picker.lines = {QStringLiteral("/d/a.doc"), QStringLiteral("/d/b.doc")};
    scan();
    EXPECT_EQ(
        list1.lines,
        (QStringList{QStringLiteral("Error on open of /d/a.doc Using right version of Word?"),
                     QStringLiteral("Error on open of /d/b.doc Using right version of Word?")}));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_FALSE(state.WordLink.isSet());
    EXPECT_EQ(state.CurrentDocument, QStringLiteral("/d/b.doc"));
}

// A document that did not open leaves the one before it active: nothing of the scan may reach
// that one. The document gets the open error and is skipped.
struct FailedOpen {
    bool word95;
    const char* failingCall;
};

std::string pathName(bool word95) {
    return word95 ? "Word95" : "Word97";
}

// The path and the call that fails: Word97_Documents_Open.
std::string nameOf(const FailedOpen& c) {
    return pathName(c.word95) + '_' + testsupport::caseName(c.failingCall);
}

void PrintTo(const FailedOpen& c, std::ostream* os) {
    *os << (c.word95 ? "Word 95 path, " : "Word 97 path, ") << c.failingCall << " fails";
}

class DocumentThatDoesNotOpen : public ScanDocuments,
                                public ::testing::WithParamInterface<FailedOpen> {};

TEST_P(DocumentThatDoesNotOpen, IsSkippedWithTheOpenError) {
    writeTerms({QStringLiteral("cat cats")});
    check(Option::ChkWord95, GetParam().word95);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    picker.lines = {QStringLiteral("/d/a.doc"), QStringLiteral("/d/bad.doc")};
    word.recorder.answer(QStringLiteral("EditFindFound"), {QVariant::fromValue<int16_t>(-1)});
    word.recorder.answer(QStringLiteral("Found"), {true});
    word.recorder.failOn(QString::fromLatin1(GetParam().failingCall), 1, 1);
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/a.doc"), {QStringLiteral("cat")}) +
                               QStringList{QStringLiteral(
                                   "Error on open of /d/bad.doc Using right version of Word?")});
    EXPECT_EQ(logLines(), block(QStringLiteral("/d/a.doc"), {QStringLiteral("cat")}));
    // One replace and one save, both for the first document.
    const QString replaces =
        GetParam().word95 ? QStringLiteral("EditReplace") : QStringLiteral("Execute");
    const QStringList replaceCalls = calls(replaces).filter(QStringLiteral("\"cats\""));
    EXPECT_EQ(replaceCalls.size(), 1) << replaceCalls.join(u'\n').toStdString();
    EXPECT_EQ(calls(GetParam().word95 ? QStringLiteral("FileSave") : QStringLiteral("Save")).size(),
              1);
    EXPECT_EQ(state.SkipDocument, 0);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DocumentThatDoesNotOpen,
                         ::testing::Values(FailedOpen{true, "FileOpen"},
                                           FailedOpen{false, "Documents.Open"}),
                         [](const auto& info) { return nameOf(info.param); });

TEST_F(ScanDocuments, AFailedItemAfterAnOpenIsNotNoticed) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/a.docx")};
    word.recorder.failOn(QStringLiteral("Documents.Item"));
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/a.docx")));
}

TEST_F(ScanDocuments, AnEmptyListWithoutCurrentDocumentAsksForAFile) {
    writeTerms({QStringLiteral("apple")});
    scan();
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Please pick a file to process")});
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(ScanDocuments, AnEmptyListScansTheCurrentDocumentWithoutOpeningIt) {
    writeTerms({QStringLiteral("apple")});
    word.bindToFile(QStringLiteral("/d/open.docx"));
    word.recorder.calls.clear();
    state.CurrentDocument = QStringLiteral("/d/open.docx");
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/open.docx")));
    EXPECT_TRUE(calls(QStringLiteral("GetObject")).isEmpty());
    EXPECT_TRUE(calls(QStringLiteral("Open")).isEmpty());
    EXPECT_FALSE(calls(QStringLiteral("Execute")).isEmpty());
}

TEST_F(ScanDocuments, FindFileResultsChooseTheFinderListEvenWhenEmpty) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/picked.docx")};
    state.CurrentDocument = QStringLiteral("/d/current.docx");
    word.bindToFile(state.CurrentDocument);
    check(Option::ChkFindFile);
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/current.docx")));

    list1.clear();
    finder.lines = {QStringLiteral("/d/found.docx")};
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/found.docx")));
}

TEST_F(ScanDocuments, AListThatCannotBeReachedCountsAsEmpty) {
    writeTerms({QStringLiteral("apple")});
    check(Option::ChkFindFile);
    ScanEnvironment e = env();
    e.finderList = nullptr;
    scanDocuments(e);
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Please pick a file to process")});
}

TEST_F(ScanDocuments, ALaterScanWithAnEmptyListWorksOnTheLastDocument) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/a.docx"), QStringLiteral("/d/b.docx")};
    scan();
    picker.lines.clear();
    list1.clear();
    word.recorder.calls.clear();
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/b.docx")));
    EXPECT_TRUE(calls(QStringLiteral("GetObject")).isEmpty());
}

TEST_F(ScanDocuments, Word95WithAnEmptyListSkipsAFailingTermAndGoesOn) {
    writeTerms({QStringLiteral("apple"), QStringLiteral("pear")});
    check(Option::ChkWord95);
    state.CurrentDocument = QStringLiteral("/d/open.doc");
    state.WordLink = word.createWordBasic();
    word.recorder.failOn(QStringLiteral("EditFind")); // apple's first find
    word.recorder.answer(QStringLiteral("EditFindFound"), {QVariant::fromValue<int16_t>(-1)});
    scan();
    // apple stops at its failing find; pear is searched in full and found.
    EXPECT_EQ(calls(QStringLiteral("StartOfDocument")).size(), 3);
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/open.doc"), {QStringLiteral("pear")}));
}

TEST_F(ScanDocuments, Word95WithNoLinkAtAllStillWritesTheBlock) {
    writeTerms({QStringLiteral("apple")});
    check(Option::ChkWord95);
    check(Option::ChkSave);
    state.CurrentDocument = QStringLiteral("/d/open.doc");
    scan();
    // Nothing could be saved, and the block says so.
    EXPECT_EQ(list1.lines, withSaveFailure(block(QStringLiteral("/d/open.doc")),
                                           QStringLiteral("Save failed for /d/open.doc: Object "
                                                          "variable not set")));
}

TEST_F(ScanDocuments, AWord97FailureAbortsTheWholeScan) {
    writeTerms({QStringLiteral("apple"), QStringLiteral("pear")});
    picker.lines = {QStringLiteral("/d/a.docx"), QStringLiteral("/d/b.docx")};
    word.recorder.answer(QStringLiteral("Found"), {true});
    // Find#1 to Find#3 belong to the first term; Find#4 is the second term's.
    word.recorder.failOn(QStringLiteral("Find#4.setText"));
    scan();
    const QStringList expected{QStringLiteral("Verbex Processing Begun at  ") + stamp(),
                               QStringLiteral("Document is /d/a.docx"),
                               QStringLiteral("Found apple in /d/a.docx")};
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(services.messageBox.shown,
              (QList<ShownMessage>{{QStringLiteral("You closed the document"),
                                    QStringLiteral("Verbex"), Icon::Exclamation}}));
    EXPECT_EQ(state.SkipDocument, 1);
    EXPECT_FALSE(state.WordLink.isSet());
    EXPECT_FALSE(state.WordDocument);
    EXPECT_TRUE(calls(QStringLiteral("GetObject")).size() == 1)
        << "the second document is not touched";
    EXPECT_FALSE(services.pointer.busy);
    EXPECT_EQ(state.CurrentDocument, QStringLiteral("/d/a.docx"));
}

TEST_F(ScanDocuments, AMissingTermFileEndsTheScanBeforeAnyDocument) {
    picker.lines = {QStringLiteral("/d/a.docx")};
    scan();
    EXPECT_EQ(services.messageBox.shown,
              (QList<ShownMessage>{{QStringLiteral("Error on open of variable file"),
                                    QStringLiteral("Verbex"), Icon::Exclamation}}));
    EXPECT_TRUE(list1.lines.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_FALSE(services.pointer.busy);
    EXPECT_TRUE(state.CurrentDocument.isEmpty());
}

TEST_F(ScanDocuments, ATermFileWithoutTermsStillFramesEachDocument) {
    writeTerms({QString(), QString()});
    picker.lines = {QStringLiteral("/d/a.docx")};
    scan();
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/a.docx")));
    EXPECT_TRUE(calls(QStringLiteral("Execute")).isEmpty());
}

TEST_F(ScanDocuments, EmptyTermsAreSkipped) {
    writeTerms({QStringLiteral(" apple"), QStringLiteral("   ")});
    picker.lines = {QStringLiteral("/d/a.docx")};
    scan();
    EXPECT_TRUE(calls(QStringLiteral("Content")).isEmpty());
}

TEST_F(ScanDocuments, MoreThanAThousandTermsAreCutWithOneNotice) {
    QStringList lines;
    for (int i = 1; i <= 1002; ++i)
        lines << QStringLiteral("t%1").arg(i);
    writeTerms(lines);
    picker.lines = {QStringLiteral("/d/a.docx"), QStringLiteral("/d/b.docx")};
    scan();
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].title, QStringLiteral("Verbex"));
    EXPECT_EQ(services.messageBox.shown[0].icon, Icon::Information);
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("1000")));
    EXPECT_EQ(calls(QStringLiteral("Content")).size(), 2000);
    EXPECT_FALSE(calls(QStringLiteral("setText")).filter(QStringLiteral("(\"t1000\")")).isEmpty());
    EXPECT_TRUE(calls(QStringLiteral("setText")).filter(QStringLiteral("(\"t1001\")")).isEmpty());
    EXPECT_EQ(list1.lines.size(), 8);
}

class FailingSave : public ScanDocuments, public ::testing::WithParamInterface<bool> {};

TEST_P(FailingSave, GetsALineInTheBlockAndTheScanGoesOn) {
    const bool word95 = GetParam();
    writeTerms({QStringLiteral("apple")});
    check(Option::ChkWord95, word95);
    check(Option::ChkSave);
    picker.lines = {QStringLiteral("/d/a.doc"), QStringLiteral("/d/b.doc")};
    word.recorder.failOn(word95 ? QStringLiteral("FileSave") : QStringLiteral("Document.Save"));
    scan();
    // The recording Word's failure text is "<object>.<member> failed".
    const QString reason = word95 ? QStringLiteral("WordBasic#2.FileSave failed")
                                  : QStringLiteral("Document#2.Save failed");
    const QStringList expected =
        withSaveFailure(block(QStringLiteral("/d/a.doc")),
                        QStringLiteral("Save failed for /d/a.doc: ") + reason) +
        block(QStringLiteral("/d/b.doc"));
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(calls(word95 ? QStringLiteral("FileSave") : QStringLiteral("Save")).size(), 2);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

TEST_F(ScanDocuments, RunningOutOfMemoryEndsThatDocumentAloneUnsaved) {
    writeTerms({QStringLiteral("apple"), QStringLiteral("pear")});
    picker.lines = {QStringLiteral("/d/huge.docx"), QStringLiteral("/d/two.docx")};
    // The first document's first find cannot get the memory it needs.
    word.recorder.failOn(QStringLiteral("Find.Execute"), 1, [] { throw std::bad_alloc(); });
    word.recorder.answer(QStringLiteral("Found"), {true, true});
    check(Option::ChkSave);
    scan();

    const QString huge = QStringLiteral("/d/huge.docx");
    const QStringList expected =
        QStringList{QStringLiteral("Verbex Processing Begun at  ") + stamp(),
                    QStringLiteral("Document is ") + huge,
                    QStringLiteral("Not enough memory to process ") + huge +
                        QStringLiteral("; it was not saved and its file is untouched."),
                    QStringLiteral("Processing Ended at  ") + stamp(), QString()} +
        block(QStringLiteral("/d/two.docx"), {QStringLiteral("apple"), QStringLiteral("pear")});
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    // Only the second document is saved; no abort.
    EXPECT_EQ(calls(QStringLiteral("Save")).size(), 1);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}
// The parameter is whether the Word 95 path is taken.
INSTANTIATE_TEST_SUITE_P(BothPaths, FailingSave, ::testing::Bool(),
                         [](const auto& info) { return pathName(info.param); });

} // namespace
} // namespace scan

namespace scan {
namespace {

// The recording Word that also keeps the prefetch hints it is given, and how many calls had
// been made by then.
class PrefetchingWord : public word::fake::RecordingWord {
public:
    void prefetch(const QStringList& paths) override {
        hints.append(paths);
        callsBefore.append(recorder.calls.size());
    }
    QList<QStringList> hints;
    QList<qsizetype> callsBefore;
};

class ScanPrefetch : public ::testing::Test, public testing::ScanFixture {
protected:
    void SetUp() override { automation = &prefetching; }
    PrefetchingWord prefetching;
};

TEST_F(ScanPrefetch, TheListToScanIsHintedOnceBeforeTheFirstDocument) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/one.docx"), QStringLiteral("/d/two.docx")};
    finder.lines = {QStringLiteral("/f/other.docx")};
    ScanEnvironment e = env();
    scanDocuments(e);
    ASSERT_EQ(prefetching.hints.size(), 1);
    EXPECT_EQ(prefetching.hints.first(), picker.lines);
    EXPECT_EQ(prefetching.callsBefore.first(), 0);

    check(session::Option::ChkFindFile);
    ScanEnvironment again = env();
    scanDocuments(again);
    ASSERT_EQ(prefetching.hints.size(), 2);
    EXPECT_EQ(prefetching.hints.last(), finder.lines) << "the finder's list is the one scanned";
}

} // namespace
} // namespace scan

namespace scan {
namespace {

// The recording Word whose saves go on behind while the scan goes on: each save's outcome is
// handed out unready, and becomes ready (with the failure given for it, if any) only when the
// next save is made, or at once for the last document's save.
class BehindWord : public word::fake::RecordingWord {
public:
    void setSavesBehind(bool behind) override { hints.append(behind); }
    std::shared_ptr<word::SaveOutcome> takeSaveOutcome() override {
        if (!hints.value(hints.size() - 1, false))
            return nullptr; // saves behind were not asked for
        ++saves;
        if (onSave)
            onSave(saves);
        if (pending) {
            pending->finish(failures.value(saves - 1));
            pending.reset();
        }
        auto outcome = std::make_shared<word::SaveOutcome>();
        if (saves == lastSave)
            outcome->finish(failures.value(saves));
        else
            pending = outcome;
        return outcome;
    }

    QList<bool> hints;
    int saves = 0;
    int lastSave = 0;
    QHash<int, QString> failures; // by save number, from 1
    std::function<void(int)> onSave;
    std::shared_ptr<word::SaveOutcome> pending;
};

class SavesBehind : public ::testing::TestWithParam<bool>, public testing::ScanFixture {
protected:
    void SetUp() override { automation = &behind; }
    BehindWord behind;
};

TEST_P(SavesBehind, LinesWaitForTheSaveBeforeThemAndReadAsIfItHadFinished) {
    const bool word95 = GetParam();
    writeTerms({QStringLiteral("apple")});
    check(session::Option::ChkWord95, word95);
    check(session::Option::ChkSave);
    picker.lines = {QStringLiteral("/d/a.docx"), QStringLiteral("/d/b.docx"),
                    QStringLiteral("/d/c.docx")};
    behind.recorder.answer(QStringLiteral("Found"), {true, false, true});
    const auto found95 = [](int16_t value) { return QVariant::fromValue<int16_t>(value); };
    // Word 95 counts a found term's occurrences until the find fails.
    behind.recorder.answer(QStringLiteral("EditFindFound"),
                           {found95(-1), found95(0), found95(0), found95(-1), found95(0)});
    behind.lastSave = 3;
    behind.failures[2] = QStringLiteral("Word cannot save /d/b.docx. The disk is full.");
    QStringList shownAtSecondSave;
    behind.onSave = [&](int save) {
        if (save == 2)
            shownAtSecondSave = list1.lines;
    };
    ScanEnvironment e = env();
    scanDocuments(e);

    const QString a = QStringLiteral("/d/a.docx");
    // While the first save was still being written, its document's end line and everything
    // after it waited.
    EXPECT_EQ(
        shownAtSecondSave,
        (QStringList{QStringLiteral("Verbex Processing Begun at  ") + stamp(),
                     QStringLiteral("Document is ") + a, QStringLiteral("Found apple in ") + a}));
    QStringList failedB = block(QStringLiteral("/d/b.docx"));
    failedB.insert(failedB.size() - 2, QStringLiteral("Save failed for /d/b.docx: Word cannot "
                                                      "save /d/b.docx. The disk is full."));
    const QStringList expected = block(a, {QStringLiteral("apple")}) + failedB +
                                 block(QStringLiteral("/d/c.docx"), {QStringLiteral("apple")});
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(state.MessageLine, QString()) << "the last line let through is the last line";
    EXPECT_EQ(behind.hints, (QList<bool>{true, false})) << "saves behind for this scan only";
}

TEST_P(SavesBehind, AreNotAskedForWithoutSaveOrForOneDocument) {
    writeTerms({QStringLiteral("apple")});
    check(session::Option::ChkWord95, GetParam());
    picker.lines = {QStringLiteral("/d/a.docx"), QStringLiteral("/d/b.docx")};
    ScanEnvironment e = env();
    scanDocuments(e);
    check(session::Option::ChkSave);
    picker.lines = {QStringLiteral("/d/a.docx")};
    ScanEnvironment again = env();
    scanDocuments(again);
    EXPECT_TRUE(behind.hints.isEmpty());
    EXPECT_EQ(list1.lines, block(QStringLiteral("/d/a.docx")) + block(QStringLiteral("/d/b.docx")) +
                               block(QStringLiteral("/d/a.docx")));
}

// The parameter is whether the Word 95 path is taken.
INSTANTIATE_TEST_SUITE_P(BothPaths, SavesBehind, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Word95" : "Word97"; });

} // namespace
} // namespace scan
