// Text files' bytes as text and back: the locale's encoding where the bytes are valid in it,
// Windows-1252 byte for byte where they are not, a UTF-8 byte-order mark kept.
#include "platform/eight_bit_text.h"
#include "platform/text_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool localeIsUtf8() {
    return QString::fromLocal8Bit("\xC3\xA9") == QString(QChar(0xE9));
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text; // as Windows-1252's code chart reads it
    bool windows1252;
    bool byteOrderMark;
};

class DecodeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, ReadsTheTextAndWritesTheSameBytesBack) {
    if (!localeIsUtf8())
        GTEST_SKIP() << "the cases are written for a UTF-8 locale";
    const DecodeCase& c = GetParam();
    platform::TextEncoding how;
    EXPECT_EQ(platform::decodeFileText(c.bytes, &how), c.text);
    EXPECT_EQ(how.windows1252, c.windows1252);
    EXPECT_EQ(how.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(platform::encodeFileText(c.text, how), std::optional<QByteArray>(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeCases,
    ::testing::Values(
        DecodeCase{"utf8", "caf\xC3\xA9\r\n", QString::fromUtf8("caf\u00e9\r\n"), false, false},
        DecodeCase{"cp1252_e_acute", "caf\xE9\r\n", QString::fromUtf8("caf\u00e9\r\n"), true,
                   false},
        DecodeCase{"cp1252_e_grave", "caf\xE8", QString::fromUtf8("caf\u00e8"), true, false},
        // 0x80 is the euro sign, 0x93/0x94 the typographic double quotes, 0x9F Y diaeresis.
        DecodeCase{"cp1252_upper_half", "\x80 \x93x\x94 \x9F",
                   QString::fromUtf8("\u20ac \u201cx\u201d \u0178"), true, false},
        // Bytes Windows-1252 leaves undefined survive as the control of the same number.
        DecodeCase{"cp1252_undefined_bytes", QByteArray("\x81\x8D\x8F\x90\x9D\xE9", 6),
                   QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d\u00e9"), true, false},
        DecodeCase{"bom_utf8",
                   "\xEF\xBB\xBF"
                   "apple\r\n",
                   QStringLiteral("apple\r\n"), false, true},
        DecodeCase{"bom_then_8bit",
                   "\xEF\xBB\xBF"
                   "caf\xE9",
                   QString::fromUtf8("caf\u00e9"), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EightBitText, A1252FileCannotTakeACharacterItHasNoByteFor) {
    const platform::TextEncoding eightBit{true, false};
    EXPECT_FALSE(platform::encodeFileText(QString::fromUtf8("\u0142"), eightBit)); // ł
    EXPECT_EQ(platform::encodeFileText(QString::fromUtf8("\u20ac"), eightBit),
              std::optional<QByteArray>("\x80"));
}

TEST(EightBitText, ReaderReadsEachLineAsItsBytesAllow) {
    if (!localeIsUtf8())
        GTEST_SKIP() << "the cases are written for a UTF-8 locale";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF"
               "caf\xC3\xA9\r\ncaf\xE9\r\ncaf\xE8\r\n");
    file.close();
    platform::TextReader reader(path);
    EXPECT_EQ(reader.readLine(), std::optional<QString>(QString::fromUtf8("caf\u00e9")));
    EXPECT_EQ(reader.readLine(), std::optional<QString>(QString::fromUtf8("caf\u00e9")));
    EXPECT_EQ(reader.readLine(), std::optional<QString>(QString::fromUtf8("caf\u00e8")));
    EXPECT_FALSE(reader.readLine());
}

} // namespace
