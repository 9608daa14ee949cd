/*
 * Checks code pages in both directions, from bytes to text and back, and how they are looked up by
 * Windows number or charset name. The expected bytes and characters are written out by hand, so
 * the tests do not depend on the encoder and decoder merely agreeing with each other.
 */
#include "wordproc/formats/shared/code_page.h"

#include <gtest/gtest.h>

namespace wordproc {
namespace {

TEST(CodePage, DecodesAndEncodesWindowsCodePages) {
    struct Case {
        int number;
        QByteArray bytes;
        QString text;
    };
    // Single-byte and double-byte pages are mixed. Page 932 appears twice because its characters
    // take one byte or two, depending on the first: 0x82 leads a pair, 0xB1 stands alone.
    const Case cases[] = {
        {1252, "\x80", QStringLiteral("\u20AC")},
        {1251, "\xCF", QStringLiteral("\u041F")},
        {1253, "\xE1", QStringLiteral("\u03B1")},
        {932, "\x82\xA0", QStringLiteral("\u3042")},
        {936, "\xD6\xD0", QStringLiteral("\u4E2D")},
        {932, "\xB1", QStringLiteral("\uFF71")}, // half-width katakana: one byte
    };
    for (const Case& c : cases) {
        const auto page = CodePage::windows(c.number);
        ASSERT_TRUE(page->isSupported()) << c.number;
        // Each case holds exactly one character, so its length must be that of all the bytes.
        EXPECT_EQ(page->characterLength(c.bytes.constData(), c.bytes.size()), c.bytes.size());
        EXPECT_EQ(page->decode(c.bytes.constData(), int(c.bytes.size())), c.text) << c.number;
        EXPECT_EQ(page->encode(c.text), c.bytes) << c.number;
    }
}

TEST(CodePage, HasNoBytesForCharactersOutsideIt) {
    EXPECT_EQ(CodePage::windows(1252)->encode(QStringLiteral("\u0416")), std::nullopt);
    // Not a best-fit approximation either.
    EXPECT_EQ(CodePage::windows(1252)->encode(QStringLiteral("\u0100")), std::nullopt);
    // U+00E9 is in page 1252 but not in the Cyrillic 1251.
    EXPECT_EQ(CodePage::windows(1251)->encode(QStringLiteral("\u00E9")), std::nullopt);
}

TEST(CodePage, FindsCharsetsByTheNamesPagesUse) {
    EXPECT_EQ(CodePage::named("UTF-8"), CodePage::utf8());
    // ISO 8859-1 is read as its superset 1252, as browsers do.
    EXPECT_EQ(CodePage::named("iso-8859-1"), CodePage::windows(1252));
    EXPECT_EQ(CodePage::named("Shift_JIS"), CodePage::windows(932));
    ASSERT_NE(CodePage::named("koi8-r"), nullptr);
    EXPECT_EQ(CodePage::named("koi8-r")->decode("\xC1", 1), QStringLiteral("\u0430"));
    EXPECT_EQ(CodePage::named("no-such-charset"), nullptr);
}

TEST(CodePage, MeasuresUtf8Characters) {
    const auto page = CodePage::utf8();
    // The lead byte gives the length: 0xC3 opens two bytes, 0xF0 four. A broken sequence measures
    // 1, so a reader can still step forward.
    EXPECT_EQ(page->characterLength("\xC3\xA9", 2), 2);
    EXPECT_EQ(page->characterLength("\xF0\x9F\x98\x80", 4), 4);
    EXPECT_EQ(page->characterLength("\xC3", 1), 1);  // cut short
    EXPECT_EQ(page->characterLength("\xC3x", 2), 1); // bad continuation
    // U+1F600 lies beyond the BMP, so it takes a surrogate pair in UTF-16.
    EXPECT_EQ(page->decode("\xF0\x9F\x98\x80", 4).size(), 2);
}

} // namespace
} // namespace wordproc
