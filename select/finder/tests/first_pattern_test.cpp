/*
 * Runs a table of typed texts through checkFirstPattern and, where the text is usable, through
 * completeFirstPattern; a separate test covers joining the pattern boxes into one list. The table
 * tries the edges of the rules: blanks, the place of the dot, and lengths around the limit.
 */
#include "select/finder/first_pattern.h"

#include <gtest/gtest.h>

namespace selection {
namespace {

struct FirstPatternCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name; // what the typed text is, for the case's name
    const char* typed;
    FirstPatternCheck check;
    const char* completed; // what the box shows once the check passed
};

const char* checkName(FirstPatternCheck check) {
    switch (check) {
    case FirstPatternCheck::Missing:
        return "Missing";
    case FirstPatternCheck::TooLong:
        return "TooLong";
    case FirstPatternCheck::Usable:
        return "Usable";
    }
    // The switch has no default, so a compiler can warn when a new value lacks a case.
    return "?";
}

// GoogleTest finds this function by its name and argument type, and uses it to describe a case in
// its output.
void PrintTo(const FirstPatternCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.typed << "\" is " << checkName(c.check);
    if (c.check == FirstPatternCheck::Usable)
        *os << ", completed \"" << c.completed << '"';
}

class FirstPatternTest : public ::testing::TestWithParam<FirstPatternCase> {};

TEST_P(FirstPatternTest, ChecksAndCompletes) {
    const FirstPatternCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(checkFirstPattern(typed), c.check);
    // Refused texts are not completed, so the empty last field of their rows is not compared.
    if (c.check == FirstPatternCheck::Usable) {
        EXPECT_EQ(completeFirstPattern(typed), QString::fromUtf8(c.completed));
    }
}

// Twelve characters pass and thirteen do not. Without a dot, eleven characters still gain ".*",
// while twelve stay as typed. One blank is missing input, but two blanks count as a name.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstPatternTest,
    ::testing::Values(
        FirstPatternCase{"Empty", "", FirstPatternCheck::Missing, ""},
        FirstPatternCase{"OneBlank", " ", FirstPatternCheck::Missing, ""},
        FirstPatternCase{"TwoBlanks", "  ", FirstPatternCheck::Usable, "  .*"},
        FirstPatternCase{"NameOnly", "report", FirstPatternCheck::Usable, "report.*"},
        FirstPatternCase{"ExtensionOnly", ".txt", FirstPatternCheck::Usable, "*.txt"},
        FirstPatternCase{"StarAndExtension", "*.doc", FirstPatternCheck::Usable, "*.doc"},
        FirstPatternCase{"Wildcards", "a*.t?t", FirstPatternCheck::Usable, "a*.t?t"},
        FirstPatternCase{"TrailingDot", "memo.", FirstPatternCheck::Usable, "memo."},
        FirstPatternCase{"TwoDots", "a.b.c", FirstPatternCheck::Usable, "a.b.c"},
        FirstPatternCase{"ElevenNoDot", "abcdefghijk", FirstPatternCheck::Usable, "abcdefghijk.*"},
        FirstPatternCase{"TwelveWithDot", "abcdefghij.k", FirstPatternCheck::Usable,
                         "abcdefghij.k"},
        FirstPatternCase{"TwelveLeadingDot", ".abcdefghijk", FirstPatternCheck::Usable,
                         ".abcdefghijk"},
        FirstPatternCase{"TwelveNoDot", "abcdefghijkl", FirstPatternCheck::Usable, "abcdefghijkl"},
        FirstPatternCase{"ThirteenNoDot", "abcdefghijklm", FirstPatternCheck::TooLong, ""},
        FirstPatternCase{"ThirteenWithStar", "*.abcdefghijk", FirstPatternCheck::TooLong, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinSearchPatterns, SkipsEmptyFurtherBoxes) {
    EXPECT_EQ(joinSearchPatterns("*.doc", {"", "*.rtf", ""}), "*.doc;*.rtf");
    EXPECT_EQ(joinSearchPatterns("*.doc", {"", "", ""}), "*.doc");
    EXPECT_EQ(joinSearchPatterns("a.*", {"*.x", "*.y", "*.z"}), "a.*;*.x;*.y;*.z");
    // The further boxes are taken as typed, blanks included.
    EXPECT_EQ(joinSearchPatterns("a.*", {" ", "rtf", ""}), "a.*; ;rtf");
}

} // namespace
} // namespace selection
