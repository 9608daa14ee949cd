/*
 * Checks how a line is split into a search term and its replacement, and how a whole file of such
 * lines fills the term table. Single lines go straight to addTermLine, through a table of cases
 * and a test of the parse fields left in the session state. Files are written to a temporary
 * folder and read with readSearchTerms, which leaves the same parse fields. Slots count from 1, so
 * slot 0 stays null and TermCount is also the index of the last stored term.
 */
#include "scan/search_terms.h"

#include "platform/text_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scan {
namespace {

struct LineCase {
    const char* name; // what the line is made of, for the case's name
    const char* line;
    const char* term;
    const char* replacement; // nullptr: the slot stays empty
};

// Text in quotes with its tabs shown, so that blanks and tabs can be told apart.
std::string quoted(const char* text) {
    std::string shown = "\"";
    for (const char* c = text; *c; ++c)
        shown += *c == '\t' ? std::string("\\t") : std::string(1, *c);
    return shown + '"';
}

// GoogleTest finds this function by argument lookup, so it must stay in the namespace of LineCase.
// Failures then show the line itself instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name << ": " << quoted(c.line) << " gives term " << quoted(c.term) << ", replacement "
        << (c.replacement ? quoted(c.replacement) : std::string("none"));
}

class TermLineTest : public ::testing::TestWithParam<LineCase> {};

// The first blank ends the term. Further blanks before the replacement are dropped, but those
// inside and after it stay: "apple   pear tree  " gives "apple" and "pear tree  ". A tab is no
// blank and stays where it is.
TEST_P(TermLineTest, SplitsAtTheFirstBlank) {
    const LineCase& c = GetParam();
    session::MainState state;
    SearchTerms terms;
    addTermLine(QString::fromUtf8(c.line), state, terms);
    ASSERT_EQ(terms.TermCount, 1);
    EXPECT_EQ(terms.TermTable[1], QString::fromUtf8(c.term));
    // A missing replacement must leave the slot null, which is stricter than empty.
    if (c.replacement)
        EXPECT_EQ(terms.ReplacementTable[1], QString::fromUtf8(c.replacement));
    else
        EXPECT_TRUE(terms.ReplacementTable[1].isNull()) << terms.ReplacementTable[1].toStdString();
    EXPECT_TRUE(terms.TermTable[0].isNull());
    EXPECT_FALSE(terms.TermTable[1].contains(u' '));
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, TermLineTest,
    ::testing::Values(LineCase{"TermOnly", "apple", "apple", nullptr},
                      LineCase{"TermAndReplacement", "apple pear", "apple", "pear"},
                      LineCase{"BlanksBetweenAndAfter", "apple   pear tree  ", "apple",
                               "pear tree  "},
                      LineCase{"TrailingBlank", "apple ", "apple", nullptr},
                      LineCase{"LeadingBlank", " apple", "", "apple"},
                      LineCase{"BlanksOnly", "   ", "", nullptr},
                      LineCase{"TabInsideTerm", "apple\tpear", "apple\tpear", nullptr},
                      LineCase{"TabThenBlank", "a\tb c", "a\tb", "c"},
                      LineCase{"BlankThenTab", "apple \tpear", "apple", "\tpear"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermLine, LeavesTheParseFieldsOfTheLastLine) {
    session::MainState state;
    SearchTerms terms;
    addTermLine(QStringLiteral("apple   pear "), state, terms);
    // Positions count from 1: the five letters of "apple" put the first blank at 6. A position of
    // 0, as for "plum" below, means that the line has no blank.
    EXPECT_EQ(state.SplitStart, 1);
    EXPECT_EQ(state.BlankPosition, 6);
    EXPECT_EQ(state.TermPart, QStringLiteral("apple"));
    EXPECT_EQ(state.RestPart, QStringLiteral("pear "));
    EXPECT_EQ(state.TrimmedRest, QStringLiteral("pear "));

    // A line without a blank must also empty the rest fields, or "pear " from the line before
    // would remain in them.
    addTermLine(QStringLiteral("plum"), state, terms);
    EXPECT_EQ(state.BlankPosition, 0);
    EXPECT_EQ(state.TermPart, QStringLiteral("plum"));
    EXPECT_TRUE(state.RestPart.isEmpty());
    EXPECT_TRUE(state.TrimmedRest.isEmpty());
    EXPECT_EQ(terms.TermCount, 2);
}

class TermFileTest : public ::testing::Test {
protected:
    // The file is closed when the function returns, so the bytes are on disk before the path
    // reaches the reader.
    QString write(const QByteArray& bytes) {
        const QString path = folder.filePath(QStringLiteral("search"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir folder;
    session::MainState state;
};

TEST_F(TermFileTest, SkipsEmptyLinesAndReadsALastLineWithoutEnd) {
    // A lone carriage return ends a line just as the pair does. The lines are "a", an empty one,
    // "b c" and "d"; the empty one takes no slot and does not count as ignored.
    const auto terms = readSearchTerms(write("a\r\n\r\nb c\rd"), state);
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->TermCount, 3);
    EXPECT_EQ(terms->TermTable[1], QStringLiteral("a"));
    EXPECT_EQ(terms->TermTable[2], QStringLiteral("b"));
    EXPECT_EQ(terms->ReplacementTable[2], QStringLiteral("c"));
    EXPECT_EQ(terms->TermTable[3], QStringLiteral("d"));
    EXPECT_TRUE(terms->TermTable[4].isNull());
    EXPECT_EQ(terms->IgnoredLines, 0);
}

TEST_F(TermFileTest, DuplicatesAndCaseAreKept) {
    const auto terms = readSearchTerms(write("Apple\r\nApple\r\napple\r\n"), state);
    ASSERT_TRUE(terms);
    ASSERT_EQ(terms->TermCount, 3);
    EXPECT_EQ(terms->TermTable[1], QStringLiteral("Apple"));
    EXPECT_EQ(terms->TermTable[2], QStringLiteral("Apple"));
    EXPECT_EQ(terms->TermTable[3], QStringLiteral("apple"));
}

TEST_F(TermFileTest, NoNonEmptyLineGivesNoTerm) {
    const auto terms = readSearchTerms(write("\r\n\r\n"), state);
    // A file without terms still gives a table, with a count of 0. A file that is not there gives
    // no table at all.
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->TermCount, 0);
}

TEST_F(TermFileTest, AMissingFileGivesNothing) {
    EXPECT_FALSE(readSearchTerms(folder.filePath(QStringLiteral("absent")), state));
}

TEST_F(TermFileTest, StopsAtSlotThousandAndCountsTheRest) {
    QByteArray bytes;
    // Three lines more than the table holds: 1 to 1000 are stored, and 1001 to 1003 are just
    // counted.
    for (int i = 1; i <= 1003; ++i)
        bytes += "term" + QByteArray::number(i) + " r" + QByteArray::number(i) + "\r\n";
    const auto terms = readSearchTerms(write(bytes), state);
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->TermCount, 1000);
    EXPECT_EQ(terms->TermTable[1000], QStringLiteral("term1000"));
    EXPECT_EQ(terms->ReplacementTable[1000], QStringLiteral("r1000"));
    EXPECT_EQ(terms->IgnoredLines, 3);
    // The parse fields keep the last line stored, not an ignored one.
    EXPECT_EQ(state.TermPart, QStringLiteral("term1000"));
}

} // namespace
} // namespace scan
