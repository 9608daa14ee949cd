// Plain text keeps its encoding, byte-order mark and line ends; formatting is shown but not
// stored, so formatting alone never writes the file.
#include "wordproc/engine/open_document.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"
#include "wordproc/tests/test_files.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <ostream>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// Runs the same steps as a replace-all: finds every match in the whole story, turns the matches
// into edits and applies them in one call. A format that is not empty also sets the last flag of
// the replacement.
void replaceAll(OpenDocument& document, const QString& find, const QString& with,
                ReplacementFormat format = {}) {
    FindOptions options;
    options.text = find;
    const QList<Match> matches =
        Finder(options).all(document.story().text, 0, document.storyLength());
    document.apply(replacementEdits(document.story().text, matches, options,
                                    {with, format, !format.isEmpty()}));
}

// One round trip: the file's bytes before the replacement and the exact bytes expected after
// saving.
struct TextCase {
    const char* name;
    QByteArray before;
    QByteArray after; // "pear" replaced by "plum"
};

// Test output names the case, not its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextCases : public ::testing::TestWithParam<TextCase> {};

// Saves over the loaded file and compares raw bytes, so a lost byte-order mark or a changed line
// end fails the test even where the text reads the same.
TEST_P(TextCases, ReplacingKeepsEncodingAndLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    writeBytes(path, GetParam().before);
    auto document = OpenDocument::load(path);
    EXPECT_EQ(document->formatName(), QStringLiteral("text"));
    replaceAll(*document, QStringLiteral("pear"), QStringLiteral("plum"));
    document->save();
    EXPECT_EQ(readBytes(path), GetParam().after);
}

// The encoder puts the byte-order mark in front, which the backend needs to recognise UTF-16.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The first case mixes CRLF, LF and a lone CR and ends without a line end. In "eight_bit" the byte
// E9 is followed by a space, which is not valid UTF-8, so the 8-bit fallback is used. A hex escape
// runs on over any hex digits after it, so a letter from a to f must not directly follow one.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TextCases,
    ::testing::Values(
        TextCase{"utf8_mixed_line_ends", "pear\r\npeach\npear\rend", "plum\r\npeach\nplum\rend"},
        TextCase{"utf8_bom", "\xEF\xBB\xBFp\xC3\xA9 pear\r\n", "\xEF\xBB\xBFp\xC3\xA9 plum\r\n"},
        TextCase{"eight_bit", "caf\xE9 pear\r\n", "caf\xE9 plum\r\n"},
        TextCase{"utf16le_bom", utf16("pear é\r\n", QStringConverter::Utf16LE),
                 utf16("plum é\r\n", QStringConverter::Utf16LE)},
        TextCase{"utf16be_bom", utf16("a pear", QStringConverter::Utf16BE),
                 utf16("a plum", QStringConverter::Utf16BE)}),
    [](const auto& info) { return std::string(info.param.name); });

// The search text spans characters within one line, so it is found only if that line stays whole
// in the story.
TEST(Text, EachLineIsAParagraph) {
    const auto document = OpenDocument::load(fixture("poi_Bug47742-text.txt"));
    EXPECT_TRUE(document->story().text.startsWith(QStringLiteral("{0>Der Aaa Satz.")));
    EXPECT_FALSE(document->story().text.contains(u'\n'));
    FindOptions options;
    options.text = QStringLiteral("Satz.<}0{>The");
    EXPECT_FALSE(Finder(options).all(document->story().text, 0, document->storyLength()).isEmpty());
}

TEST(Text, FormattingIsShownButNotStored) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, "poi_SampleDoc.txt");
    const QByteArray original = readBytes(path);
    auto document = OpenDocument::load(path);
    // The replacement text is empty but a format is given: the matches keep their text and only
    // get the colour checked below.
    replaceAll(*document, QStringLiteral("test"), QString(), {6, std::nullopt});
    EXPECT_FALSE(document->story().runs.isEmpty());
    EXPECT_EQ(document->story().runs.first().format.color, 0xFF0000u);
    EXPECT_FALSE(document->isModified());
    // Saving after a formatting change must leave the file's bytes alone.
    document->save();
    EXPECT_EQ(readBytes(path), original);
}

} // namespace
