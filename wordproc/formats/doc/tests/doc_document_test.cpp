// Word 97-2003 documents: the main story as LibreOffice reads the same files, finding with
// Word's options, highlighting, clearing, replacing and deleting in place, and the file
// structures that must agree with the edited text afterwards.
#include "wordproc/formats/backend_registry.h"
#include "wordproc/formats/doc/doc_bytes.h"
#include "wordproc/formats/doc/doc_document.h"
#include "wordproc/formats/doc/tests/doc_test_edits.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/compound_file.h"

#include "wordproc/tests/story_marks.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace wordproc::doc {
namespace {

using namespace wordproc::testing;
using namespace wordproc::doc::testing;

// A missing file is reported by the check but doesn't stop the test: the function returns a value,
// so gtest's ASSERT macros can't be used here. The caller then gets an empty array, and whatever
// parses it may fail a second time.
QByteArray readTestFile(const QString& name) {
    QFile file(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// LibreOffice's text export of a test document, kept beside it.
QStringList libreOfficeLines(const QString& name) {
    // Lines are trimmed and blank ones dropped, exactly as storyLines does on the other side.
    // Change both together, or the comparison fails on spacing alone.
    QStringList lines;
    for (const QString& line :
         QString::fromUtf8(readTestFile(name + QStringLiteral(".libreoffice.txt"))).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

// The story's paragraphs and manual lines as a text export writes them: one per line.
QStringList storyLines(const Story& story) {
    // A paragraph mark (\r) and a manual line break (\v) both split the text. Empty paragraphs
    // vanish here, so a test that cares about them has to look at the story text itself.
    QStringList lines;
    for (const QString& line : story.text.split(QRegularExpression(QStringLiteral("[\r\v]"))))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

// Goes through the saved bytes, so what a test then checks was really written to the file and read
// back, not just held in memory after apply.
DocDocument reopened(DocDocument& document) {
    return DocDocument(document.serialize());
}

// Every position of `term` in the story.
QList<qsizetype> occurrences(const Story& story, const QString& term) {
    QList<qsizetype> found;
    // The search goes on after the whole match, so overlapping matches are not listed: "aa" in
    // "aaa" gives just position 0. The term must not be empty, because the step forward is its
    // length.
    for (qsizetype at = story.text.indexOf(term); at >= 0;
         at = story.text.indexOf(term, at + term.size()))
        found.append(at);
    return found;
}

// The parts of one saved file that the position-table checks need. The offsets in fib apply to the
// two streams beside it, so members of two files must not be mixed.
struct Streams {
    QByteArray wordDocument;
    QByteArray table;
    Fib fib;
};

Streams streamsOf(const QByteArray& file) {
    const CompoundFile compound = CompoundFile::read(file);
    Streams streams;
    streams.wordDocument = compound.stream(QStringLiteral("WordDocument"));
    // The FIB has to be read first, because it names the table stream that belongs to this
    // document.
    streams.fib = readFib(streams.wordDocument);
    streams.table = compound.stream(streams.fib.tableStreamName());
    return streams;
}

// The character positions of the position table `index` of the FIB.
QList<std::int32_t> positionsOf(const Streams& streams, int index, int recordSize) {
    // The FIB gives each table an offset into the table stream and a length in bytes; recordSize
    // is the number of data bytes kept per entry besides its position.
    const std::uint32_t fc = streams.fib.fc(streams.wordDocument, index);
    const std::uint32_t lcb = streams.fib.lcb(streams.wordDocument, index);
    QList<std::int32_t> positions;
    // A length of zero means that the document has no such table. Going on would wrap the unsigned
    // lcb - 4 round to a huge count.
    if (lcb == 0)
        return positions;
    // A table of n records holds n + 1 four-byte positions followed by the n records. Three fields
    // with 2-byte records take 4 * 4 + 3 * 2 = 22 bytes, and (22 - 4) / 6 + 1 gives the 4
    // positions back.
    const qint64 count = (lcb - 4) / (4 + recordSize) + 1;
    // The positions stand together at the front of the table, so the step is 4 bytes whatever the
    // record size.
    for (qint64 i = 0; i < count; ++i)
        positions.append(std::int32_t(u32At(streams.table, fc + 4 * i)));
    return positions;
}

// The characters at the given positions of every story's text.
QString charactersAt(const QByteArray& file, const QList<std::int32_t>& positions) {
    const Streams streams = streamsOf(file);
    const DocText text = DocText::read(streams.wordDocument, streams.table, streams.fib);
    QString characters;
    // A position past the end gives '#' instead of being skipped, so the result keeps one
    // character per position and two files can be compared entry by entry.
    for (std::int32_t cp : positions)
        characters.append(cp < text.text.size() ? text.text[cp] : QChar(u'#'));
    return characters;
}

TEST(DocDocument, ReadsTheMainStoryAsLibreOfficeDoes) {
    // Plain paragraphs, three pieces of UTF-16 text with headers and footers left out, a
    // hyperlink field's result, nested table cells, and characters outside Latin-1.
    for (const char* name :
         {"poi_SampleDoc.doc", "poi_HeaderFooterUnicode.doc", "poi_hyperlink.doc",
          "poi_innertable.doc", "poi_testRangeReplacement.doc"}) {
        SCOPED_TRACE(name);
        const DocDocument document(readTestFile(QString::fromLatin1(name)));
        EXPECT_EQ(storyLines(document.story()), libreOfficeLines(QString::fromLatin1(name)));
        // storyLines drops blank lines and would hide a missing final paragraph mark, so the end
        // of the story is checked separately.
        EXPECT_TRUE(document.story().text.endsWith(QChar(paragraphMark)));
    }
}

TEST(DocDocument, LeavesNotesCommentsAndFieldInstructionsOutOfTheStory) {
    const DocDocument fields(readTestFile(QStringLiteral("poi_test-fields.doc")));
    // The date is the result of a field and belongs to the story, while the instruction that
    // produced it (CREATEDATE, checked below) does not. The exact list also leaves no room for the
    // text of the notes or the comment.
    EXPECT_EQ(storyLines(fields.story()),
              (QStringList{"19/11/2010 14:49:00", "Here is a link to an endnote",
                           "Here is a link to a footnote", "Some annotation linking here"}));
    EXPECT_FALSE(fields.story().text.contains(QStringLiteral("CREATEDATE")));
    const DocDocument footnote(readTestFile(QStringLiteral("poi_footnote.doc")));
    EXPECT_EQ(visibleText(footnote.story()), QStringLiteral("Test text|"));
}

TEST(DocDocument, LeavesDeletedRevisionsOutAndKeepsInsertedOnes) {
    // The document tracks changes: "While" became "When" (the "ile" deleted, "n" inserted), a
    // whole sentence was deleted and " my insert" inserted.
    DocDocument document(readTestFile(QStringLiteral("poi_MarkAuthorsTable.doc")));
    const QString& text = document.story().text;
    EXPECT_TRUE(text.contains(QStringLiteral("When the overall framework")));
    // "Whenile" is what would be read if the deleted letters were kept beside the inserted ones.
    EXPECT_FALSE(text.contains(QStringLiteral("Whenile")));
    EXPECT_FALSE(text.contains(QStringLiteral("The two top level models")));
    EXPECT_TRUE(text.contains(QStringLiteral("a logical my insert structure")));
    // An edit next to deleted text keeps the deleted text in the file, still deleted.
    document.apply(replaceAll(document.story(), plain(QStringLiteral("When")),
                              replacement(QStringLiteral("Whereas"))));
    // The deletion has to survive in the saved properties: if writing the edit lost it, "ile"
    // would come back into the story right after the replaced word.
    const DocDocument saved = reopened(document);
    EXPECT_TRUE(saved.story().text.contains(QStringLiteral("Whereas the overall framework")));
    EXPECT_FALSE(saved.story().text.contains(QStringLiteral("ile the overall")));
}

TEST(DocDocument, CellAndRowMarksEndParagraphs) {
    // In the expected text '|' stands for the end of a paragraph. "C||" is the end of cell C
    // followed by the mark of its row, so a row of three cells gives four marks, and "1|2||" is a
    // row of two cells with three.
    const DocDocument document(readTestFile(QStringLiteral("poi_innertable.doc")));
    // Each cell ends a paragraph and so does each row's end mark, as in RTF.
    EXPECT_TRUE(visibleText(document.story()).startsWith(QStringLiteral("A|B|C||D|E|1|2||3|4||")));
}

TEST(DocDocument, ReadsCharacterColourAndBold) {
    const DocDocument sample(readTestFile(QStringLiteral("poi_SampleDoc.doc")));
    // "It's also in blue" and the page-two lines are coloured #548DD4 in the file, which
    // LibreOffice shows as that colour as well.
    const qsizetype blue = sample.story().text.indexOf(QStringLiteral("also in blue"));
    // indexOf gives -1 when the text is missing, which is no position to ask a format for, so the
    // test stops here.
    ASSERT_GE(blue, 0);
    EXPECT_EQ(formatAt(sample.story(), blue).color, QRgb(0x548DD4));
    // Text without a colour of its own has no value at all, which is not the same as text set to
    // black.
    EXPECT_EQ(formatAt(sample.story(), 0).color, std::nullopt);
    const DocDocument replacement(readTestFile(QStringLiteral("poi_testRangeReplacement.doc")));
    EXPECT_TRUE(formatAt(replacement.story(), 0).bold); // the heading "Introduction"
    // Position 20 lies beyond the 12 letters of the heading, in the text that follows it.
    EXPECT_FALSE(formatAt(replacement.story(), 20).bold);
}

// poi_SampleDoc.doc with its one 8-bit piece (138 characters at byte 2048) split after "I am "
// into two, the second carrying a property group that makes it red, as Word's fast save
// writes formatting changes.
QByteArray fastSavedSample() {
    CompoundFile file = CompoundFile::read(readTestFile(QStringLiteral("poi_SampleDoc.doc")));
    QByteArray stream = file.stream(QStringLiteral("WordDocument"));
    const Fib fib = readFib(stream);
    QByteArray table = file.stream(fib.tableStreamName());
    QByteArray clx;
    // A property group is the byte 1, a 16-bit length (here 3) and that many bytes of properties.
    // The size 6 is passed explicitly because the data contains a zero byte, at which a plain C
    // string would end.
    clx.append("\x01\x03\x00\x42\x2A\x06", 6); // one group: sprmCIco red
    // The byte 2 starts the piece table, which must come after all the property groups.
    clx.append('\x02');
    // Length of what follows: three 4-byte positions and two 8-byte piece descriptors, 28 bytes in
    // all.
    appendU32(clx, 3 * 4 + 2 * 8);
    for (std::uint32_t cp : {0u, 5u, 138u})
        appendU32(clx, cp);
    // 8-bit text takes one byte per character, so the second piece starts 5 bytes after the first,
    // at 2053. Together the pieces cover the same bytes as the single piece did, and no text has
    // to move.
    for (const auto& [fc, prm] : {std::pair{2048u, 0}, std::pair{2053u, 1}}) {
        appendU16(clx, 0);
        // Bit 30 marks a piece as 8-bit, and the offset of such a piece is stored doubled: 2048
        // becomes 0x1000, written as 0x40001000.
        appendU32(clx, (fc * 2) | 0x40000000);
        // An odd value refers to a property group, with the group's index in the upper 15 bits, so
        // 1 means group 0. The value 0 adds no properties to the piece.
        appendU16(clx, std::uint16_t(prm));
    }
    // The new data goes to the end of the table stream, so its offset is the stream's size before
    // the append below. Taken afterwards, it would point past the data. The length is stored 4
    // bytes after the offset.
    putU32(stream, fib.pairOffset(fcLcb::clx), std::uint32_t(table.size()));
    putU32(stream, fib.pairOffset(fcLcb::clx) + 4, std::uint32_t(clx.size()));
    table.append(clx);
    file.setStream(QStringLiteral("WordDocument"), stream);
    file.setStream(fib.tableStreamName(), table);
    return file.write();
}

TEST(DocDocument, ReadsAndKeepsTheFormattingOfFastSavedPieces) {
    DocDocument document(fastSavedSample());
    EXPECT_TRUE(visibleText(document.story()).startsWith(QStringLiteral("I am a test document|")));
    // marks gives one character per character of the story, R for red. The first five belong to
    // the plain piece, and "a test document" supplies the 15 red ones.
    EXPECT_TRUE(marks(document.story()).startsWith(QStringLiteral(".....RRRRRRRRRRRRRRR|")));
    document.apply(replaceAll(document.story(), plain(QStringLiteral("test")),
                              replacement(QStringLiteral("trial"))));
    // "am" lies in the first piece, which has no properties of its own, so its new colour is not
    // overridden. marks shows R for red alone, which is why the green letters are still dots
    // below.
    document.apply(
        replaceAll(document.story(), plain(QStringLiteral("am")), colour(4, QStringLiteral("am"))));
    const DocDocument saved = reopened(document);
    EXPECT_TRUE(visibleText(saved.story()).startsWith(QStringLiteral("I am a trial document|")));
    // One R more than before: "trial" is a letter longer than "test" and has to stay red
    // throughout, although the piece had to be edited to hold it.
    EXPECT_TRUE(marks(saved.story()).startsWith(QStringLiteral(".....RRRRRRRRRRRRRRRR|")));
    // The piece's red is applied after the characters' own colour, so green shows only where
    // the piece has none.
    EXPECT_EQ(formatAt(saved.story(), 2).color, QRgb(0x00FF00));
}

TEST(DocDocument, RefusesWhatItCannotReadWithTheReason) {
    try {
        DocDocument document(readTestFile(QStringLiteral("poi_Word6.doc")));
        FAIL() << "a Word 6.0 document was opened";
    } catch (const FormatError& error) {
        EXPECT_TRUE(error.reason().contains(QStringLiteral("Word 6.0/95"))) << error.what();
    }

    const QByteArray original = readTestFile(QStringLiteral("poi_SampleDoc.doc"));
    // One way of spoiling the WordDocument stream in place, and a part of the reason that the
    // refusal must then give.
    struct Damage {
        const char* name;
        std::function<void(QByteArray&)> change;
        const char* reason;
    };
    // The flag word at offset 10 is changed with OR so that its other flags stay as they were.
    // Pair 33 is the location of the piece table, moved here far beyond the stream, and 12 bytes
    // into the FIB's block of lengths is that of the main text, raised to over 16 million
    // characters.
    const Damage damages[] = {
        {"encrypted", [](QByteArray& s) { putU16(s, 10, u16At(s, 10) | 0x0100); }, "encrypted"},
        {"obfuscated", [](QByteArray& s) { putU16(s, 10, u16At(s, 10) | 0x8100); }, "encrypted"},
        {"piece table beyond the table stream",
         [](QByteArray& s) { putU32(s, readFib(s).pairOffset(33), 0x7FFFFFF0); }, "damaged"},
        {"main text longer than the pieces",
         [](QByteArray& s) { putU32(s, readFib(s).rgLwOffset + 12, 0x00FFFFFF); }, "damaged"},
        {"not a Word stream", [](QByteArray& s) { putU16(s, 0, 0x1234); }, "not a Word document"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each case starts from the undamaged file again, so no refusal can be due to the damage
        // of an earlier case.
        CompoundFile file = CompoundFile::read(original);
        QByteArray stream = file.stream(QStringLiteral("WordDocument"));
        damage.change(stream);
        file.setStream(QStringLiteral("WordDocument"), stream);
        try {
            // The container is written anew around the damaged stream and stays well formed, so
            // the refusal has to come from reading the Word data.
            DocDocument document(file.write());
            FAIL() << "opened";
        } catch (const FormatError& error) {
            EXPECT_TRUE(error.reason().contains(QLatin1StringView(damage.reason))) << error.what();
        }
    }
}

TEST(DocDocument, TheBackendTakesWordFilesAndLeavesOtherCompoundFiles) {
    const FormatBackend* backend =
        backendFor(readTestFile(QStringLiteral("poi_SampleDoc.doc")), QStringLiteral("x.doc"));
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), QStringLiteral("doc"));
    // A .dot template is the same format; the name is only a hint.
    EXPECT_EQ(backendFor(readTestFile(QStringLiteral("poi_SampleDoc.doc")), QStringLiteral("x.dot"))
                  ->name(),
              QStringLiteral("doc"));

    // Without a WordDocument stream the file is still a compound file but no longer a Word
    // document, so the doc backend must leave it to another one.
    CompoundFile works = CompoundFile::read(readTestFile(QStringLiteral("poi_SampleDoc.doc")));
    works.removeStream(QStringLiteral("WordDocument"));
    works.setStream(QStringLiteral("CONTENTS"), QByteArray(600, 'x'));
    const FormatBackend* other = backendFor(works.write(), QStringLiteral("x.wps"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name(), QStringLiteral("legacy"));

    // A truncated document is refused with the compound file's own reason.
    const QByteArray truncated = readTestFile(QStringLiteral("poi_SampleDoc.doc")).left(3000);
    // The first 3000 bytes keep the start of the file but not the rest. The doc backend must still
    // be chosen, so that load can raise the error with its reason.
    const FormatBackend* damaged = backendFor(truncated, QStringLiteral("x.doc"));
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->name(), QStringLiteral("doc"));
    EXPECT_THROW(damaged->load(truncated, QStringLiteral("x.doc")), FormatError);
}

TEST(DocDocument, FindsWithWordsOptions) {
    // The text of poi_SampleDoc.doc as LibreOffice reads it: "I am a test document", "This
    // is page 1", "I am Calibri (Body) in font size 11", "This is page two", "It's Arial
    // Black in 16 point", "It's also in blue".
    const DocDocument document(readTestFile(QStringLiteral("poi_SampleDoc.doc")));
    const QString& story = document.story().text;
    struct Case {
        const char* name;
        FindOptions options;
        QStringList found;
    };
    const FindOptions matchCase = plain(QStringLiteral("i am"));
    FindOptions anyCase = plain(QStringLiteral("i am"));
    anyCase.matchCase = false;
    // "This is page 1" and "This is page two" contain "is" twice each, once inside "This". Taking
    // whole words leaves one per line.
    FindOptions wholeWord = plain(QStringLiteral("is"));
    wholeWord.wholeWord = true;
    FindOptions wildcards = plain(QStringLiteral("p?ge"));
    wildcards.wildcards = true;
    // Here the search term is the plural while the text has the singular, so a plain search would
    // find nothing.
    FindOptions forms = plain(QStringLiteral("documents"));
    forms.allWordForms = true;
    const Case cases[] = {
        {"match case finds nothing", matchCase, {}},
        {"any case", anyCase, {"I am", "I am"}},
        {"whole word leaves This out", wholeWord, {"is", "is"}},
        {"wildcards", wildcards, {"page", "page"}},
        {"all word forms", forms, {"document"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList found;
        // The end of a match is the position after its last character, so end - start is its
        // length.
        for (const Match& match : Finder(c.options).all(story, 0, story.size()))
            found.append(story.mid(match.start, match.end - match.start));
        EXPECT_EQ(found, c.found);
    }
}

TEST(DocDocument, HighlightingMakesTheMatchesRedAndKeepsEveryOtherColour) {
    // Three pieces, the term "in" in each of them and in black, blue and bold text.
    for (const char* name :
         {"poi_HeaderFooterUnicode.doc", "poi_SampleDoc.doc", "poi_MarkAuthorsTable.doc"}) {
        SCOPED_TRACE(name);
        DocDocument document(readTestFile(QString::fromLatin1(name)));
        // This has to be a copy: apply changes the document's story, and the old formats are
        // compared with the new ones below.
        const Story before = document.story();
        const QString term = QStringLiteral("in");
        // The term is replaced by itself in red, so the text keeps its length and position i names
        // the same character before and after.
        document.apply(replaceAll(before, plain(term), colour(6, term)));
        EXPECT_TRUE(document.isModified());
        const DocDocument saved = reopened(document);
        const Story& after = saved.story();
        ASSERT_EQ(after.text, before.text);
        QList<bool> inMatch(after.text.size(), false);
        const QList<qsizetype> found = occurrences(after, term);
        // Without a match the loops below would check no recoloured character and the test would
        // pass for nothing.
        ASSERT_FALSE(found.isEmpty());
        for (qsizetype at : found)
            for (qsizetype i = at; i < at + term.size(); ++i)
                inMatch[i] = true;
        for (qsizetype i = 0; i < after.text.size(); ++i) {
            if (after.text[i] == QChar(paragraphMark))
                continue;
            const CharFormat now = formatAt(after, i);
            const CharFormat was = formatAt(before, i);
            // Inside a match the new colour wins over whatever was there; outside it even a
            // missing colour must stay missing.
            if (inMatch[i])
                ASSERT_EQ(now.color, QRgb(red)) << i;
            else
                ASSERT_EQ(now.color, was.color) << i;
            ASSERT_EQ(now.bold, was.bold) << i;
        }
    }
}

TEST(DocDocument, ClearingMakesTheMatchesBlackAndNotBoldRemovesBold) {
    DocDocument document(readTestFile(QStringLiteral("poi_testRangeReplacement.doc")));
    const QString term = QStringLiteral("Introduction");
    document.apply(replaceAll(document.story(), plain(term), colour(6, term)));
    // The second request works on the result of the first before anything is saved, so the black
    // has to replace a red that exists in memory alone.
    document.apply(replaceAll(document.story(), plain(term), colour(1, term)));
    ReplaceRequest notBold = replacement(QString());
    notBold.format.bold = false;
    notBold.formatOn = true;
    document.apply(replaceAll(document.story(), plain(term), notBold));
    const DocDocument saved = reopened(document);
    // Clearing sets black as an explicit colour; it does not go back to having none.
    EXPECT_EQ(formatAt(saved.story(), 0).color, QRgb(black));
    EXPECT_FALSE(formatAt(saved.story(), 0).bold);
    EXPECT_EQ(visibleText(saved.story()), visibleText(document.story()));
}

TEST(DocDocument, ReplacesWithLongerAndShorterTextAcrossPiecesAndInTables) {
    struct Case {
        const char* file;
        const char* term;
        const char* replacement;
    };
    // The terms cover growth, shrinkage and removal, e.g. "big" to "enormous" adds 5 characters,
    // "document" to "doc" takes 5 away and "H" disappears.
    const Case cases[] = {
        {"poi_SampleDoc.doc", "page", "leaf of paper"},
        {"poi_SampleDoc.doc", "document", "doc"},
        {"poi_HeaderFooterUnicode.doc", "big", "enormous"}, // crosses two pieces
        {"poi_HeaderFooterUnicode.doc", "French text", "texte"},
        {"poi_innertable.doc", "D", "Delta, the fourth"},
        {"poi_innertable.doc", "H", ""},
        {"poi_testRangeReplacement.doc", "${organization}", "Apache Software Foundation"},
        {"poi_MarkAuthorsTable.doc", "project", "job"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.term);
        DocDocument document(readTestFile(QString::fromLatin1(c.file)));
        const QString term = QString::fromUtf8(c.term);
        const QString with = QString::fromUtf8(c.replacement);
        QString expected = document.story().text;
        // The expected text comes from QString's own replace, so it does not depend on the finder
        // or the edits being tested.
        expected.replace(term, with);
        document.apply(replaceAll(document.story(), plain(term),
                                  with.isEmpty() ? ReplaceRequest{} : replacement(with)));
        // Checked in memory first and after reopening below, which tells a wrong edit from a wrong
        // write.
        EXPECT_EQ(document.story().text, expected);
        const DocDocument saved = reopened(document);
        EXPECT_EQ(saved.story().text, expected);
        // The replacement takes the formatting of the first character it replaced.
        if (!with.isEmpty()) {
            // The file is read again because document already holds the replaced text and its
            // formats.
            const DocDocument before(readTestFile(QString::fromLatin1(c.file)));
            const qsizetype was = before.story().text.indexOf(term);
            const qsizetype now = saved.story().text.indexOf(with);
            // Nothing before the first match changes, so the replacement must begin exactly where
            // the term did.
            ASSERT_EQ(now, was);
            for (qsizetype i = now; i < now + with.size(); ++i)
                EXPECT_EQ(formatAt(saved.story(), i), formatAt(before.story(), was)) << i;
        }
    }
}

TEST(DocDocument, AnUnchangedSaveIsTheFileByteForByte) {
    for (const char* name : {"poi_SampleDoc.doc", "poi_HeaderFooterUnicode.doc",
                             "poi_SimpleMacro.doc", "poi_test-fields.doc"}) {
        SCOPED_TRACE(name);
        const QByteArray original = readTestFile(QString::fromLatin1(name));
        DocDocument document(original);
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(document.serialize(), original);
        // An empty list of edits must count as no change; otherwise the save would rewrite the
        // streams and differ from the original.
        document.apply({});
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(document.serialize(), original);
    }
}

TEST(DocDocument, AnEditRewritesOnlyTheTextStreams) {
    // poi_SimpleMacro.doc carries macros, summaries and an object pool beside its text.
    const QByteArray original = readTestFile(QStringLiteral("poi_SimpleMacro.doc"));
    DocDocument document(original);
    document.apply(replaceAll(document.story(), plain(QStringLiteral("macro")),
                              replacement(QStringLiteral("Visual Basic"))));
    const QByteArray saved = document.serialize();
    const CompoundFile before = CompoundFile::read(original);
    const CompoundFile after = CompoundFile::read(saved);
    EXPECT_EQ(after.streamPaths(), before.streamPaths());
    int compared = 0;
    for (const QString& path : before.streamPaths()) {
        // The text may be kept with either table stream, so both names are left out along with
        // WordDocument. The other streams must come through byte for byte.
        if (path == QStringLiteral("WordDocument") || path == QStringLiteral("1Table") ||
            path == QStringLiteral("0Table"))
            continue;
        EXPECT_EQ(after.stream(path), before.stream(path)) << path.toStdString();
        ++compared;
    }
    // Makes sure that the loop really compared other streams, at least four of them.
    EXPECT_GT(compared, 3);
    EXPECT_TRUE(DocDocument(saved).story().text.contains(QStringLiteral("Visual Basic")));
}

TEST(DocDocument, PositionTablesFollowTheEditedText) {
    // poi_test-fields.doc has fields, a footnote, an endnote, a comment and its bookmark,
    // shapes and sections; every table must still point at the characters it did.
    const QByteArray original = readTestFile(QStringLiteral("poi_test-fields.doc"));
    DocDocument document(original);
    // Each "link" grows by 25 characters, and the edit after it removes the 9 of each "Here is a",
    // so positions have to move forward for one and back for the other.
    document.apply(replaceAll(document.story(), plain(QStringLiteral("link")),
                              replacement(QStringLiteral("considerably longer reference"))));
    document.apply(
        replaceAll(document.story(), plain(QStringLiteral("Here is a")), replacement(QString())));
    const QByteArray saved = document.serialize();
    const Streams before = streamsOf(original);
    const Streams after = streamsOf(saved);
    // recordSize must match the table's real record length, as positionsOf derives the number of
    // entries from it. It is 0 for a table made of positions alone.
    struct Table {
        const char* name;
        int index;
        int recordSize;
    };
    const Table tables[] = {
        {"fields", fcLcb::plcfFldMom, 2},
        {"footnote references", fcLcb::plcffndRef, 2},
        {"endnote references", fcLcb::plcfendRef, 2},
        {"comment references", fcLcb::plcfandRef, 30},
        {"comment ranges start", fcLcb::plcfAtnBkf, 4},
        {"comment ranges end", fcLcb::plcfAtnBkl, 0},
        {"shapes", fcLcb::plcSpaMom, 26},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        const QList<std::int32_t> was = positionsOf(before, table.index, table.recordSize);
        const QList<std::int32_t> now = positionsOf(after, table.index, table.recordSize);
        // No entry may be lost or added by the edits. The test stops here if one was, since the
        // comparison below goes entry by entry.
        ASSERT_EQ(now.size(), was.size());
        // All but the last position (which ends the table) name a character; it must be
        // the same character as before.
        EXPECT_EQ(charactersAt(saved, now.mid(0, now.size() - 1)),
                  charactersAt(original, was.mid(0, was.size() - 1)));
    }
    const DocDocument reread(saved);
    // The counts in the FIB include text that the story leaves out, such as field instructions, so
    // the growth is compared and not the lengths themselves.
    EXPECT_EQ(after.fib.ccpText - before.fib.ccpText,
              reread.story().text.size() - DocDocument(original).story().text.size());
    // The last position of the section table marks its end and must move by the full growth of the
    // main text.
    EXPECT_EQ(positionsOf(after, fcLcb::plcfSed, 12).last(),
              positionsOf(before, fcLcb::plcfSed, 12).last() + after.fib.ccpText -
                  before.fib.ccpText);
    // The footnotes, comments and endnotes were not edited, so their lengths must stay the same
    // even though their text now starts later.
    EXPECT_EQ(after.fib.ccpFtn, before.fib.ccpFtn);
    EXPECT_EQ(after.fib.ccpAtn, before.fib.ccpAtn);
    EXPECT_EQ(after.fib.ccpEdn, before.fib.ccpEdn);
}

TEST(DocDocument, AReplacementAcrossAFieldEndKeepsTheField) {
    // "Before text; Hyperlink text; after text": the field's result ends after "Hyperlink
    // text", so "text; after" spans the field's end mark, which must survive.
    const QByteArray original = readTestFile(QStringLiteral("poi_hyperlink.doc"));
    DocDocument document(original);
    const qsizetype at = document.story().text.indexOf(QStringLiteral("text; after"));
    // The phrase starts at 23: "Before text; " has 13 characters and "Hyperlink " has 10. A result
    // of 20 or less would mean that some earlier text was matched.
    ASSERT_GT(at, 20);
    // "text; after" is 11 characters in the story. The field's end mark lies among them in the
    // document but is not part of the story, so the range does not count it.
    document.apply({StoryEdit{at, at + 11, QStringLiteral("words, and"), {}}});
    const QByteArray saved = document.serialize();
    EXPECT_EQ(visibleText(DocDocument(saved).story()),
              QStringLiteral("Before text; Hyperlink words, and text|"));
    const Streams after = streamsOf(saved);
    const QList<std::int32_t> fields = positionsOf(after, fcLcb::plcfFldMom, 2);
    // The characters are the field's begin mark, separator and end mark. All three must still be
    // there, in this order, and be what the field table points at.
    EXPECT_EQ(charactersAt(saved, fields.mid(0, fields.size() - 1)),
              QString::fromUtf16(u"\u0013\u0014\u0015"));
}

TEST(DocDocument, EditsAfterASaveBuildOnTheSavedFile) {
    DocDocument document(readTestFile(QStringLiteral("poi_SampleDoc.doc")));
    document.apply(replaceAll(document.story(), plain(QStringLiteral("page")),
                              replacement(QStringLiteral("sheet"))));
    const QByteArray first = document.serialize();
    document.markSaved();
    EXPECT_FALSE(document.isModified());
    // After markSaved the saved bytes are the new starting point, so saving again must return them
    // unchanged and not append the same edit a second time.
    EXPECT_EQ(document.serialize(), first);
    document.apply(replaceAll(document.story(), plain(QStringLiteral("sheet")),
                              colour(6, QStringLiteral("sheet"))));
    const DocDocument second(document.serialize());
    EXPECT_EQ(second.story().text.count(QStringLiteral("sheet")), 2);
    // Two times "sheet" makes 10 red letters, so the new colour was applied to the text written by
    // the first save and to nothing else.
    EXPECT_EQ(marks(second.story()).count(u'R'), 10);
}

} // namespace
} // namespace wordproc::doc
