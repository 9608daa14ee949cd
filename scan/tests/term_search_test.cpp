// Call sequences of the term search on both paths, against the recording Word.
#include "scan/term_search.h"

#include "scan/tests/scan_fixture.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace scan {
namespace {

using session::Option;
using testing::ScanFixture;

// Builds the argument text of EditFind and EditReplace: two strings, one fixed zero and nine flags
// make twelve. The three texts are filled in by one arg call, so a percent sign in a term is not
// taken for a placeholder.
QString twelve(const QString& find, const QString& replacement, const QString& flags) {
    return QStringLiteral("(\"%1\", \"%2\", 0s, %3)").arg(find, replacement, flags);
}

class Word95Search : public ::testing::Test, public ScanFixture {
protected:
    // Creating the link may leave calls in the recorder, so it is emptied afterwards. The tests
    // can then compare the full list of calls with what the search itself does.
    Word95Search() {
        check(Option::ChkWord95);
        state.WordLink = word.createWordBasic();
        word.recorder.calls.clear();
    }
    // The term goes through addTermLine, so "apple pear" reaches the search split as it would from
    // a term file. Index 1 is the first slot.
    void search(const QStringList& lines, int index = 1,
                Word95Failures onFailure = Word95Failures::SkipStep) {
        SearchTerms terms;
        for (const QString& line : lines)
            addTermLine(line, state, terms);
        ScanEnvironment e = env();
        searchTermWord95(e, terms, index, onFailure);
    }
    QStringList calls() const { return word.recorder.lines(); }
    static QString call(const QString& member, const QString& args = QStringLiteral("()")) {
        return QStringLiteral("WordBasic#1.") + member + args;
    }
    // The search makes these three calls twice: before it counts and again before the replace
    // step, even when no replace follows.
    QStringList startAndClear() const {
        return {call(QStringLiteral("StartOfDocument")),
                call(QStringLiteral("EditFindClearFormatting")),
                call(QStringLiteral("EditReplaceClearFormatting"))};
    }
    // Queues the answers of the found test: 3 gives -1, -1, -1, 0. In automation -1 is true, and
    // the closing 0 ends the count.
    void answerFinds(int trues) {
        QVariantList answers;
        for (int i = 0; i < trues; ++i)
            answers.append(QVariant::fromValue<int16_t>(-1));
        answers.append(QVariant::fromValue<int16_t>(0));
        word.recorder.answer(QStringLiteral("EditFindFound"), answers);
    }
};

TEST_F(Word95Search, CountsEveryOccurrenceAndWritesOneLine) {
    state.CurrentDocument = QStringLiteral("/docs/a.doc");
    answerFinds(3);
    search({QStringLiteral("apple")});

    QStringList expected = startAndClear();
    // The first find carries all twelve arguments; the repeated ones carry none and go on with the
    // same search. Three matches therefore make four finds and four found tests, the last of which
    // answers 0.
    expected << call(QStringLiteral("EditFind"),
                     twelve(QStringLiteral("apple"), QString(),
                            QStringLiteral("0s, 0s, 0s, 0s, 0s, 0s, 0s, 0s, 0s")));
    for (int i = 0; i < 3; ++i)
        expected << call(QStringLiteral("EditFindFound")) << call(QStringLiteral("EditFind"));
    expected << call(QStringLiteral("EditFindFound"));
    expected << startAndClear();
    EXPECT_EQ(calls(), expected);
    // Three matches still give one line, since the line tells that the term was found and not how
    // often.
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found apple in /docs/a.doc")});
    EXPECT_EQ(logLines(), list1.lines);
    // The counter is back at zero after the term, so the next term does not start with these three
    // matches.
    EXPECT_EQ(state.MatchCount, 0);
}

// The first four flags are match case, whole word, wildcards and sounds like. Two boxes are ticked
// per pass, so a swapped position would show.
TEST_F(Word95Search, MatchOptionsGoToTheirPositions) {
    check(Option::chkCase);
    check(Option::ChkWildcards);
    check(Option::ChkAllVariations); // not used on this path
    search({QStringLiteral("a?c")});
    // value(0) gives an empty string when no find was recorded, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditFind")).value(0),
              call(QStringLiteral("EditFind"),
                   twelve(QStringLiteral("a?c"), QString(),
                          QStringLiteral("1s, 0s, 1s, 0s, 0s, 0s, 0s, 0s, 0s"))));

    word.recorder.calls.clear();
    // Resetting the options also unticks the Word 95 box, which is why it is ticked again.
    options = {};
    check(Option::ChkWord95);
    check(Option::chkWholeWord);
    check(Option::chkSoundsLike);
    search({QStringLiteral("a?c")});
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditFind")).value(0),
              call(QStringLiteral("EditFind"),
                   twelve(QStringLiteral("a?c"), QString(),
                          QStringLiteral("0s, 1s, 0s, 1s, 0s, 0s, 0s, 0s, 0s"))));
}

struct Word95ReplaceCase {
    const char* name;
    Option box;
    const char* line;
    QStringList tail; // calls after the second start-and-clear
};

// Word95Search is already a test class, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class Word95Replace : public Word95Search,
                      public ::testing::WithParamInterface<Word95ReplaceCase> {};

TEST_P(Word95Replace, FollowsTheCountWithOneReplaceAll) {
    const Word95ReplaceCase& c = GetParam();
    check(c.box);
    search({QString::fromUtf8(c.line)}); // no occurrence: the replace calls are still made
    EXPECT_TRUE(list1.lines.isEmpty());
    const QStringList all = calls();
    // Takes as many calls from the end as the case lists, so a further call after the replace
    // would shift the window and fail the test.
    const QStringList tail = all.mid(all.size() - c.tail.size());
    QStringList expected;
    for (const QString& t : c.tail)
        expected << QStringLiteral("WordBasic#1.") + t;
    EXPECT_EQ(tail, expected);
    // The three calls just before the tail must be the second start-and-clear. For the red case,
    // with a tail of two, these are the fifth to third calls from the end.
    EXPECT_EQ(all.mid(all.size() - c.tail.size() - 3, 3), startAndClear());
    // The two colour cases replace with the format flag set. It must be 0 again afterwards, or the
    // next term would search with it.
    EXPECT_EQ(state.FindArgs.Format, 0);
}

// The seventh flag, replace all, is set in all four cases, and the eighth, format, just in the two
// that set a colour. The colour cases write the term over itself, so the text stays while the
// colour changes. A replace without replacement text passes an empty string.
INSTANTIATE_TEST_SUITE_P(
    Options, Word95Replace,
    ::testing::Values(
        Word95ReplaceCase{"red",
                          Option::ChkMakeBold,
                          "apple",
                          {QStringLiteral("EditReplaceFont(Color:=6s)"),
                           QStringLiteral("EditReplace") +
                               twelve(QStringLiteral("apple"), QStringLiteral("apple"),
                                      QStringLiteral("0s, 0s, 0s, 0s, 0s, 0s, 1s, 1s, 0s"))}},
        Word95ReplaceCase{"black",
                          Option::ChkClearRed,
                          "apple",
                          {QStringLiteral("EditReplaceFont(Color:=1s)"),
                           QStringLiteral("EditReplace") +
                               twelve(QStringLiteral("apple"), QStringLiteral("apple"),
                                      QStringLiteral("0s, 0s, 0s, 0s, 0s, 0s, 1s, 1s, 0s"))}},
        Word95ReplaceCase{"replacement",
                          Option::ChkReplace,
                          "apple pear",
                          {QStringLiteral("EditReplace") +
                           twelve(QStringLiteral("apple"), QStringLiteral("pear"),
                                  QStringLiteral("0s, 0s, 0s, 0s, 0s, 0s, 1s, 0s, 0s"))}},
        Word95ReplaceCase{"noReplacementText",
                          Option::ChkReplace,
                          "apple",
                          {QStringLiteral("EditReplace") +
                           twelve(QStringLiteral("apple"), QString(),
                                  QStringLiteral("0s, 0s, 0s, 0s, 0s, 0s, 1s, 0s, 0s"))}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Word95Search, NoOptionMakesNoReplaceCall) {
    // The line has a replacement, but without a ticked box it is not used. The lookup by name
    // matches the whole member name: EditReplaceClearFormatting was called and is not counted as
    // EditReplace.
    search({QStringLiteral("apple pear")});
    EXPECT_EQ(calls().last(), call(QStringLiteral("EditReplaceClearFormatting")));
    EXPECT_TRUE(word.recorder.lines(QStringLiteral("EditReplace")).isEmpty());
}

// A count of zero means not found. A wrapped counter would therefore write no line for a term with
// 65536 matches; one held at its top value still writes one.
TEST_F(Word95Search, TheCounterStopsAt32767) {
    // 65536 finds would bring a wrapping 16-bit counter back to zero.
    answerFinds(65536);
    search({QStringLiteral("a")});
    EXPECT_EQ(list1.lines.size(), 1);
}

TEST_F(Word95Search, AFailingFoundTestEndsTheCountWhenStepsAreSkipped) {
    check(Option::ChkMakeBold);
    answerFinds(2);
    // The found test fails although true answers are queued. It must not be asked again, because a
    // skipped failure that left the loop running could repeat without end.
    word.recorder.failOn(QStringLiteral("EditFindFound"), -1);
    search({QStringLiteral("apple")});
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditFindFound")).size(), 1);
    EXPECT_TRUE(list1.lines.isEmpty());
    // The search goes on past the failure to its replace.
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditReplace")).size(), 1);
}

TEST_F(Word95Search, ASkippedFailureLetsTheNextStepsRun) {
    check(Option::ChkMakeBold);
    answerFinds(1);
    word.recorder.failOn(QStringLiteral("EditFind"));        // the first find
    // With the colour step skipped, the replace is still made once. Each skipped failure costs its
    // own step and not the rest of the term.
    word.recorder.failOn(QStringLiteral("EditReplaceFont")); // the colour
    search({QStringLiteral("apple")});
    // A find that failed found nothing, whatever EditFindFound would answer.
    EXPECT_TRUE(word.recorder.lines(QStringLiteral("EditFindFound")).isEmpty());
    EXPECT_TRUE(list1.lines.isEmpty());
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditReplace")).size(), 1);
}

TEST_F(Word95Search, ARepeatedFindThatFailsEndsTheCount) {
    // Word keeps answering true for the last find that worked; the repeated finds fail.
    answerFinds(100000);
    // The first find works and the later ones fail. The first found test counts one match, then
    // the failed repeat ends the loop, long before the 100000 queued answers run out.
    word.recorder.failOn(QStringLiteral("EditFind"), -1, 1);
    check(Option::ChkMakeBold);
    search({QStringLiteral("apple")});
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditFindFound")).size(), 1);
    // The match counted before the failure is still reported. The path is empty because this test
    // sets no current document.
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found apple in ")});
    EXPECT_EQ(word.recorder.lines(QStringLiteral("EditReplace")).size(), 1);
}

TEST_F(Word95Search, AFailureEndsTheTermWhenThereWasNoOpenStep) {
    check(Option::ChkMakeBold);
    answerFinds(1);
    word.recorder.failOn(QStringLiteral("EditReplaceFont"));
    search({QStringLiteral("apple")}, 1, Word95Failures::EndTerm);
    // The recorder notes a call before it fails, so the failing call is the last one. No
    // EditReplace follows, unlike with SkipStep.
    EXPECT_EQ(calls().last(),
              call(QStringLiteral("EditReplaceFont"), QStringLiteral("(Color:=6s)")));
    EXPECT_EQ(list1.lines.size(), 1); // written before the failure

    // The second half fails at the very first call, before anything is counted. One call is
    // recorded and no line is written.
    word.recorder.calls.clear();
    list1.clear();
    word.recorder.failOn(QStringLiteral("StartOfDocument"));
    search({QStringLiteral("apple")}, 1, Word95Failures::EndTerm);
    EXPECT_EQ(calls(), QStringList{call(QStringLiteral("StartOfDocument"))});
    EXPECT_TRUE(list1.lines.isEmpty());
}

TEST_F(Word95Search, WithoutAWordLinkNothingHappens) {
    state.WordLink.release();
    // Both ways of handling failures are tried, because a missing link must end the search quietly
    // in either case and not count as a failed step.
    search({QStringLiteral("apple")}, 1, Word95Failures::EndTerm);
    search({QStringLiteral("apple")}, 1, Word95Failures::SkipStep);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(list1.lines.isEmpty());
}

// ---- Word 97 --------------------------------------------------------------------------

class Word97Search : public ::testing::Test, public ScanFixture {
protected:
    // Binding the file records calls of its own. They are cleared, but the object numbers go on
    // from there, so the document appears as Document#1 in the expected calls.
    Word97Search() {
        document = word.bindToFile(QStringLiteral("/docs/a.docx")); // Document#1, active
        state.CurrentDocument = QStringLiteral("/docs/a.docx");
        word.recorder.calls.clear();
    }
    void search(const QString& line) {
        SearchTerms terms;
        addTermLine(line, state, terms);
        ScanEnvironment e = env();
        searchTermWord97(e, terms, 1);
    }
    QStringList calls() const { return word.recorder.lines(); }
    // The calls up to the replacement font, which the options decide.
    QStringList head(const QString& term, const QString& flags) const {
        // Five values are needed, in the order match case, wildcards, sounds like, whole word, all
        // word forms. This is not the flag order of the Word 95 path, where whole word comes
        // second.
        const QStringList f = flags.split(u',');
        return {QStringLiteral("Global#1.ActiveDocument() -> Document#1"),
                QStringLiteral("Document#1.Content() -> Range#1"),
                QStringLiteral("Range#1.Find() -> Find#1"),
                QStringLiteral("Find#1.ClearFormatting()"),
                QStringLiteral("Find#1.setText(\"%1\")").arg(term),
                QStringLiteral("Find#1.setMatchCase(%1)").arg(f[0]),
                QStringLiteral("Find#1.setMatchWildcards(%1)").arg(f[1]),
                QStringLiteral("Find#1.setMatchSoundsLike(%1)").arg(f[2]),
                QStringLiteral("Find#1.setMatchWholeWord(%1)").arg(f[3]),
                QStringLiteral("Find#1.setMatchAllWordForms(%1)").arg(f[4]),
                QStringLiteral("Find#1.Replacement() -> Replacement#1"),
                QStringLiteral("Replacement#1.ClearFormatting()"),
                QStringLiteral("Replacement#1.Font() -> Font#1")};
    }
    QStringList findAndReplace(const QString& term, const QString& replacementText,
                               const QString& replaceWith) const {
        // Each request for Find gives a new numbered object. Find#2 runs the search and Find#3 is
        // asked for the result, but the replace goes back to Find#1, which holds the match
        // settings and the replacement. The text set on the replacement and the one passed to
        // Execute are separate parameters because they can differ.
        return {QStringLiteral("Replacement#1.setText(\"%1\")").arg(replacementText),
                QStringLiteral("Range#1.Find() -> Find#2"),
                QStringLiteral("Find#2.Execute(FindText:=\"%1\", Forward:=true)").arg(term),
                QStringLiteral("Range#1.Find() -> Find#3"),
                QStringLiteral("Find#3.Found()"),
                QStringLiteral("Find#1.Execute(Format:=true, ReplaceWith:=\"%1\", Replace:=2l)")
                    .arg(replaceWith)};
    }
    std::shared_ptr<word::Document> document;
};

TEST_F(Word97Search, CaseAndWholeWordWithoutOtherOptions) {
    check(Option::chkCase);
    check(Option::chkWholeWord);
    // The replacement "pear" plays no part while the replace box is off: the term itself is set as
    // the text, and ReplaceWith is empty. The replace call is made all the same, unlike on the
    // Word 95 path.
    search(QStringLiteral("apple pear"));
    QStringList expected =
        head(QStringLiteral("apple"), QStringLiteral("true,false,false,true,false"));
    expected << QStringLiteral("Font#1.setBold(false)");
    expected << findAndReplace(QStringLiteral("apple"), QStringLiteral("apple"), QString());
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(list1.lines.isEmpty());
}

TEST_F(Word97Search, RedHighlightAndAFoundTerm) {
    check(Option::ChkMakeBold);
    check(Option::ChkWildcards);
    check(Option::chkSoundsLike);
    check(Option::ChkAllVariations);
    // Without this answer the found test does not report a match and no line is written, as in the
    // test before.
    word.recorder.answer(QStringLiteral("Found"), {true});
    search(QStringLiteral("apple"));
    QStringList expected =
        head(QStringLiteral("apple"), QStringLiteral("false,true,true,false,true"));
    // Red takes the place of the bold setting: the font gets either the colour or setBold(false),
    // not both.
    expected << QStringLiteral("Font#1.setColorIndex(6l)");
    expected << findAndReplace(QStringLiteral("apple"), QStringLiteral("apple"), QString());
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Found apple in /docs/a.docx")});
    EXPECT_EQ(logLines(), list1.lines);
}

TEST_F(Word97Search, ReplaceUsesTheReplacementText) {
    check(Option::ChkReplace);
    search(QStringLiteral("apple pear"));
    const QStringList all = calls();
    // findAndReplace lists six calls, so the last six are compared. The replacement text must
    // appear both on the replacement object and in ReplaceWith.
    EXPECT_EQ(
        all.mid(all.size() - 6),
        findAndReplace(QStringLiteral("apple"), QStringLiteral("pear"), QStringLiteral("pear")));
    EXPECT_TRUE(all.contains(QStringLiteral("Font#1.setBold(false)")));
}

TEST_F(Word97Search, ReplaceWithoutReplacementTextKeepsTheTermAndReplacesWithNothing) {
    check(Option::ChkReplace);
    search(QStringLiteral("plum"));
    const QStringList all = calls();
    // The two places fall back differently when the slot is empty: the replacement object gets the
    // term "plum", and ReplaceWith gets an empty string.
    EXPECT_EQ(all.mid(all.size() - 6),
              findAndReplace(QStringLiteral("plum"), QStringLiteral("plum"), QString()));
}

TEST_F(Word97Search, ClearHighlightingAddsASecondReplaceInBlack) {
    check(Option::ChkClearRed);
    search(QStringLiteral("apple"));
    const QStringList all = calls();
    // The list begins with the closing call of the first replace, which shows that the second
    // follows directly. The second pass takes a new Find#4 and clears its replacement before
    // setting black. Find#5 repeats the search, and Find#4, which holds the colour, does the
    // replace.
    const QStringList expectedTail{
        QStringLiteral("Find#1.Execute(Format:=true, ReplaceWith:=\"\", Replace:=2l)"),
        QStringLiteral("Range#1.Find() -> Find#4"),
        QStringLiteral("Find#4.Replacement() -> Replacement#2"),
        QStringLiteral("Replacement#2.ClearFormatting()"),
        QStringLiteral("Replacement#2.Font() -> Font#2"),
        QStringLiteral("Font#2.setColorIndex(1l)"),
        QStringLiteral("Range#1.Find() -> Find#5"),
        QStringLiteral("Find#5.Execute(FindText:=\"apple\", Forward:=true)"),
        QStringLiteral("Find#4.Execute(Format:=true, ReplaceWith:=\"\", Replace:=2l)")};
    EXPECT_EQ(all.mid(all.size() - expectedTail.size()), expectedTail);
    EXPECT_TRUE(all.contains(QStringLiteral("Font#1.setBold(false)")));
}

TEST_F(Word97Search, AFailurePropagates) {
    // The first Execute is the search on Find#2, so the failure comes before the found test and
    // the replace. This path has no skipping of steps: the error leaves the search, and the caller
    // has to deal with it.
    word.recorder.failOn(QStringLiteral("Find.Execute"));
    EXPECT_THROW(search(QStringLiteral("apple")), word::AutomationError);
    EXPECT_EQ(calls().last(), QStringLiteral("Find#2.Execute(FindText:=\"apple\", Forward:=true)"));
}

} // namespace
} // namespace scan
