// Scan Modules against the recording Word: the driver's lines, connect steps and error
// modes, and the macro search on both paths (call sequences, pass loop, saving).
#include "scan/scan_modules.h"

#include "scan/macro_search.h"
#include "scan/tests/scan_fixture.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace scan {
namespace {

using platform::Icon;
using platform::fakes::ShownMessage;
using session::Option;
using testing::ScanFixture;

QVariantList int16s(std::initializer_list<int> values) {
    QVariantList out;
    for (int v : values)
        out.append(QVariant::fromValue<int16_t>(static_cast<int16_t>(v)));
    return out;
}
QVariantList int32s(std::initializer_list<int> values) {
    QVariantList out;
    for (int v : values)
        out.append(QVariant::fromValue<int32_t>(v));
    return out;
}

class ScanModules : public ::testing::Test, public ScanFixture {
protected:
    void scan() {
        ScanEnvironment e = env();
        scanModules(e);
    }
    QStringList calls(const QString& member = QString()) const {
        return word.recorder.lines(member);
    }
    QStringList moduleBlock(const QString& document, const QStringList& found = {}) const {
        QStringList lines{QStringLiteral("Verbex for Modules Processing Begun at  ") + stamp(),
                          QStringLiteral("Document is ") + document};
        lines += found;
        lines << QStringLiteral("Verbex for Modules Processing Ended at  ") + stamp() << QString();
        return lines;
    }
    QStringList members(const QString& member) const {
        QStringList out;
        for (const auto& c : word.recorder.calls)
            if (c.member == member)
                out.append(c.object + u'.' + c.member);
        return out;
    }
};

// ---- The driver ---------------------------------------------------------------------------

TEST_F(ScanModules, AnEmptyListWithoutCurrentDocumentAsksForAFileInTheListOnly) {
    writeTerms({QStringLiteral("apple")});
    scan();
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Please pick a file to process")});
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(word.recorder.calls.isEmpty());
}

TEST_F(ScanModules, AnEmptyListScansTheOpenedDocumentThroughTheExistingLink) {
    writeTerms({QStringLiteral("apple")});
    state.CurrentDocument = QStringLiteral("/d/opened.doc");
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({1}));
    word.recorder.answer(QStringLiteral("CodeModule.Name"), {QStringLiteral("Module1")});
    word.recorder.answer(QStringLiteral("Find"), {true, false});
    scan();
    const QStringList expected =
        moduleBlock(QStringLiteral("/d/opened.doc"), {QStringLiteral("Found apple in Module1")});
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(calls(QStringLiteral("GetObject")).isEmpty());
    EXPECT_TRUE(calls(QStringLiteral("Open")).isEmpty());
    EXPECT_EQ(services.pointer.events.first(), QStringLiteral("hourglass"));
    EXPECT_EQ(services.pointer.events.last(), QStringLiteral("normal"));
}

TEST_F(ScanModules, EveryEntryIsConnectedAndFramedInListOrder) {
    writeTerms({QStringLiteral("apple"), QStringLiteral(" indented"), QStringLiteral("pear")});
    picker.lines = {QStringLiteral("/d/one.docm"), QStringLiteral("/d/two.doc")};
    scan();
    const QStringList expected =
        moduleBlock(QStringLiteral("/d/one.docm")) + moduleBlock(QStringLiteral("/d/two.doc"));
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(calls(QStringLiteral("GetObject")),
              (QStringList{QStringLiteral("Automation.GetObject(\"/d/one.docm\") -> Document#1"),
                           QStringLiteral("Automation.GetObject(\"/d/two.doc\") -> Document#3")}));
    EXPECT_EQ(calls(QStringLiteral("Open")).size(), 2);
    EXPECT_EQ(calls(QStringLiteral("Item")).size(), 2);
    // The blank-led line keeps its slot but is never searched: two terms, one pane count each.
    EXPECT_EQ(calls(QStringLiteral("Count")).size(), 2 * 2);
    EXPECT_EQ(state.CurrentDocument, QStringLiteral("/d/two.doc"));
    EXPECT_EQ(state.DocumentCount, 2);
}

TEST_F(ScanModules, Word95ConnectsWithANewWordBasicAndOpensThroughTheObjectModel) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/one.doc")};
    check(Option::ChkWord95);
    // With only Word 95 present the object-model calls fail: that is not an open error.
    word.recorder.failOn(QStringLiteral("Open"));
    word.recorder.failOn(QStringLiteral("Item"));
    scan();
    EXPECT_EQ(list1.lines, moduleBlock(QStringLiteral("/d/one.doc")));
    EXPECT_EQ(calls(QStringLiteral("CreateObject")).size(), 1);
    EXPECT_TRUE(calls(QStringLiteral("FileOpen")).isEmpty());
    EXPECT_TRUE(calls(QStringLiteral("GetObject")).isEmpty());
}

TEST_F(ScanModules, AnEntryThatCannotBeConnectedGetsAnUnloggedLineAndTheNextGoesOn) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/bad.doc"), QStringLiteral("/d/good.doc")};
    word.recorder.failOn(QStringLiteral("GetObject"));
    scan();
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Error on open of /d/bad.doc")} +
                               moduleBlock(QStringLiteral("/d/good.doc")));
    EXPECT_EQ(logLines(), moduleBlock(QStringLiteral("/d/good.doc")));
}

TEST_F(ScanModules, Word97DocumentThatDoesNotOpenIsNotScannedAsThePreviousOne) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/locked.docm"), QStringLiteral("/d/good.docm")};
    word.recorder.failOn(QStringLiteral("Open"));
    scan();
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Error on open of /d/locked.docm")} +
                               moduleBlock(QStringLiteral("/d/good.docm")));
}

TEST_F(ScanModules, AnErrorOnTheWord95PathEndsTheRunWithoutAnEndedLine) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/one.doc"), QStringLiteral("/d/two.doc")};
    check(Option::ChkWord95);
    word.recorder.failOn(QStringLiteral("CountMacros"));
    scan();
    const QStringList begun{QStringLiteral("Verbex for Modules Processing Begun at  ") + stamp(),
                            QStringLiteral("Document is /d/one.doc")};
    EXPECT_EQ(list1.lines, begun);
    EXPECT_EQ(services.messageBox.shown,
              (QList<ShownMessage>{{QStringLiteral("File is not open"), QStringLiteral("Verbex"),
                                    Icon::Exclamation}}));
    EXPECT_EQ(services.pointer.events.last(), QStringLiteral("normal"));
    EXPECT_EQ(calls(QStringLiteral("CreateObject")).size(), 1) << "the second entry is not reached";
}

TEST_F(ScanModules, AMissingTermFileEndsTheRunBeforeAnyDocument) {
    picker.lines = {QStringLiteral("/d/one.doc")};
    scan();
    EXPECT_TRUE(list1.lines.isEmpty());
    EXPECT_TRUE(word.recorder.calls.isEmpty());
    EXPECT_EQ(services.messageBox.shown,
              (QList<ShownMessage>{{QStringLiteral("Error on open of variable file"),
                                    QStringLiteral("Verbex"), Icon::Exclamation}}));
    EXPECT_EQ(services.pointer.events,
              (QStringList{QStringLiteral("hourglass"), QStringLiteral("normal")}));
}

TEST_F(ScanModules, TheFinderListIsNeverScanned) {
    writeTerms({QStringLiteral("apple")});
    finder.lines = {QStringLiteral("/d/found.doc")};
    check(Option::ChkFindFile);
    state.CurrentDocument = QStringLiteral("/d/current.doc");
    scan();
    EXPECT_EQ(list1.lines, moduleBlock(QStringLiteral("/d/current.doc")));
}

TEST_F(ScanModules, TwoRunsInARowAddTheirLinesAfterEachOther) {
    writeTerms({QStringLiteral("apple")});
    picker.lines = {QStringLiteral("/d/one.doc")};
    scan();
    scan();
    const QStringList one = moduleBlock(QStringLiteral("/d/one.doc"));
    EXPECT_EQ(list1.lines, one + one);
    EXPECT_EQ(logLines(), one + one);
}

// ---- Word 95: the macros of the Normal template -------------------------------------------

class Word95Macros : public ScanModules {
protected:
    Word95Macros() {
        check(Option::ChkWord95);
        state.WordLink = word.createWordBasic();
        state.CurrentDocument = QStringLiteral("/d/a.doc");
        word.recorder.calls.clear();
    }
    void search(const QStringList& lines) {
        SearchTerms terms;
        for (const QString& line : lines)
            addTermLine(line, state, terms);
        ScanEnvironment e = env();
        searchMacrosWord95(e, terms, 1);
    }
    void macros(const QStringList& names) {
        word.recorder.answer(QStringLiteral("CountMacros"), int16s({int(names.size())}));
        QVariantList answers;
        for (const QString& n : names)
            answers.append(n);
        word.recorder.answer(QStringLiteral("MacroName"), answers);
    }
    // EditFindFound answers: each entry is the number of hits in one macro.
    void hits(std::initializer_list<int> perMacro) {
        QVariantList answers;
        for (int n : perMacro) {
            for (int i = 0; i < n; ++i)
                answers.append(QVariant::fromValue<int16_t>(-1));
            answers.append(QVariant::fromValue<int16_t>(0));
        }
        word.recorder.answer(QStringLiteral("EditFindFound"), answers);
    }
};

TEST_F(Word95Macros, OneMacroFollowsTheCallSequenceOfTheFindAndReplace) {
    macros({QStringLiteral("Normal.NewMacros.Tidy")});
    hits({2});
    check(Option::chkCase);
    check(Option::ChkWildcards);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    search({QStringLiteral("colour color")});
    const QString b = QStringLiteral("WordBasic#1.");
    const QStringList expected{
        b + QStringLiteral("CountMacros(0s)"),
        b + QStringLiteral("MacroName(1s, 0s)"),
        b + QStringLiteral("StartOfDocument()"),
        b + QStringLiteral("EditFindClearFormatting()"),
        b + QStringLiteral("EditReplaceClearFormatting()"),
        b + QStringLiteral("ToolsMacro(\"Normal.NewMacros.Tidy\", 0s, 1s)"),
        b + QStringLiteral("EditFind(\"colour\", \"\", 0s, 1s, 0s, 1s, 0s, 0s, 0s, 0s, 0s, 0s)"),
        b + QStringLiteral("EditFindFound()"),
        b + QStringLiteral("EditFind()"),
        b + QStringLiteral("EditFindFound()"),
        b + QStringLiteral("EditFind()"),
        b + QStringLiteral("EditFindFound()"),
        b + QStringLiteral("StartOfDocument()"),
        b + QStringLiteral("EditFindClearFormatting()"),
        b + QStringLiteral("EditReplaceClearFormatting()"),
        b + QStringLiteral(
                "EditReplace(\"colour\", \"color\", 0s, 1s, 0s, 1s, 0s, 0s, 0s, 1s, 0s, 0s)"),
        b + QStringLiteral("FileSaveAll(1s)"),
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found colour in /d/a.doc")});
    EXPECT_EQ(state.CurrentMacro, QStringLiteral("Normal.NewMacros.Tidy"));
}

TEST_F(Word95Macros, ATermInThreeMacrosGivesThreeLinesNamingTheDocument) {
    macros({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    hits({1, 5, 0, 1});
    search({QStringLiteral("apple")});
    const QString line = QStringLiteral("Found apple in /d/a.doc");
    EXPECT_EQ(list1.lines, (QStringList{line, line, line}));
    EXPECT_EQ(calls(QStringLiteral("ToolsMacro")).size(), 4);
    EXPECT_TRUE(calls(QStringLiteral("EditReplace")).isEmpty());
}

TEST_F(Word95Macros, NoMacrosMeansNothingSearchedAndNothingSaved) {
    macros({});
    check(Option::ChkSave);
    check(Option::ChkReplace);
    search({QStringLiteral("apple pear")});
    EXPECT_EQ(calls(), QStringList{QStringLiteral("WordBasic#1.CountMacros(0s)")});
    EXPECT_TRUE(list1.lines.isEmpty());
}

TEST_F(Word95Macros, ReplaceOnlyWhereFoundButSaveAfterEveryMacro) {
    macros({QStringLiteral("Hit"), QStringLiteral("Miss")});
    hits({1, 0});
    check(Option::ChkReplace);
    check(Option::ChkSave);
    search({QStringLiteral("apple")});
    // An empty replacement slot is passed as an empty value: the term is removed.
    EXPECT_EQ(calls(QStringLiteral("EditReplace")),
              QStringList{QStringLiteral("WordBasic#1.EditReplace(\"apple\", \"\", 0s, 0s, 0s, 0s, "
                                         "0s, 0s, 0s, 1s, 0s, 0s)")});
    EXPECT_EQ(calls(QStringLiteral("FileSaveAll")).size(), 2);
    EXPECT_EQ(state.MatchCount, 0);
}

TEST_F(Word95Macros, AFailedSaveIsToldBeforeTheScanEnds) {
    macros({QStringLiteral("A")});
    hits({0});
    check(Option::ChkSave);
    word.recorder.failOn(QStringLiteral("FileSaveAll"));
    EXPECT_THROW(search({QStringLiteral("apple")}), word::AutomationError);
    ASSERT_EQ(list1.lines.size(), 1);
    EXPECT_TRUE(list1.lines[0].startsWith(QStringLiteral("Save failed for /d/a.doc: ")));
    EXPECT_EQ(logLines(), list1.lines);
}

// ---- Word 97: the code panes of the Visual Basic editor -----------------------------------

class Word97Panes : public ScanModules {
protected:
    void search(const QStringList& lines) {
        SearchTerms terms;
        for (const QString& line : lines)
            addTermLine(line, state, terms);
        ScanEnvironment e = env();
        searchModulesWord97(e, terms, 1);
    }
    // The arguments of every call of `member`, whichever object took it.
    QStringList argumentsOf(const QString& member) const {
        QStringList out;
        for (const auto& c : word.recorder.calls)
            if (c.member == member) {
                const QString t = c.text();
                out.append(t.mid(t.indexOf(u'(')));
            }
        return out;
    }
    QStringList finds() const { return argumentsOf(QStringLiteral("Find")); }
    QStringList replacedLines() const { return argumentsOf(QStringLiteral("ReplaceLine")); }
};

TEST_F(Word97Panes, NoPaneMeansNothingFoundOrWritten) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({0}));
    check(Option::ChkSave);
    search({QStringLiteral("apple")});
    EXPECT_TRUE(list1.lines.isEmpty());
    EXPECT_TRUE(finds().isEmpty());
    EXPECT_EQ(members(QStringLiteral("Save")), QStringList{QStringLiteral("Documents#1.Save")});
}

TEST_F(Word97Panes, AHitNamesTheModuleAndTheRepeatSearchEndsAtTheMatchLine) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({2}));
    word.recorder.answer(QStringLiteral("CodeModule.CountOfLines"), int32s({12, 30}));
    word.recorder.answer(QStringLiteral("CodeModule.Name"),
                         {QStringLiteral("Module1"), QStringLiteral("ThisDocument")});
    // Pane 1: a hit on line 7 (its end line comes back by reference), then no more.
    // Pane 2: no hit.
    word.recorder.answer(QStringLiteral("Find"), {QVariantList{true, 7, 3, 7, 8}, false, false});
    check(Option::chkWholeWord);
    check(Option::ChkWildcards);
    check(Option::chkCase); // plays no part on this path
    search({QStringLiteral("apple")});
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found apple in Module1")});
    EXPECT_EQ(finds(),
              (QStringList{QStringLiteral("(\"apple\", 1l, 1l, 12l, -1l, true, false, true)"),
                           QStringLiteral("(\"apple\", 1l, 1l, 7l, -1l, false, false, true)"),
                           QStringLiteral("(\"apple\", 1l, 1l, 30l, -1l, true, false, true)")}));
    EXPECT_EQ(state.PassCount, 1);
}

TEST_F(Word97Panes, WithoutReplaceTheLoopStopsAfterSeventyFivePasses) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({1}));
    // Every search finds the term.
    QVariantList always;
    for (int i = 0; i < 200; ++i)
        always.append(true);
    word.recorder.answer(QStringLiteral("Find"), always);
    search({QStringLiteral("apple")});
    EXPECT_EQ(finds().size(), 1 + kMaxPasses);
    EXPECT_EQ(state.PassCount, 0);
    EXPECT_TRUE(calls(QStringLiteral("ReplaceLine")).isEmpty());
}

TEST_F(Word97Panes, EachPassReplacesTheFirstOccurrenceOnEveryLine) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({1}));
    // readPane, then one CountOfLines per replacing pass.
    word.recorder.answer(QStringLiteral("CountOfLines"), int32s({3, 3, 3, 3}));
    word.recorder.answer(QStringLiteral("Name"), {QStringLiteral("Module1")});
    word.recorder.answer(
        QStringLiteral("Lines"),
        {QStringLiteral("x = foo + foo"), QStringLiteral("' none"), QStringLiteral("foo()"),
         // pass 2 sees the first pass's result
         QStringLiteral("x = bar + foo"), QStringLiteral("' none"), QStringLiteral("bar()")});
    word.recorder.answer(QStringLiteral("Find"), {true, true, false});
    check(Option::ChkReplace);
    search({QStringLiteral("foo bar")});
    EXPECT_EQ(replacedLines(), (QStringList{QStringLiteral("(1l, \"x = bar + foo\")"),
                                            QStringLiteral("(3l, \"bar()\")"),
                                            QStringLiteral("(1l, \"x = bar + bar\")")}));
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found foo in Module1")});
}

TEST_F(Word97Panes, AReplacementThatContainsItsTermIsMadeOnce) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({1}));
    word.recorder.answer(QStringLiteral("CountOfLines"), int32s({1, 1, 1, 1, 1}));
    word.recorder.answer(
        QStringLiteral("Lines"),
        {QStringLiteral("Call foo"), QStringLiteral("Call foofoo"), QStringLiteral("Call foofoo")});
    QVariantList always;
    for (int i = 0; i < 200; ++i)
        always.append(true);
    word.recorder.answer(QStringLiteral("Find"), always);
    check(Option::ChkReplace);
    search({QStringLiteral("foo foofoo")});
    EXPECT_EQ(replacedLines(), QStringList{QStringLiteral("(1l, \"Call foofoo\")")});
    EXPECT_LE(finds().size(), 1 + kMaxPasses);
}

TEST_F(Word97Panes, AnEmptyReplacementRemovesTheTerm) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({1}));
    word.recorder.answer(QStringLiteral("CountOfLines"), int32s({1, 1, 1}));
    word.recorder.answer(QStringLiteral("Lines"),
                         {QStringLiteral("a Debug b"), QStringLiteral("a  b")});
    word.recorder.answer(QStringLiteral("Find"), {true, true, false});
    check(Option::ChkReplace);
    search({QStringLiteral("Debug")});
    EXPECT_EQ(replacedLines(), QStringList{QStringLiteral("(1l, \"a  b\")")});
}

TEST_F(Word97Panes, APaneWhoseModuleCannotBeReadIsSkippedNotReportedAsAnother) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({2}));
    word.recorder.answer(QStringLiteral("Name"), {QStringLiteral("Module1")});
    word.recorder.failOn(QStringLiteral("CountOfLines"));
    word.recorder.answer(QStringLiteral("Find"), {true, false});
    search({QStringLiteral("apple")});
    // Pane 1 fails; pane 2 is Module1 and holds the term.
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found apple in Module1")});
    EXPECT_EQ(finds().size(), 2);
}

TEST_F(Word97Panes, SaveIsOncePerTermAndAFailureGetsALine) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({2}));
    check(Option::ChkSave);
    state.CurrentDocument = QStringLiteral("/d/ro.docm");
    word.recorder.failOn(QStringLiteral("Documents.Save"));
    search({QStringLiteral("apple")});
    EXPECT_EQ(calls(QStringLiteral("Save")), QStringList{QStringLiteral("Documents#1.Save(true)")});
    ASSERT_EQ(list1.lines.size(), 1);
    EXPECT_TRUE(list1.lines[0].startsWith(QStringLiteral("Save failed for /d/ro.docm: ")));
}

TEST_F(Word97Panes, FailingFindsCountAsNotFound) {
    word.recorder.answer(QStringLiteral("CodePanes.Count"), int32s({3}));
    word.recorder.failOn(QStringLiteral("Find"), -1);
    search({QStringLiteral("apple")});
    EXPECT_TRUE(list1.lines.isEmpty());
    EXPECT_EQ(finds().size(), 3);
}

} // namespace
} // namespace scan
