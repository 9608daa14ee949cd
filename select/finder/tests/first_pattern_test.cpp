#include "select/finder/first_pattern.h"

#include <gtest/gtest.h>

namespace selection {
namespace {

struct FirstPatternCase {
    const char* typed;
    FirstPatternCheck check;
    const char* completed; // what the box shows once the check passed
};

class FirstPatternTest : public ::testing::TestWithParam<FirstPatternCase> {};

TEST_P(FirstPatternTest, ChecksAndCompletes) {
    const FirstPatternCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(checkFirstPattern(typed), c.check);
    if (c.check == FirstPatternCheck::Usable) {
        EXPECT_EQ(completeFirstPattern(typed), QString::fromUtf8(c.completed));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstPatternTest,
    ::testing::Values(FirstPatternCase{"", FirstPatternCheck::Missing, ""},
                      FirstPatternCase{" ", FirstPatternCheck::Missing, ""},
                      FirstPatternCase{"  ", FirstPatternCheck::Usable, "  .*"},
                      FirstPatternCase{"report", FirstPatternCheck::Usable, "report.*"},
                      FirstPatternCase{".txt", FirstPatternCheck::Usable, "*.txt"},
                      FirstPatternCase{"*.doc", FirstPatternCheck::Usable, "*.doc"},
                      FirstPatternCase{"a*.t?t", FirstPatternCheck::Usable, "a*.t?t"},
                      FirstPatternCase{"memo.", FirstPatternCheck::Usable, "memo."},
                      FirstPatternCase{"a.b.c", FirstPatternCheck::Usable, "a.b.c"},
                      FirstPatternCase{"abcdefghijk", FirstPatternCheck::Usable, "abcdefghijk.*"},
                      FirstPatternCase{"abcdefghij.k", FirstPatternCheck::Usable, "abcdefghij.k"},
                      FirstPatternCase{".abcdefghijk", FirstPatternCheck::Usable, ".abcdefghijk"},
                      FirstPatternCase{"abcdefghijkl", FirstPatternCheck::Usable, "abcdefghijkl"},
                      FirstPatternCase{"abcdefghijklm", FirstPatternCheck::TooLong, ""},
                      FirstPatternCase{"*.abcdefghijk", FirstPatternCheck::TooLong, ""}));

TEST(JoinSearchPatterns, SkipsEmptyFurtherBoxes) {
    EXPECT_EQ(joinSearchPatterns("*.doc", {"", "*.rtf", ""}), "*.doc;*.rtf");
    EXPECT_EQ(joinSearchPatterns("*.doc", {"", "", ""}), "*.doc");
    EXPECT_EQ(joinSearchPatterns("a.*", {"*.x", "*.y", "*.z"}), "a.*;*.x;*.y;*.z");
    // The further boxes are taken as typed, blanks included.
    EXPECT_EQ(joinSearchPatterns("a.*", {" ", "rtf", ""}), "a.*; ;rtf");
}

} // namespace
} // namespace selection
