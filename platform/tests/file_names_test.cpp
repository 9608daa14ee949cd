#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace {

QString escape(uchar byte) {
    return QString(QChar(char16_t(0xDC00 + byte)));
}

const QString kShown = QString(QChar(0xFFFD));

// Each byte string as text, and as a list shows it; the text gives the bytes back.
TEST(FileNames, MapBytesToTextAndBack) {
    struct Case {
        QByteArray bytes;
        QString text;
        QString shown;
    };
    const QString e9 = escape(0xE9);
    const Case cases[] = {
        {"report.docx", u"report.docx"_qs, u"report.docx"_qs},
        {"caf\xc3\xa9.docx", u"caf\u00e9.docx"_qs, u"caf\u00e9.docx"_qs},
        // Latin-1, as an old tool wrote it.
        {"caf\xe9.docx", "caf" + e9 + ".docx", "caf" + kShown + ".docx"},
        // Valid and invalid side by side: only the invalid byte is escaped.
        {"\xc3\xa9\xe9x", u"\u00e9"_qs + e9 + "x", u"\u00e9"_qs + kShown + "x"},
        {"\x80", escape(0x80), kShown},
        {"\xff", escape(0xFF), kShown},
        // Overlong forms of "/" and an encoded surrogate are no characters.
        {"\xc0\xaf", escape(0xC0) + escape(0xAF), kShown + kShown},
        {"\xe0\x80\xaf", escape(0xE0) + escape(0x80) + escape(0xAF), kShown + kShown + kShown},
        {"\xed\xa0\x80", escape(0xED) + escape(0xA0) + escape(0x80), kShown + kShown + kShown},
        // Beyond U+10FFFF, and a sequence cut short before a valid character.
        {"\xf4\x90\x80\x80", escape(0xF4) + escape(0x90) + escape(0x80) + escape(0x80),
         kShown + kShown + kShown + kShown},
        {"\xe2\x82\xe2\x82\xac", escape(0xE2) + escape(0x82) + u"\u20ac"_qs,
         kShown + kShown + u"\u20ac"_qs},
        // Characters beyond the 16-bit range, one of them ending in the unit U+DC80.
        {"\xf0\x9f\x98\x80", u"\U0001F600"_qs, u"\U0001F600"_qs},
        {"\xf0\x90\x82\x80", u"\U00010080"_qs, u"\U00010080"_qs},
    };
    for (const Case& c : cases) {
        const QString text = platform::nameFromBytes(c.bytes);
        EXPECT_EQ(text, c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(platform::nameToBytes(text), c.bytes) << c.bytes.toHex().constData();
        EXPECT_EQ(platform::displayName(text), c.shown) << c.bytes.toHex().constData();
        EXPECT_EQ(platform::hasEscapedBytes(text), text != c.shown) << c.bytes.toHex().constData();
    }
}

// Every string of one and two bytes, and four-byte strings over the bytes where UTF-8
// sequences begin, end and turn invalid, come back unchanged.
TEST(FileNames, EveryByteStringComesBack) {
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const char pair[] = {char(a), char(b)};
            const QByteArray bytes(pair, 2);
            ASSERT_EQ(platform::nameToBytes(platform::nameFromBytes(bytes)), bytes)
                << bytes.toHex().constData();
        }
    }
    const uchar edges[] = {0x2F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                           0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF};
    for (uchar a : edges)
        for (uchar b : edges)
            for (uchar c : edges)
                for (uchar d : edges) {
                    const char four[] = {char(a), char(b), char(c), char(d)};
                    const QByteArray bytes(four, 4);
                    ASSERT_EQ(platform::nameToBytes(platform::nameFromBytes(bytes)), bytes)
                        << bytes.toHex().constData();
                }
}

// What a user types holds no escapes: it is UTF-8, as Qt writes names itself.
TEST(FileNames, TypedTextIsUtf8) {
    const QString typed = u"/home/m\u00fcller/Gr\u00fc\u00dfe \u20ac \U0001F600.doc"_qs;
    EXPECT_EQ(platform::nameToBytes(typed), typed.toUtf8());
    EXPECT_FALSE(platform::hasEscapedBytes(typed));
    // A lone surrogate that stands for no byte is no character either.
    EXPECT_EQ(platform::nameToBytes(QString(QChar(0xD800)) + "a"), QByteArray("\xef\xbf\xbd"
                                                                              "a"));
    EXPECT_EQ(platform::nameToBytes(QString(QChar(0xDC41))), QByteArray("\xef\xbf\xbd"));
}

} // namespace
