// Comparing two stories: what is marked, what is left alone, and that the compared text
// gives back both documents.
#include "wordproc/compare/story_compare.h"
#include "wordproc/compare/tokens.h"

#include "testsupport/case_name.h"
#include "wordproc/compare/tests/stories.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/tests/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace wordproc {
namespace {

using testing::storyOf;
// Copied from the header's fixed moment during static initialization. That order holds because
// compareMoment is defined earlier in this translation unit.
const QDateTime when = testing::compareMoment;

// The compared text in wdiff's notation, paragraph marks shown as "|".
QString notation(const ComparedDocument& compared) {
    // Walks the spans once, copying the unchanged text before each and then the span in its
    // brackets. It relies on the spans being sorted and not overlapping, which the random test
    // below checks separately.
    QString shown;
    // First character of the compared text not yet written out. For the compared text "The
    // quickslow brown", the spans 4 to 9 and 9 to 13 leave an empty gap between them, so the
    // result reads "The [-quick-]{+slow+} brown".
    qsizetype position = 0;
    for (const RevisionSpan& span : compared.revisions) {
        shown += compared.text.mid(position, span.start - position);
        const bool deleted = span.kind == RevisionKind::Deleted;
        shown += (deleted ? QStringLiteral("[-") : QStringLiteral("{+")) +
                 compared.text.mid(span.start, span.length) +
                 (deleted ? QStringLiteral("-]") : QStringLiteral("+}"));
        position = span.start + span.length;
    }
    // The tail after the last span, or the whole text when there are no revisions.
    shown += compared.text.mid(position);
    // Marks are replaced only at the end, so a mark inside a span lands within its brackets, as in
    // "{+Third|+}". A literal "|" in a test paragraph would look the same as a mark.
    shown.replace(QChar(paragraphMark), u'|');
    return shown;
}

struct Case {
    const char* name;
    QStringList first;
    QStringList second;
    const char* marked; // wdiff notation of the expected result
    // Expected changeCount, which is not the number of bracketed spans. A replaced word is two
    // spans but one change, and so is a moved paragraph, though its spans lie apart. Two wholly
    // different paragraphs count as two.
    int changes;
};

class StoryCompareCases : public ::testing::TestWithParam<Case> {};

TEST_P(StoryCompareCases, MarksWhatAReaderSeesChanged) {
    const Case& c = GetParam();
    const Story first = storyOf(c.first);
    const Story second = storyOf(c.second);
    const ComparedDocument compared = compareStories(first, second, when);
    // The expected text is decoded as UTF-8 because the surrogate pair case spells its characters
    // as UTF-8 bytes.
    EXPECT_EQ(notation(compared), QString::fromUtf8(c.marked));
    EXPECT_EQ(compared.changeCount, c.changes);
    // Rejecting every revision gives the first document back, accepting them the second.
    EXPECT_EQ(compared.rejectedText(), first.text);
    // Together with the check above, this catches lost or doubled text without depending on the
    // notation helper.
    EXPECT_EQ(compared.acceptedText(), second.text);
}

// Each case name becomes part of the gtest name, so it must be unique and made of letters, digits
// or underscores. FromEmpty starts from a story without even a paragraph mark.
// EditedBesideInserted needs the edited paragraph paired with its look-alike rather than with the
// one at the same index. The two emoji in SurrogatePairKeptWhole share their first UTF-16 unit, so
// a comparison unit by unit would split them.
INSTANTIATE_TEST_SUITE_P(
    Differences, StoryCompareCases,
    ::testing::Values(
        Case{"Identical", {"One two.", "Three."}, {"One two.", "Three."}, "One two.|Three.|", 0},
        Case{"WordChanged",
             {"The quick brown fox jumps."},
             {"The slow brown fox jumps."},
             "The [-quick-]{+slow+} brown fox jumps.|",
             1},
        Case{"TwoWordsApart",
             {"one two three four five six"},
             {"one 2 three four five 6"},
             "one [-two-]{+2+} three four five [-six-]{+6+}|",
             2},
        Case{"PunctuationOnly", {"Hello, world."}, {"Hello; world."}, "Hello[-,-]{+;+} world.|", 1},
        Case{"CaseCounts",
             {"an apple a day"},
             {"an Apple a day"},
             "an [-apple-]{+Apple+} a day|",
             1},
        Case{"SpacingCounts",
             {"an apple a day"},
             {"an apple  a day"},
             "an apple[- -]{+  +}a day|",
             1},
        Case{"WordAdded", {"a day"}, {"a day off"}, "a day{+ off+}|", 1},
        Case{"ParagraphInserted",
             {"First paragraph here.", "Third paragraph here."},
             {"First paragraph here.", "A brand new one.", "Third paragraph here."},
             "First paragraph here.|{+A brand new one.|+}Third paragraph here.|",
             1},
        Case{"ParagraphDeleted",
             {"Alpha beta.", "Gamma delta.", "Epsilon."},
             {"Alpha beta.", "Epsilon."},
             "Alpha beta.|[-Gamma delta.|-]Epsilon.|",
             1},
        Case{"ParagraphMoved",
             {"Alpha.", "Beta.", "Gamma.", "Delta."},
             {"Beta.", "Gamma.", "Delta.", "Alpha."},
             "[-Alpha.|-]Beta.|Gamma.|Delta.|{+Alpha.|+}",
             1},
        Case{"EditedBesideInserted",
             {"The cat sat on the mat.", "End."},
             {"New words entirely different.", "The cat sat on a mat.", "End."},
             "{+New words entirely different.|+}The cat sat on [-the-]{+a+} mat.|End.|",
             2},
        Case{"AllDifferent", {"x y z"}, {"p q r"}, "[-x y z|-]{+p q r|+}", 2},
        Case{"FromEmpty", {}, {"Now there is text."}, "{+Now there is text.|+}", 1},
        Case{"EmptyParagraphInserted", {"a", "b"}, {"a", "", "b"}, "a|{+|+}b|", 1},
        Case{"TabsAndBreaks", {"a\tb\vc"}, {"a\tB\vc"}, "a\t[-b-]{+B+}\vc|", 1},
        Case{"SurrogatePairKeptWhole",
             {"smile \xF0\x9F\x98\x80 now"},
             {"smile \xF0\x9F\x98\x81 now"},
             "smile [-\xF0\x9F\x98\x80-]{+\xF0\x9F\x98\x81+} now|",
             1}),
    [](const auto& info) { return std::string(info.param.name); });

// Edits of every kind at random places, repeated paragraphs among them: whatever the
// alignment chooses, the revisions must give back both documents, lie in order without
// overlapping, and there are never more changes than edits made.
TEST(StoryCompare, RandomEditsGiveBackBothDocuments) {
    // The seed is fixed and the numbers are reduced with % instead of a standard distribution,
    // whose results differ between libraries, so a failing round can be reproduced.
    std::mt19937 random(20240305);
    // A small vocabulary makes unrelated paragraphs share words by chance. "alpha" and "Alpha"
    // differ only in case, which counts as a difference.
    const QStringList words{"alpha", "beta", "gamma", "delta", "Alpha", "x", "y", ",", "."};
    const auto paragraph = [&] {
        QStringList picked;
        // Counting down to and including zero picks one to six words, so a generated paragraph is
        // never empty.
        for (int n = int(random() % 6); n >= 0; --n)
            picked.append(words[int(random() % words.size())]);
        // About one paragraph in four is joined with double spaces, to vary the spacing between
        // words too.
        return picked.join(random() % 4 ? QStringLiteral(" ") : QStringLiteral("  "));
    };
    for (int round = 0; round < 300; ++round) {
        QStringList first;
        // Between 0 and 11 paragraphs, so empty documents occur as well. About one in five is the
        // same "Repeated." text, which gives the alignment several equally good partners.
        for (int n = int(random() % 12); n > 0; --n)
            first.append(random() % 5 ? paragraph() : QStringLiteral("Repeated."));
        QStringList second = first;
        // Zero to four edits. The bound on changeCount at the end of the round grows with this
        // number and reaches 64 at four edits.
        const int edits = int(random() % 5);
        for (int e = 0; e < edits; ++e) {
            // An empty list takes index 0, since random() % 0 would be undefined. Inserting at 0
            // is valid there; the other edits check for emptiness themselves.
            const int at = second.isEmpty() ? 0 : int(random() % second.size());
            switch (random() % 4) {
            case 0:
                second.insert(at, paragraph());
                break;
            case 1:
                if (!second.isEmpty())
                    second.removeAt(at);
                break;
            case 2:
                if (!second.isEmpty())
                    second[at] += QStringLiteral(" ") + paragraph();
                break;
            default:
                // The target may equal the source, so a move can leave the document as it was.
                if (!second.isEmpty())
                    second.move(at, int(random() % second.size()));
            }
        }
        const Story a = storyOf(first);
        const Story b = storyOf(second);
        const ComparedDocument compared = compareStories(a, b, when);
        // Stops at the first failing round and prints its number, which with the fixed seed
        // identifies the inputs.
        ASSERT_EQ(compared.rejectedText(), a.text) << round;
        ASSERT_EQ(compared.acceptedText(), b.text) << round;
        // End of the previous span. The next may start exactly there, as an insertion does right
        // after the deletion it replaces, but not earlier.
        qsizetype end = 0;
        for (const RevisionSpan& span : compared.revisions) {
            ASSERT_GE(span.start, end) << round;
            // An empty span would be a revision that marks nothing.
            ASSERT_GT(span.length, 0) << round;
            end = span.start + span.length;
        }
        ASSERT_LE(end, compared.text.size());
        // Compares the texts rather than testing edits for zero, because edits can cancel out, for
        // instance an insertion that is then removed.
        EXPECT_EQ(compared.revisions.isEmpty(), a.text == b.text) << round;
        // An edit inside a paragraph can make one change per word it touches; a move, an
        // insertion or a deletion one each.
        EXPECT_LE(compared.changeCount, a.text == b.text ? 0 : 2 * edits * 8) << round;
    }
}

TEST(StoryCompare, RevisionsCarryAuthorAndMoment) {
    const ComparedDocument compared = compareStories(storyOf({"a b"}), storyOf({"a c"}), when);
    // Only the stories and the moment are passed in, so the author's name is supplied by
    // compareStories.
    EXPECT_EQ(compared.author, QStringLiteral("Verbex"));
    EXPECT_EQ(compared.date, when);
}

TEST(StoryCompare, PlacesCoverEachChangeInOrder) {
    const ComparedDocument compared =
        compareStories(storyOf({"keep one", "drop this", "keep two words"}),
                       storyOf({"keep one", "keep two wards"}), when);
    // Must stop the test here, since the lines below index both places.
    ASSERT_EQ(compared.places.size(), 2);
    // A place is given by start and end, while a revision has start and length. A deleted
    // paragraph's place includes its mark.
    EXPECT_EQ(compared.text.mid(compared.places[0].start,
                                compared.places[0].end - compared.places[0].start),
              QStringLiteral("drop this\r"));
    // One place covers both the deleted "words" and the inserted "wards" directly behind it.
    EXPECT_EQ(compared.text.mid(compared.places[1].start,
                                compared.places[1].end - compared.places[1].start),
              QStringLiteral("wordswards"));
}

TEST(CompareTokens, WordsSpacesAndPunctuationApart) {
    // The apostrophe splits "Don't" into three tokens, the two spaces stay one token, and digits
    // and letters run together in "42x".
    const QString text = QStringLiteral("Don't  stop, 42x!");
    QStringList tokens;
    // A QStringView does not own its characters, so text is kept as a named variable and each
    // token is copied into the list.
    for (QStringView token : compareTokens(text))
        tokens.append(token.toString());
    EXPECT_EQ(tokens, (QStringList{"Don", "'", "t", "  ", "stop", ",", " ", "42x", "!"}));
}

// Documents of different formats holding the same text: formatting (bold, italic) and the
// container are not differences.
class CrossFormatCompare : public ::testing::TestWithParam<const char*> {};

TEST_P(CrossFormatCompare, SameTextHasNoRevision) {
    const auto docx = OpenDocument::load(testing::fixture(QStringLiteral("mixed.docx")));
    const auto other = OpenDocument::load(testing::fixture(QString::fromLatin1(GetParam())));
    // Pins the actual text first, so that the comparison cannot pass merely because both stories
    // came out empty.
    ASSERT_EQ(docx->story().text, QStringLiteral("Lorem ipsum dolor\rSecond Lorem\r"));
    const ComparedDocument compared = compareStories(docx->story(), other->story(), when);
    EXPECT_TRUE(compared.revisions.isEmpty()) << notation(compared).toStdString();
    EXPECT_EQ(compared.changeCount, 0);
}

// The parameters contain a dot, which gtest does not accept in a test name, so caseName converts
// them.
INSTANTIATE_TEST_SUITE_P(Siblings, CrossFormatCompare,
                         ::testing::Values("mixed.rtf", "mixed.odt", "mixed.htm", "mixed.txt"),
                         [](const auto& info) { return testsupport::caseName(info.param); });

TEST(CrossFormatCompareEdited, DocxAgainstEditedText) {
    QTemporaryDir dir;
    const QString edited = dir.filePath(QStringLiteral("edited.txt"));
    // The lines end in \r\n, yet the expected result has a single mark per line and no empty
    // paragraphs between them.
    testing::writeBytes(edited, "Lorem ipsum dolor sit\r\nSecond lorem\r\nThird\r\n");
    const auto docx = OpenDocument::load(testing::fixture(QStringLiteral("mixed.docx")));
    const auto text = OpenDocument::load(edited);
    const ComparedDocument compared = compareStories(docx->story(), text->story(), when);
    EXPECT_EQ(notation(compared),
              QStringLiteral("Lorem ipsum dolor{+ sit+}|Second [-Lorem-]{+lorem+}|{+Third|+}"));
    // The added " sit", the replaced "Lorem" and the new last paragraph make three changes out of
    // four spans.
    EXPECT_EQ(compared.changeCount, 3);
}

// A table's cells are paragraphs of the story: a changed cell marks only its word.
TEST(TableCompare, ChangedCellMarksOnlyItsWord) {
    // Builds the document body with the given text in the second cell. The text goes into the XML
    // unescaped, so it must not contain markup characters such as & or <.
    const auto table = [](const char* cell) {
        return QStringLiteral("<w:p><w:r><w:t>Before the table.</w:t></w:r></w:p>"
                              "<w:tbl><w:tr>"
                              "<w:tc><w:p><w:r><w:t>Name</w:t></w:r></w:p></w:tc>"
                              "<w:tc><w:p><w:r><w:t>%1</w:t></w:r></w:p></w:tc>"
                              "</w:tr></w:tbl>"
                              "<w:p><w:r><w:t>After the table.</w:t></w:r></w:p>")
            .arg(QString::fromUtf8(cell));
    };
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.docx"));
    const QString two = dir.filePath(QStringLiteral("two.docx"));
    testing::writeBytes(one, testing::makeDocx(table("red apple pie")));
    testing::writeBytes(two, testing::makeDocx(table("green apple pie")));
    const auto first = OpenDocument::load(one);
    const auto second = OpenDocument::load(two);
    const ComparedDocument compared = compareStories(first->story(), second->story(), when);
    EXPECT_EQ(compared.changeCount, 1);
    // One change but two spans, the deletion first and then the insertion. The test has to stop
    // here if either is missing, because both are indexed below.
    ASSERT_EQ(compared.revisions.size(), 2);
    EXPECT_EQ(compared.text.mid(compared.revisions[0].start, compared.revisions[0].length),
              QStringLiteral("red"));
    EXPECT_EQ(compared.text.mid(compared.revisions[1].start, compared.revisions[1].length),
              QStringLiteral("green"));
    // Checked against the story as loaded, so the cells' paragraph marks must survive the
    // comparison too.
    EXPECT_EQ(compared.acceptedText(), second->story().text);
}

} // namespace
} // namespace wordproc
