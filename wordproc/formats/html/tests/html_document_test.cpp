/*
 * Tests an HTML page held in memory: what text, charset and formatting are read from it, and what
 * bytes come out after edits. Most editing tests apply edits, look for the expected markup in the
 * saved bytes, then open those bytes again and compare text and marks, so that writing and reading
 * check each other. Expected strings show a paragraph mark as '|'. In the mark strings '.' stands
 * for plain, B for bold, R for red and X for bold and red.
 */
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/html/html_backend.h"
#include "wordproc/formats/html/html_document.h"

#include "wordproc/tests/story_marks.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wordproc::html {
namespace {

using namespace wordproc::testing;

QString textOf(const HtmlDocument& document) {
    return testing::visibleText(document.story());
}

// Reads the saved bytes as a new document, so a comparison with it covers what was written and not
// just the story in memory.
HtmlDocument reopened(const HtmlDocument& document) {
    return HtmlDocument(document.serialize());
}

TEST(HtmlDocument, ReadsTheBodysTextAsABrowserShowsIt) {
    struct Case {
        const char* name;
        const char* html;
        const char16_t* text;
    };
    // In the second case <br/><br> stands between d and e, yet no empty paragraph is expected
    // there. In the character reference case the no-break space survives next to an ordinary
    // space, because only ordinary white space collapses, and the ampersand of AT&T stays as it
    // is. In the last case "1." is a text token between two declarations, so leaving it out is up
    // to the document and not the tokenizer.
    const Case cases[] = {
        {"head, script and style are not text",
         "<html><head><title>T</title><style>p{}</style></head><body><p>One</p>"
         "<script>var x = '<p>no</p>';</script><p>Two</p></body></html>",
         u"One|Two|"},
        {"blocks and line breaks end paragraphs",
         "<body><div>a<p>b</p>c<br>d<br/><br>e</div><ul><li>f<li>g</ul><table><tr><td>h<td>i"
         "</table></body>",
         u"a|b|c|d|e|f|g|h|i|"},
        {"white space collapses", "<body><p>  a \r\n  b\t</p><p> <b> c</b> d </p></body>",
         u"a b|c d|"},
        {"preformatted text keeps it", "<body><pre>a  b\r\nc</pre></body>", u"a  b|c|"},
        {"character references",
         "<body>&lt;&amp;&gt; caf&eacute; &#233;&#x263A; &nbsp;x AT&T &amp</body>",
         u"<&> caf\u00E9 \u00E9\u263A \u00A0x AT&T &|"},
        {"a fragment without body", "<p>frag</p>", u"frag|"},
        {"Word's list markers and comments are not text",
         "<body><p><![if !supportLists]>1.<![endif]>Item<!--[if gte mso "
         "9]>x<![endif]--></p></body>",
         u"Item|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(HtmlDocument(QByteArray(c.html))), QString::fromUtf16(c.text));
    }
}

// The cases go from a charset named in a meta tag, quoted or not, to a UTF-8 byte order mark, to
// no declaration at all, where UTF-8 is expected, and end with UTF-16.
TEST(HtmlDocument, ReadsTheCharsetFromTheMetaTagOrTheByteOrderMark) {
    const QByteArray cyrillic = "<html><head><meta http-equiv=Content-Type "
                                "content=\"text/html; charset=windows-1251\"></head>"
                                "<body>\xCF\xF0\xE8</body></html>";
    EXPECT_EQ(textOf(HtmlDocument(cyrillic)), QStringLiteral("\u041F\u0440\u0438|"));
    const QByteArray latin = "<meta charset=\"iso-8859-1\"><body>caf\xE9</body>";
    EXPECT_EQ(textOf(HtmlDocument(latin)), QStringLiteral("caf\u00E9|"));
    const QByteArray utf8 = "\xEF\xBB\xBF<p>caf\xC3\xA9</p>";
    EXPECT_EQ(textOf(HtmlDocument(utf8)), QStringLiteral("caf\u00E9|"));
    const QByteArray undeclared = "<body>caf\xC3\xA9</body>";
    EXPECT_EQ(HtmlDocument(undeclared).charset(), QByteArray("UTF-8"));
    const QString page = QStringLiteral("<html><body>caf\u00E9 one</body></html>");
    QByteArray utf16 = "\xFF\xFE";
    // utf16() gives the units in the machine's byte order, so they fit the FF FE mark on a
    // little-endian machine.
    utf16 += QByteArray(reinterpret_cast<const char*>(page.utf16()), page.size() * 2);
    HtmlDocument wide(utf16);
    EXPECT_EQ(textOf(wide), QStringLiteral("caf\u00E9 one|"));
    EXPECT_EQ(wide.serialize(), utf16);
    // The edit goes through the UTF-8 form the page is held in, so the saved bytes must have been
    // turned back into UTF-16 with their mark.
    wide.apply({highlight(5, 8)});
    EXPECT_TRUE(wide.serialize().startsWith("\xFF\xFE"));
    EXPECT_EQ(marks(reopened(wide).story()), QStringLiteral(".....RRR|"));
    // A lone surrogate could not be written back as it was.
    EXPECT_THROW(HtmlDocument(QByteArray("\xFF\xFE<\0p\0>\0\x00\xD8x\0", 10)), FormatError);
}

TEST(HtmlDocument, ReadsBoldAndColour) {
    const HtmlDocument document(QByteArray(
        "<body><p>a<b>b<font color=red>c</font><span style='font-weight:normal'>d</span></b>"
        "<span style=\"color:#0000ff\">e</span><h1>f</h1></body>"));
    // The d is plain because its span switches off the bold of the <b> around it. The blue e also
    // shows as '.', as the marks tell only red apart, so its colour is checked by position.
    EXPECT_EQ(marks(document.story()), QStringLiteral(".BX..|B|"));
    EXPECT_EQ(formatAt(document.story(), 4).color, 0x0000FFu);
}

TEST(HtmlDocument, RecognisesPages) {
    struct Case {
        const char* content;
        const char* path;
        Recognition expected;
    };
    // A doctype or an <html> tag is enough whatever the path, even after spaces and in capitals.
    // Loose tags count only together with an HTML file name, and such a name without tags counts
    // for nothing.
    const Case cases[] = {
        {"<!DOCTYPE html><p>x", "a.txt", Recognition::Certain},
        {"  <HTML><body>x", "a", Recognition::Certain},
        {"<p>x</p><br>", "a.htm", Recognition::Possible},
        {"<p>x</p>", "a.txt", Recognition::No},
        {"plain text", "a.html", Recognition::No},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlBackend().recognise(QByteArray(c.content), QString::fromUtf8(c.path)),
                  c.expected)
            << c.content;
}

TEST(HtmlDocument, HighlightsAcrossTagsWithSpans) {
    const QByteArray input =
        "<html><body><p>He<b>llo Wor</b>ld</p><p>Next &amp; last</p></body></html>";
    HtmlDocument document(input);
    EXPECT_EQ(document.serialize(), input);
    ASSERT_EQ(textOf(document), QStringLiteral("Hello World|Next & last|"));
    // Positions count the paragraph mark at 11, so 17 is the '&' of the second paragraph. The
    // first range runs from the second l of Hello to the l of World and crosses </b>, so it needs
    // one span inside the <b> and one after it; a single span would overlap the tag.
    document.apply({highlight(3, 10), highlight(17, 20)});
    EXPECT_TRUE(document.isModified());
    const QByteArray saved = document.serialize();
    EXPECT_TRUE(saved.contains("<p>He<b>l<span style=\"color:#FF0000\">lo Wor</span></b><span "
                               "style=\"color:#FF0000\">l</span>d</p>"))
        << saved.constData();
    // The '&' is one story character but five bytes, and the span has to go round the whole
    // reference.
    EXPECT_TRUE(saved.contains("<span style=\"color:#FF0000\">&amp; l</span>"));
    const HtmlDocument again = reopened(document);
    EXPECT_EQ(textOf(again), QStringLiteral("Hello World|Next & last|"));
    EXPECT_EQ(marks(again.story()), QStringLiteral("..BXXXXXXR.|.....RRR...|"));
}

TEST(HtmlDocument, ClearsAndSetsBoldWithSpans) {
    HtmlDocument document(
        QByteArray("<body><b>bold</b> <span style='color:red'>red</span></body>"));
    StoryEdit notBold;
    notBold.start = 0;
    notBold.end = 4;
    // Bold that comes from an enclosing <b> is undone by a span with normal weight, and the <b>
    // itself stays.
    notBold.format.bold = false;
    StoryEdit black;
    black.start = 5;
    black.end = 8;
    // Black is a colour of its own here and not "no colour". The marks cannot show the difference,
    // so the test also reads the colour at 6.
    black.format.color = 0x000000;
    document.apply({notBold, black});
    EXPECT_TRUE(document.serialize().contains("<span style=\"font-weight:normal\">bold</span>"));
    const HtmlDocument again = reopened(document);
    EXPECT_EQ(marks(again.story()), QStringLiteral("........|"));
    EXPECT_EQ(formatAt(again.story(), 6).color, 0x000000u);
}

TEST(HtmlDocument, ReplacesAcrossTagsAndEncodesReferences) {
    HtmlDocument document(QByteArray("<body><p>He<b>llo</b> World &amp; co</p></body>"));
    FormatChange redFormat;
    redFormat.color = red;
    // The first edit takes "llo Wo", which starts inside the <b>, and the new text is expected to
    // be bold throughout like its first replaced character. The second range reaches over the
    // paragraph mark at 16, and the mark must still be there.
    document.apply({replace(2, 8, QStringLiteral("y<&>\u00A0\u263A")),
                    replace(12, 17, QStringLiteral("end"), redFormat)});
    const QByteArray saved = document.serialize();
    EXPECT_TRUE(saved.contains("y&lt;&amp;&gt;&nbsp;\xE2\x98\xBA")) << saved.constData();
    const HtmlDocument again = reopened(document);
    EXPECT_EQ(textOf(again), QStringLiteral("Hey<&>\u00A0\u263Arld end|"));
    EXPECT_EQ(marks(again.story()), QStringLiteral("..BBBBBB....RRR|"));
    // The story kept in memory after the edits must equal what a fresh read gives.
    EXPECT_EQ(textOf(document), textOf(again));
}

TEST(HtmlDocument, WritesCharactersOutsideThePagesCharsetAsReferences) {
    HtmlDocument document(QByteArray("<meta charset=windows-1252><body>x</body>"));
    // windows-1252 has a byte for the first letter, E9, but none for U+0416, which is therefore
    // written in decimal: 0x416 is 1046.
    document.apply({replace(0, 1, QStringLiteral("\u00E9\u0416"))});
    EXPECT_TRUE(document.serialize().contains("\xE9&#1046;"));
    EXPECT_EQ(textOf(reopened(document)), QStringLiteral("\u00E9\u0416|"));
}

TEST(HtmlDocument, KeepsAmpersandsAndAnglesApartFromWhatSplicesBring) {
    struct Case {
        const char* html;
        StoryEdit edit;
        const char16_t* text;
    };
    // Each deletion brings bytes together that would read as markup: "&" meets "amp;", "<" meets
    // "b", and "&amp" without a semicolon meets "x". The text must come back as the characters
    // that were left.
    const Case cases[] = {
        {"<body>&x amp;</body>", replace(1, 3, QString()), u"&amp;|"},
        {"<body>a < b</body>", replace(3, 4, QString()), u"a <b|"},
        {"<body>&amp x</body>", replace(1, 2, QString()), u"&x|"},
    };
    for (const Case& c : cases) {
        HtmlDocument document{QByteArray(c.html)};
        document.apply({c.edit});
        EXPECT_EQ(textOf(reopened(document)), QString::fromUtf16(c.text))
            << document.serialize().constData();
    }
}

} // namespace
} // namespace wordproc::html
