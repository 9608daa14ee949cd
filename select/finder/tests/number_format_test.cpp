#include "select/finder/number_format.h"

#include <gtest/gtest.h>

namespace selection {
namespace {

TEST(FormatWholeNumber, GroupsDigitsInThreesAndLeavesZeroEmpty) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, ""},
        {0.4, ""},
        {0.5, "1"},
        {1, "1"},
        {999, "999"},
        {1000, "1,000"},
        {2.5, "3"},
        {123456, "123,456"},
        {1234567, "1,234,567"}, // more digits than "###,###" has: shown in full
        {999999.6, "1,000,000"},
        {12345678901.0, "12,345,678,901"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatWholeNumber(c.value, english), QString::fromLatin1(c.text)) << c.value;
}

TEST(FormatWholeNumber, UsesTheLocaleSeparator) {
    EXPECT_EQ(formatWholeNumber(1234567, QLocale(QLocale::German, QLocale::Germany)), "1.234.567");
    // The "C" locale omits group separators in its own number texts; the format still groups.
    EXPECT_EQ(formatWholeNumber(1234567, QLocale::c()), "1,234,567");
}

TEST(FormatWholeNumber, ShowsFloatSumsAtFloatPrecision) {
    float total = 16777216.0f; // 2^24: the next whole number is not representable
    total += 1.0f;
    EXPECT_EQ(formatWholeNumber(total, QLocale::c()), "16,777,216");
}

} // namespace
} // namespace selection
