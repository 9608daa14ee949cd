/*
 * Checks how RtfDocument reads RTF into a story, takes edits and writes the bytes back. Most tests
 * build a document from a literal, apply edits given as offsets into its story, then build a
 * second document from the serialized bytes, so that a result has to hold in the file and not only
 * in memory. In the expected strings '|' stands for a paragraph mark. In the strings from marks(),
 * B is bold, R is red, X is both, and '.' is anything else, other colours included.
 */
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/rtf/rtf_backend.h"
#include "wordproc/formats/rtf/rtf_document.h"

#include "wordproc/tests/story_marks.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wordproc::rtf {
namespace {

using namespace wordproc::testing;

// Stops at the first zero byte, so a literal with an embedded NUL would be cut short there.
QByteArray bytesOf(const char* rtf) {
    return QByteArray(rtf);
}

QString textOf(const RtfDocument& document) {
    return testing::visibleText(document.story());
}

// Saving and reading again: what a user sees after re-opening the file.
RtfDocument reopened(const RtfDocument& document) {
    return RtfDocument(document.serialize());
}

// `text` is UTF-16, so an expected character beyond ASCII doesn't depend on the code page under
// test.
struct StoryCase {
    const char* name;
    const char* rtf;
    const char16_t* text;
};

TEST(RtfDocument, ReadsTheMainStoryOnly) {
    const StoryCase cases[] = {
        {"tables and info are not text",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator G;}"
         "\\pard Hello\\par World\\par}",
         u"Hello|World|"},
        {"headers, footers, footnotes, pictures and \\* groups",
         "{\\rtf1{\\header H}{\\footerl F}\\pard A{\\footnote N\\par}B"
         "{\\pict\\wmetafile8 0102}{\\*\\bkmkstart x}C{\\*\\unknown U}\\par}",
         u"ABC|"},
        {"field results but not field instructions",
         "{\\rtf1 Go {\\field{\\*\\fldinst { HYPERLINK \"x\" }}{\\fldrslt {click}}} now\\par}",
         u"Go click now|"},
        {"binary data is never text", "{\\rtf1 a{\\pict\\bin3 x\\}}b\\par}", u"ab|"},
        {"characters by control word",
         "{\\rtf1 a\\tab b\\line c\\~d\\emdash e\\{\\}\\\\\\lquote\\rquote\\par}",
         u"a\tb\vc\u00A0d\u2014e{}\\\u2018\u2019|"},
        {"line ends in the file are ignored", "{\\rtf1 ab\r\ncd\r\n\\par}", u"abcd|"},
        {"table cells and rows end paragraphs",
         "{\\rtf1\\trowd\\cellx100\\cellx200 \\intbl A\\cell B\\cell\\row \\pard C\\par}",
         u"A|B||C|"},
        {"nested tables without their fallback copy",
         "{\\rtf1 \\intbl\\itap2 X\\nestcell{\\*\\nesttableprops\\nestrow}"
         "{\\nonesttables fallback\\par}Y\\cell\\row}",
         u"X|Y||"},
        {"list numbers are not text", "{\\rtf1 {\\listtext 1.\\tab}Item\\par}", u"Item|"},
        {"deleted revisions are not text", "{\\rtf1 a{\\deleted gone}b\\par}", u"ab|"},
        {"code page of the document", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\par}",
         u"\u041F\u0440\u0438|"},
        {"code page of a font's character set",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
         "\\f0 \\'e9 {\\f1 \\'e9}\\par}",
         u"\u00E9 \u0439|"},
        {"double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2A\\par}",
         u"\u3042\u3044A|"},
        {"unicode escapes and their fallback",
         "{\\rtf1 \\u8216\\'93hi\\u8217\\'94 {\\uc2\\u228\\'E8a}\\uc0\\u945 b\\uc1\\u233eabc\\par}",
         u"\u2018hi\u2019 \u00E4\u03B1b\u00E9abc|"},
        {"negative unicode values", "{\\rtf1 \\u-3913?\\par}", u"\uF0B7|"},
        {"text after the last mark is a paragraph", "{\\rtf1 a\\par b}", u"a|b|"},
        {"a font defined after its text still gives its code page",
         "{\\rtf1\\ansi\\f1 \\'e9\\par{\\fonttbl{\\f1\\fcharset204 Cyr;}}}", u"\u0439|"},
    };
    for (const StoryCase& c : cases) {
        // Adds the case's name to a failure message, as all the cases share one expectation.
        SCOPED_TRACE(c.name);
        const RtfDocument document(bytesOf(c.rtf));
        EXPECT_EQ(textOf(document), QString::fromUtf16(c.text));
    }
}

TEST(RtfDocument, ReadsBoldAndColour) {
    const RtfDocument document(
        bytesOf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                "a{\\b b\\cf1 c\\b0 d}{\\cf2 e}\\plain f\\par}"));
    // One letter per character: b is bold, c bold and red, d only red after \b0. The blue e shows
    // as '.', so its colour is checked separately below.
    EXPECT_EQ(marks(document.story()), QStringLiteral(".BXR..|"));
    // Offset 4 is e. \cf2 counts from the empty automatic entry at 0, which makes red 1 and blue
    // 2.
    EXPECT_EQ(formatAt(document.story(), 4).color, 0x0000FFu);
}

// Reading throws both for plain text and for empty input, while recognise() answers without
// throwing. The last input lacks just the backslash before rtf1.
TEST(RtfDocument, RefusesWhatIsNotRtf) {
    EXPECT_THROW(RtfDocument(bytesOf("hello")), FormatError);
    EXPECT_THROW(RtfDocument(bytesOf("")), FormatError);
    EXPECT_EQ(rtfBackend().recognise(bytesOf("{\\rtf1 x}"), {}), Recognition::Certain);
    EXPECT_EQ(rtfBackend().recognise(bytesOf("{rtf1 x}"), {}), Recognition::No);
}

TEST(RtfDocument, UnchangedDocumentIsWrittenBackByteForByte) {
    // Mixes spellings that writing from the story alone would lose: a letter as \'41, a fallback
    // character, and a line break that isn't part of the text.
    const QByteArray input = bytesOf("{\\rtf1\\ansi{\\colortbl;}\\b\\'41 {\\u233?x}\r\n\\par}");
    RtfDocument document(input);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.serialize(), input);
    // An empty list of edits must leave the bytes alone too.
    document.apply({});
    EXPECT_EQ(document.serialize(), input);
}

TEST(RtfDocument, ARealDocumentKeepsItsBytesAndTakesEditsAcrossFormatting) {
    QFile file(QStringLiteral(VERBEX_TEST_DATA_DIR "/poi_hmef-message.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    RtfDocument document(input);
    EXPECT_EQ(document.serialize(), input);
    const QString text = document.story().text;
    const qsizetype five = text.indexOf(QStringLiteral("five files."));
    const qsizetype hell = text.indexOf(QStringLiteral("from Hell!"));
    // Stops the test here if a phrase is missing, because -1 would turn the ranges below into
    // nonsense.
    ASSERT_GE(five, 0);
    ASSERT_GE(hell, 0);
    // "files. ... Five" crosses from the bold first paragraph's end; "from Hell!" crosses
    // into the red word and out of it.
    document.apply({notBold(five + 5, five + 11), highlight(hell, hell + 10, black),
                    replace(text.indexOf(QStringLiteral("Outlook")),
                            text.indexOf(QStringLiteral("Outlook")) + 7, QStringLiteral("Word"))});
    const RtfDocument again = reopened(document);
    // Changes every "Outlook" while the edit changes the first one, so the comparison relies on
    // the text having just one.
    QString expected = text;
    expected.replace(QStringLiteral("Outlook"), QStringLiteral("Word"));
    EXPECT_EQ(again.story().text, expected);
    EXPECT_EQ(marks(again.story()), marks(document.story()));
    // `five` and `hell` were measured before the edits. They still fit the new story only because
    // the word that shrinks from seven letters to four comes after them. The first five letters,
    // "five ", stay bold and the six of "files." do not.
    EXPECT_EQ(marks(again.story()).mid(five, 12), QStringLiteral("BBBBB......|"));
    for (qsizetype i = hell; i < hell + 10; ++i)
        EXPECT_EQ(formatAt(again.story(), i).color, black) << i;
    // Its colour table has black already: everything before the first changed paragraph
    // is as it was.
    EXPECT_TRUE(document.serialize().startsWith(input.left(input.indexOf("These are five"))));
}

TEST(RtfDocument, TextAfterTheDocumentsLastBraceIsNoPartOfItAndStaysInTheFile) {
    // Some mail programs and converters leave text, or a second document, after the end.
    const QByteArray input =
        bytesOf("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\pard Hello apple\\par}\r\n"
                "apple trailing text\r\n{\\rtf1 second apple}\r\n");
    RtfDocument document(input);
    EXPECT_EQ(textOf(document), QStringLiteral("Hello apple|"));
    const qsizetype at = document.story().text.indexOf(QStringLiteral("apple"));
    document.apply({highlight(at, at + 5)});
    const QByteArray saved = document.serialize();
    // The highlight needs a colour table that this input lacks, so bytes are added before the
    // tail. It is therefore compared from the end of the file, not at its old offset.
    EXPECT_TRUE(saved.endsWith("\\par}\r\napple trailing text\r\n{\\rtf1 second apple}\r\n"))
        << saved.toStdString();
    EXPECT_EQ(reopened(document).story().text, document.story().text);
}

TEST(RtfDocument, HighlightsAcrossFormattingChanges) {
    const QByteArray input = bytesOf("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}"
                                     "{\\colortbl;\\red0\\green0\\blue255;}"
                                     "\\pard He{\\b llo Wor}ld\\par Next\\par}");
    RtfDocument document(input);
    ASSERT_EQ(textOf(document), QStringLiteral("Hello World|Next|"));
    document.apply({highlight(3, 10)}); // "lo Worl": from inside the bold group to after it
    EXPECT_TRUE(document.isModified());
    const QByteArray saved = document.serialize();
    // Red is appended after blue. Putting it earlier would renumber the existing entries and
    // recolour any text that refers to them.
    EXPECT_TRUE(saved.contains("{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"));
    EXPECT_TRUE(saved.endsWith("\\par Next\\par}")) << "other paragraphs stay as they were";
    const RtfDocument again = reopened(document);
    EXPECT_EQ(textOf(again), QStringLiteral("Hello World|Next|"));
    // The bold group covers offsets 2 to 8 and the highlight 3 to 9. That leaves one bold letter,
    // six bold and red ones, and the l at 9 red only, after the group has closed.
    EXPECT_EQ(marks(again.story()), QStringLiteral("..BXXXXXXR.|....|"));
    EXPECT_EQ(marks(document.story()), marks(again.story()));
}

TEST(RtfDocument, CreatesAColourTableWhenThereIsNone) {
    // The header ends differently in each: after a font table, at a control word with its space,
    // and at a bare \ansi followed directly by \'e9. In the last one the binary data is the three
    // bytes \b1, so abc is not bold.
    const RtfDocument cases[] = {
        RtfDocument(bytesOf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\pard abc\\par}")),
        RtfDocument(bytesOf("{\\rtf1\\ansi abc\\par}")),
        RtfDocument(bytesOf("{\\rtf1\\ansi\\'e9bc\\par}")),
        // Three bytes of binary data ending the header: the new table goes after them, not
        // between \bin3 and the bytes it announces.
        RtfDocument(bytesOf("{\\rtf1\\ansi\\bin3\\b1abc\\par}")),
    };
    // Copies each document, since the array is const and apply() changes the document.
    for (RtfDocument document : cases) {
        document.apply({highlight(1, 2), highlight(2, 3, black)});
        const QByteArray saved = document.serialize();
        EXPECT_TRUE(saved.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"))
            << saved.constData();
        const RtfDocument again = reopened(document);
        EXPECT_EQ(again.story().text, document.story().text);
        // The first character was not edited and must keep the automatic colour, so the new table
        // has to open with the empty entry that \cf0 stands for.
        EXPECT_EQ(formatAt(again.story(), 0).color, std::nullopt);
        EXPECT_EQ(formatAt(again.story(), 1).color, red);
        EXPECT_EQ(formatAt(again.story(), 2).color, black);
    }
}

// The table ends in \blue255 with no ';' and blue still counts as entry 1. A colour added after it
// needs that entry closed first, or the new red, green and blue values would run into it and \cf1
// would no longer be blue.
TEST(RtfDocument, AddsColoursToATableWhoseLastEntryIsUnterminated) {
    RtfDocument document(bytesOf("{\\rtf1{\\colortbl;\\red0\\green0\\blue255}\\cf1 abc\\par}"));
    EXPECT_EQ(formatAt(document.story(), 0).color, 0x0000FFu);
    document.apply({highlight(0, 1)});
    const RtfDocument again = reopened(document);
    EXPECT_EQ(formatAt(again.story(), 0).color, red);
    EXPECT_EQ(formatAt(again.story(), 1).color, 0x0000FFu);
}

TEST(RtfDocument, BoldOffIsWrittenAsB0) {
    RtfDocument document(bytesOf("{\\rtf1 {\\b bold text}\\par}"));
    StoryEdit edit;
    edit.start = 0;
    edit.end = 4;
    edit.format.bold = false;
    document.apply({edit});
    // The words stay inside the original \b group, so leaving bold out would not be enough: it has
    // to be switched off. The inner group limits that to four letters, and " text" stays bold.
    EXPECT_TRUE(document.serialize().contains("{\\b0 bold}"));
    EXPECT_EQ(marks(reopened(document).story()), QStringLiteral("....BBBBB|"));
}

TEST(RtfDocument, ReplacesAcrossFormattingChangesWithTheFirstCharactersFormatting) {
    RtfDocument document(bytesOf("{\\rtf1 He{\\b llo} World\\par}"));
    // The range starts on the bold l and ends in plain text. The replacement takes its formatting
    // from that first character, so both new letters are bold.
    document.apply({replace(2, 8, QStringLiteral("ya"))}); // "llo Wo"
    const RtfDocument again = reopened(document);
    EXPECT_EQ(textOf(again), QStringLiteral("Heyarld|"));
    EXPECT_EQ(marks(again.story()), QStringLiteral("..BB...|"));
    EXPECT_EQ(marks(document.story()), marks(again.story()));
}

TEST(RtfDocument, ReplacementWithFormattingAndSeveralEditsInOneParagraph) {
    RtfDocument document(bytesOf("{\\rtf1 one two one two\\par one\\par}"));
    FormatChange redFormat;
    redFormat.color = red;
    // All offsets refer to the story before any of these edits. "one" in the second paragraph is
    // at 16 to 19 even though the first paragraph gets shorter, and deleting 8 to 11 leaves the
    // spaces on both sides of it.
    document.apply({replace(0, 3, QStringLiteral("1"), redFormat), highlight(4, 7),
                    replace(8, 11, QString()), replace(16, 19, QStringLiteral("uno"))});
    const RtfDocument again = reopened(document);
    EXPECT_EQ(textOf(again), QStringLiteral("1 two  two|uno|"));
    EXPECT_EQ(marks(again.story()), QStringLiteral("R.RRR.....|...|"));
    EXPECT_EQ(textOf(document), textOf(again));
}

TEST(RtfDocument, EncodesReplacementsInTheCodePageWhereTheyAreWritten) {
    struct Case {
        const char* rtf;
        const char16_t* replacement;
        const char* written;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252 x\\par}", u"caf\u00E9", "caf\\'e9"},
        {"{\\rtf1\\ansi\\ansicpg1251 x\\par}", u"\u0416", "\\'c6"},
        {"{\\rtf1\\ansi\\ansicpg1252 x\\par}", u"\u0416", "\\u1046?"},
        {"{\\rtf1\\ansi\\ansicpg1252\\uc2 x\\par}", u"\u0416", "\\u1046??"},
        {"{\\rtf1\\ansi\\ansicpg1252\\uc0 x\\par}", u"\u0416", "\\u1046 "},
        {"{\\rtf1\\ansi x\\par}", u"\U0001F600", "\\u-10179?\\u-8704?"},
        {"{\\rtf1\\ansi x\\par}", u"a{b}\\c\td", "a\\{b\\}\\\\c\\tab d"},
    };
    for (const Case& c : cases) {
        RtfDocument document(bytesOf(c.rtf));
        const QString replacement = QString::fromUtf16(c.replacement);
        document.apply({replace(0, 1, replacement)});
        EXPECT_TRUE(document.serialize().contains(c.written)) << document.serialize().constData();
        // Compares the raw story text, so the mark is the real character here and not the '|' that
        // textOf() shows.
        EXPECT_EQ(reopened(document).story().text, replacement + QChar(paragraphMark));
    }
}

TEST(RtfDocument, KeepsControlWordsApartFromTheTextWrittenAfterThem) {
    struct Case {
        const char* rtf;
        StoryEdit edit;
        const char16_t* text;
    };
    // Each edit puts new neighbours beside a control word or \'. Writing yz straight after \b
    // would make the word \byz, deleting the ';' would make \babc, and a leading space would be
    // swallowed as the delimiter. In \'9pa the \' has no two hex digits, so 9pa is text; deleting
    // p would bring 9 and a together as the byte \'9a. Replacing the p of \'p with ab has the same
    // risk.
    const Case cases[] = {
        {"{\\rtf1 {\\b\\'41}x\\par}", replace(0, 1, QStringLiteral("yz")), u"yzx|"},
        {"{\\rtf1 \\b;abc\\par}", replace(0, 1, QString()), u"abc|"},
        {"{\\rtf1 \\b;abc\\par}", replace(0, 1, QStringLiteral(" 1")), u" 1abc|"},
        {"{\\rtf1 a\\b;\\par}", replace(1, 2, QStringLiteral("z")), u"az|"},
        {"{\\rtf1 ab\\b\\'41\\cf0-x\\par}", replace(2, 3, QString()), u"ab-x|"},
        {"{\\rtf1 {\\ibm37field}\\par}", replace(0, 1, QString()), u"ield|"},
        {"{\\rtf1 x\\'9pa\\par}", replace(2, 3, QString()), u"x9a|"},
        {"{\\rtf1 x\\'p9a\\par}", replace(1, 2, QString()), u"x9a|"},
        {"{\\rtf1 x\\'p\\par}", replace(1, 2, QStringLiteral("ab")), u"xab|"},
        {"{\\rtf1 {\\ibm37field}\\par}", replace(1, 3, QStringLiteral("5 ")), u"f5 ld|"},
    };
    for (const Case& c : cases) {
        RtfDocument document(bytesOf(c.rtf));
        document.apply({c.edit});
        EXPECT_EQ(textOf(reopened(document)), QString::fromUtf16(c.text))
            << document.serialize().constData();
        // The edited document in memory must agree with the reread one, or later edits would use
        // wrong offsets.
        EXPECT_EQ(textOf(document), QString::fromUtf16(c.text));
    }
}

TEST(RtfDocument, RewrittenParagraphsReadLikeTheWholeDocument) {
    // The font table comes after the text that uses it.
    RtfDocument document(
        bytesOf("{\\rtf1\\ansi\\f1 x\\'e9\\par{\\fonttbl{\\f1\\fcharset204 Cyr;}}}"));
    // Only x is replaced, but the whole paragraph is read again. The \'e9 left in it must still
    // become U+0439 through font 1's character set; with the default code page it would turn into
    // U+00E9.
    document.apply({replace(0, 1, QStringLiteral("\u0416"))});
    EXPECT_EQ(textOf(document), QStringLiteral("\u0416\u0439|"));
    EXPECT_EQ(textOf(reopened(document)), textOf(document));
}

TEST(RtfDocument, TextWrittenAfterAUnicodeEscapeShortOfItsFallbackIsNotSkipped) {
    RtfDocument document(bytesOf("{\\rtf1 a{\\u233}\\par}"));
    document.apply({replace(2, 2, QStringLiteral("zz"))});
    EXPECT_EQ(textOf(reopened(document)), QStringLiteral("a\u00E9zz|"));
}

TEST(RtfDocument, ReplacesAUnicodeCharacterWithItsFallback) {
    RtfDocument document(bytesOf("{\\rtf1 x\\uc2\\u228\\'E8ay\\par}"));
    ASSERT_EQ(textOf(document), QStringLiteral("x\u00E4y|")); // \'E8 and a are the fallback
    document.apply({replace(1, 2, QStringLiteral("o"))});
    EXPECT_EQ(textOf(reopened(document)), QStringLiteral("xoy|"));
    EXPECT_FALSE(document.serialize().contains("\\'E8a"));
}

} // namespace
} // namespace wordproc::rtf
