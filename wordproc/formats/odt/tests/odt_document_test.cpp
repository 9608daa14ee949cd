/*
 * Feeds small OpenDocument packages, built in memory or loaded from fixture files, to OdtDocument
 * and compares the story, the formatting marks and the saved package with what is expected. A
 * typical test builds a package with odt(), applies edits given as positions in the story text,
 * saves, opens the saved bytes again and looks at the result. In the expected strings a vertical
 * bar stands for the end of a paragraph; in marks, B is bold, R is the highlight's red and a dot
 * is neither.
 */
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/odt/odt_backend.h"
#include "wordproc/formats/odt/odt_document.h"

#include "wordproc/tests/story_marks.h"
#include "wordproc/tests/test_files.h"

#include <QFile>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

namespace wordproc::odt {
namespace {

using namespace wordproc::testing;

// A file that cannot be opened fails the test but does not stop it: the ASSERT macros need a void
// function, so this one records the failure and goes on with empty bytes.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// What the archive records of one entry. An equal checksum shows that the contents are the same,
// and an equal compressed size is a further sign that the entry was carried over as it was.
struct Entry {
    QByteArray name;
    QByteArray data;
    std::uint16_t method = ZIP_CM_DEFLATE;
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
};

// A package written the way office suites write one: `mimetype` first and stored.
QByteArray makePackage(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QList<std::pair<QString, QByteArray>> named;
    for (const auto& [name, data] : entries)
        named.append({QString::fromUtf8(name), data});
    return wordproc::testing::makeZip(named, {QStringLiteral("mimetype")});
}

// Wraps a body in a complete content.xml. All prefixes that the test bodies use are declared on
// the root element; a body with another prefix needs its namespace added here.
QByteArray contentXml(const char* body, const char* automaticStyles = "") {
    // The QByteArray in front makes each + below join byte arrays; two plain char pointers could
    // not be added.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<office:document-content "
                      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                      "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                      "office:version=\"1.2\"><office:automatic-styles>") +
           automaticStyles + "</office:automatic-styles><office:body><office:text>" + body +
           "</office:text></office:body></office:document-content>";
}

// The smallest package the tests need, with the mimetype entry listed first because the order of
// the list is the order meant for the archive.
QByteArray odt(const char* body, const char* automaticStyles = "") {
    return makePackage({{"mimetype", "application/vnd.oasis.opendocument.text"},
                        {"content.xml", contentXml(body, automaticStyles)},
                        {"META-INF/manifest.xml", "<manifest/>"}});
}

// Every entry as stored: name, method, compressed size and checksum, in archive order.
QList<Entry> entriesOf(const QByteArray& package) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the source only borrows the bytes of the package,
    // which must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(package.constData(), package.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    QList<Entry> entries;
    // If opening failed, archive is null, the loop does not run and the list comes back empty.
    for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        Entry entry;
        entry.name = stat.name;
        entry.method = stat.comp_method;
        entry.compressedSize = stat.comp_size;
        entry.crc = stat.crc;
        entries.append(entry);
    }
    // Discarding closes the archive without writing and also releases the source, which the
    // archive took over when it was opened.
    if (archive)
        zip_discard(archive);
    zip_error_fini(&error);
    return entries;
}

QString textOf(const OdtDocument& document) {
    return visibleText(document.story());
}

// Goes through the saved bytes, so that a test sees what was really written and not what the
// edited document still holds in memory.
OdtDocument reopened(const OdtDocument& document) {
    return OdtDocument(document.serialize());
}

// Each case pairs a body with the story it must give. Expected texts are UTF-16 literals in which
// a line break shows as \v, a tab as \t and a paragraph's end as a vertical bar.
TEST(OdtDocument, ReadsTheMainStory) {
    struct Case {
        const char* name;
        const char* body;
        const char16_t* text;
    };
    // In the white space case the leading spaces vanish, the run holding a newline becomes one
    // space, and the space after b and the one that opens the span count as a single space
    // although an element boundary lies between them. In the frame case the outer paragraph is
    // finished first, so its two halves join before the boxed text follows.
    const Case cases[] = {
        {"paragraphs, headings and spans",
         "<text:h>Title</text:h><text:p>a<text:span>b</text:span>c</text:p>", u"Title|abc|"},
        {"spaces, tabs and line breaks",
         "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p>",
         u"a   b\tc\vd|"},
        {"white space collapses", "<text:p>  a \n  b <text:span> c</text:span></text:p>",
         u"a b c|"},
        {"lists, tables and sections",
         "<text:list><text:list-item><text:p>one</text:p><text:list><text:list-item>"
         "<text:p>two</text:p></text:list-item></text:list></text:list-item></text:list>"
         "<table:table><table:table-row><table:table-cell><text:p>c1</text:p></table:table-cell>"
         "<table:table-cell><text:p>c2</text:p></table:table-cell></table:table-row></table:table>"
         "<text:section><text:p>s</text:p></text:section>",
         u"one|two|c1|c2|s|"},
        {"notes, annotations and deletions are not text",
         "<text:tracked-changes><text:changed-region><text:deletion><text:p>gone</text:p>"
         "</text:deletion></text:changed-region></text:tracked-changes>"
         "<text:p>a<text:note><text:note-citation>1</text:note-citation><text:note-body>"
         "<text:p>note</text:p></text:note-body></text:note>b<office:annotation><text:p>c</text:p>"
         "</office:annotation><text:change text:change-id=\"x\"/>d</text:p>",
         u"abd|"},
        {"fields and links show their text",
         "<text:p><text:a>link</text:a> <text:page-number>3</text:page-number></text:p>",
         u"link 3|"},
        {"a frame's text is a paragraph of its own",
         "<text:p>before<draw:frame><draw:text-box><text:p>boxed</text:p></draw:text-box>"
         "</draw:frame> after</text:p>",
         u"before after|boxed|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(OdtDocument(odt(c.body))), QString::fromUtf16(c.text));
    }
}

TEST(OdtDocument, ReadsARealDocumentWithItsFormatting) {
    const OdtDocument document(fixture("odfpy_simplestyles.odt"));
    EXPECT_EQ(textOf(document),
              QStringLiteral("Plain text|Bold|Italic|Bold italic|Underline|Underline italic|"
                             "Underline bold italic|Km2 - superscript|H2O - subscript||"));
    // The 17 marks cover "Plain text" with its end (11), "Bold" with its end (5) and the first
    // letter of "Italic", which is a dot because marks tell bold and red but not italic.
    EXPECT_EQ(marks(document.story()).left(17), QStringLiteral("..........|BBBB|."));
    const OdtDocument frames(fixture("odfpy_imageslabels.odt"));
    EXPECT_TRUE(textOf(frames).startsWith(
        QStringLiteral("Left justified picture with paragraph anchor. No text flow.|"
                       "Right justified picture with paragraph anchor. No text flow.|Help|")));
    EXPECT_TRUE(textOf(OdtDocument(fixture("odfpy_simpletable.odt")))
                    .startsWith(QStringLiteral("Cell 1|Cell 2|")));
}

// An empty list of edits must not mark the document as modified, and saving must then return the
// input itself. The comparison covers the whole package, so compressing it anew could already make
// it fail.
TEST(OdtDocument, UnchangedDocumentIsWrittenBackByteForByte) {
    for (const char* name : {"odfpy_simplestyles.odt", "odfpy_imageslabels.odt"}) {
        const QByteArray input = fixture(name);
        OdtDocument document(input);
        document.apply({});
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(document.serialize(), input) << name;
    }
}

TEST(OdtDocument, HighlightsAcrossSpansAndRewritesOnlyContentXml) {
    const QByteArray input = fixture("odfpy_simplestyles.odt");
    OdtDocument document(input);
    const QString text = document.story().text;
    const qsizetype km = text.indexOf(QStringLiteral("Km2"));
    // The story ends a paragraph with \r, so this search cannot stop at a paragraph such as "Bold
    // italic", which only begins with the word.
    const qsizetype bold = text.indexOf(QStringLiteral("Bold\r"));
    // Both edits are positions in the same story text. The first takes bold away from two letters;
    // the second starts inside "Km2" and runs on past the superscript 2, so it has to cross a
    // change of formatting.
    document.apply({notBold(bold, bold + 2), highlight(km + 1, km + 6)}); // "m2 - "
    EXPECT_TRUE(document.isModified());
    const QByteArray saved = document.serialize();

    const QList<Entry> before = entriesOf(input);
    const QList<Entry> after = entriesOf(saved);
    // The loop below indexes both lists with one counter, so a different number of entries must
    // end the test here.
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(after.first().name, QByteArray("mimetype"));
    EXPECT_EQ(after.first().method, ZIP_CM_STORE);
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        // Only content.xml may differ in its data; its name and place in the archive have been
        // checked just above.
        if (before[i].name == "content.xml")
            continue;
        EXPECT_EQ(after[i].crc, before[i].crc) << before[i].name.constData();
        EXPECT_EQ(after[i].compressedSize, before[i].compressedSize) << before[i].name.constData();
    }

    const OdtDocument again(saved);
    EXPECT_EQ(again.story().text, text);
    const QString shown = marks(again.story());
    EXPECT_EQ(shown.mid(bold, 4), QStringLiteral("..BB"));
    EXPECT_EQ(shown.mid(km, 8), QStringLiteral(".RRRRR.."));
    // The edited document in memory must show the same formatting as the one read back from its
    // saved bytes.
    EXPECT_EQ(marks(document.story()), shown);
}

// The second batch works on a document that was already rewritten, and its piece lies between the
// two pieces of the first. Highlighting leaves the text alone, so positions counted in the
// original "one two three" still hold: 0 to 3, 4 to 7 and 8 to 13.
TEST(OdtDocument, AddsAutomaticStylesOnlyOncePerFormatting) {
    OdtDocument document(odt("<text:p>one two three</text:p>"));
    document.apply({highlight(0, 3), highlight(8, 13)});
    document.apply({highlight(4, 7)});
    const QByteArray saved = document.serialize();
    const OdtDocument again(saved);
    EXPECT_EQ(marks(again.story()), QStringLiteral("RRR.RRR.RRRRR|"));
}

// A single text:s element stands for all five spaces, at positions 1 to 5. Marking position 2 and
// positions 4 to 5 means it must be split into counts of 1, 1, 1 and 2 without changing the total.
TEST(OdtDocument, HighlightsSeveralPiecesOfOneRepeatedSpace) {
    OdtDocument document(odt("<text:p>a<text:s text:c=\"5\"/>b</text:p>"));
    document.apply({highlight(2, 3), highlight(4, 6)});
    const OdtDocument again = reopened(document);
    EXPECT_EQ(textOf(again), QStringLiteral("a     b|"));
    EXPECT_EQ(marks(again.story()), QStringLiteral("..R.RR.|"));
}

TEST(OdtDocument, ReplacesAcrossSpansWithTheFirstCharactersFormatting) {
    const char* styles = "<style:style style:name=\"B\" style:family=\"text\">"
                         "<style:text-properties fo:font-weight=\"bold\"/></style:style>";
    struct Case {
        const char* body;
        StoryEdit edit;
        const char16_t* text;
        const char16_t* marks;
    };
    // A change of colour only, so that the second case shows a replacement with formatting of its
    // own.
    FormatChange redFormat;
    redFormat.color = red;
    // In the first case "llo Wo" goes and "ya" takes the bold of the first l. In the second, "el"
    // goes and the new text is red but not bold, as the e was plain, while "lo" stays bold; its
    // two spaces must survive white space collapsing. The third removes the middle two of four
    // spaces and puts x between the others. The fourth deletes a tab, a letter and a line break.
    // The last has an empty range at the paragraph's end and so appends.
    const Case cases[] = {
        {"<text:p>He<text:span text:style-name=\"B\">llo</text:span> World</text:p>",
         replace(2, 8, QStringLiteral("ya")), u"Heyarld|", u"..BB...|"},
        {"<text:p>He<text:span text:style-name=\"B\">llo</text:span> World</text:p>",
         replace(1, 3, QStringLiteral("a  b\tc"), redFormat), u"Ha  b\tclo World|",
         u".RRRRRRBB......|"},
        {"<text:p>a<text:s text:c=\"4\"/>b</text:p>", replace(2, 4, QStringLiteral("x")), u"a x b|",
         u".....|"},
        {"<text:p>a<text:tab/>b<text:line-break/>c</text:p>", replace(1, 4, QString()), u"ac|",
         u"..|"},
        {"<text:p>end</text:p>", replace(3, 3, QStringLiteral(" more")), u"end more|",
         u"........|"},
    };
    for (const Case& c : cases) {
        OdtDocument document(odt(c.body, styles));
        document.apply({c.edit});
        const OdtDocument again = reopened(document);
        EXPECT_EQ(textOf(again), QString::fromUtf16(c.text)) << c.body;
        EXPECT_EQ(marks(again.story()), QString::fromUtf16(c.marks)) << c.body;
        // The story kept in memory after the edit must agree with the one read back.
        EXPECT_EQ(textOf(document), textOf(again));
    }
}

TEST(OdtDocument, AFieldIsFormattedFromOutsideNeverInsideItsShownText) {
    // A cross-reference, a bookmark reference and a user field, each with a match inside.
    OdtDocument document(
        odt("<text:p>See <text:reference-ref text:ref-name=\"r\" text:reference-format=\"text\">"
            "Figure one</text:reference-ref> and <text:bookmark-ref text:ref-name=\"b\">"
            "Figure two</text:bookmark-ref>, <text:user-field-get text:name=\"u\">Figure "
            "three</text:user-field-get> Figure</text:p>"));
    const QString before = document.story().text;
    QList<StoryEdit> edits;
    // Steps on by 6, the length of "Figure", so each search starts behind the previous match; a
    // result of -1 ends the loop. Four matches are found, three of them inside fields.
    for (qsizetype at = 0; (at = before.indexOf(QStringLiteral("Figure"), at)) >= 0; at += 6)
        edits.append(highlight(at, at + 6));
    document.apply(edits);
    const QByteArray saved = document.serialize();

    QByteArray content;
    for (const auto& [name, data] : zipEntries(saved))
        if (name == QStringLiteral("content.xml"))
            content = data;
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_buffer(content.constData(), std::size_t(content.size())));
    int fields = 0;
    for (const char* field : {"text:reference-ref", "text:bookmark-ref", "text:user-field-get"}) {
        // pugixml does not resolve namespaces, so the elements are looked up by their full
        // prefixed name.
        const pugi::xpath_node_set found =
            xml.select_nodes((QByteArray("//*[name()='") + field + "']").constData());
        ASSERT_EQ(found.size(), 1u) << field;
        const pugi::xml_node element = found.first().node();
        // find_child returns a null node, which counts as false, when no child is an element; the
        // field may hold nothing but its text.
        EXPECT_FALSE(element.find_child([](const pugi::xml_node& child) {
            return child.type() == pugi::node_element;
        })) << field
            << " holds markup";
        EXPECT_STREQ(element.parent().name(), "text:span") << field;
        ++fields;
    }
    EXPECT_EQ(fields, 3);

    // Each field shows red as a whole; the match outside the fields is red alone.
    const OdtDocument again(saved);
    EXPECT_EQ(again.story().text, before);
    // Reading the marks: "See " is 4 dots, "Figure one" 10 red, " and " 5 dots, "Figure two" 10
    // red, the comma and space 2 dots, "Figure three" 12 red, a space, and the plain "Figure" 6
    // red. The edits asked for only six characters in each field.
    EXPECT_EQ(marks(again.story()),
              QStringLiteral("....RRRRRRRRRR.....RRRRRRRRRR..RRRRRRRRRRRR.RRRRRR|"));
}

// Covers, in turn, bytes that only begin like a zip archive, a package without content.xml, XML
// that is not well formed, and a package whose mimetype names a spreadsheet although its
// content.xml could be read.
TEST(OdtDocument, RefusesWhatIsNotATextDocument) {
    EXPECT_THROW(OdtDocument(QByteArray("PK\x03\x04 not really")), FormatError);
    EXPECT_THROW(
        OdtDocument(makePackage({{"mimetype", "application/vnd.oasis.opendocument.text"}})),
        FormatError);
    EXPECT_THROW(OdtDocument(makePackage({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                          {"content.xml", "<office:document-content><unclosed>"}})),
                 FormatError);
    const QByteArray sheet =
        makePackage({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                     {"content.xml", contentXml("")}});
    // Braces are needed: with parentheses the statement would declare a new variable called sheet
    // instead of building a document from it.
    EXPECT_THROW(OdtDocument{sheet}, FormatError);
    // Unlike the constructor, recognition answers No and does not throw. The second argument is
    // empty in these calls, so the bytes have to decide.
    EXPECT_EQ(odtBackend().recognise(sheet, {}), Recognition::No);
    EXPECT_EQ(odtBackend().recognise(odt("<text:p/>"), {}), Recognition::Certain);
    EXPECT_EQ(odtBackend().recognise(fixture("odfpy_simpletable.odt"), {}), Recognition::Certain);
}

} // namespace
} // namespace wordproc::odt
