// Word 6.0/95 documents: the main story's text as LibreOffice reads it, from a file saved in
// full and from one fast-saved with a piece table, in the document's code page; terms found
// and replaced in memory; saving refused with the file left as it was; damaged files refused
// with a reason.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/formats/doc/doc_backend.h"
#include "wordproc/formats/doc/doc_bytes.h"
#include "wordproc/formats/doc/doc_document.h"
#include "wordproc/formats/doc/tests/doc_test_edits.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/compound_file.h"
#include "wordproc/tests/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordproc::doc {
namespace {

using namespace wordproc::testing;
using namespace wordproc::doc::testing;

const QString word6Name = QStringLiteral("poi_Word6.doc");

// Offsets in the Word 6.0/95 FIB: the flags, the install language, the main text's length
// and the piece table's place.
constexpr qint64 flagsAt = 10, lidAt = 6, ccpTextAt = 0x34, fcClxAt = 0x160, lcbClxAt = 0x164;

QStringList paragraphsOf(const Story& story) {
    QStringList paragraphs = story.text.split(QChar(paragraphMark));
    paragraphs.removeLast(); // after the last mark
    return paragraphs;
}

std::unique_ptr<LoadedDocument> loaded(const QByteArray& bytes) {
    return docBackend().load(bytes, QStringLiteral("/documents/old.doc"));
}

// poi_Word6.doc with its WordDocument stream changed by `change`.
QByteArray withWordDocument(const std::function<void(QByteArray&)>& change) {
    CompoundFile file = CompoundFile::read(readBytes(fixture(word6Name)));
    QByteArray stream = file.stream(wordDocumentStream);
    change(stream);
    file.setStream(wordDocumentStream, stream);
    return file.write();
}

// A fast-saved Russian Word 6.0 document: two pieces whose bytes lie in the stream in the
// opposite order of their text, a field, table cells and Cyrillic letters in Windows-1251.
const QByteArray firstPiece("Before \x13 HYPERLINK \"x\" \x14shown\x15 after\r");
const QByteArray secondPiece("cell\x07next\x07\x07\xC4\xE0\xF2\xE0\r");
const QStringList fastSavedParagraphs = {QStringLiteral("Before shown after"),
                                         QStringLiteral("cell"), QStringLiteral("next"), QString(),
                                         QStringLiteral("Дата")};

void makeFastSaved(QByteArray& stream) {
    const qint64 second = stream.size();
    stream.append(secondPiece);
    const qint64 first = stream.size();
    stream.append(firstPiece);
    const auto total = std::uint32_t(firstPiece.size() + secondPiece.size());
    QByteArray clx;
    clx.append('\x01'); // a property group no piece uses
    appendU16(clx, 3);
    clx.append("\x00\x00\x00", 3);
    clx.append('\x02');
    appendU32(clx, 4 * 3 + 8 * 2);
    appendU32(clx, 0);
    appendU32(clx, std::uint32_t(firstPiece.size()));
    appendU32(clx, total);
    for (const qint64 fc : {first, second}) {
        appendU16(clx, 0);
        appendU32(clx, std::uint32_t(fc));
        appendU16(clx, 0);
    }
    putU32(stream, fcClxAt, std::uint32_t(stream.size()));
    putU32(stream, lcbClxAt, std::uint32_t(clx.size()));
    stream.append(clx);
    putU16(stream, flagsAt, u16At(stream, flagsAt) | 0x0004);
    putU16(stream, lidAt, 0x0419);
    putU32(stream, ccpTextAt, total);
}

TEST(Word6Document, ReadsTheMainStoryAsLibreOfficeDoes) {
    // LibreOffice's text export of poi_Word6.doc, kept beside it.
    QStringList expected = QString::fromUtf8(readBytes(fixture(word6Name + ".libreoffice.txt")))
                               .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected, QStringList{QStringLiteral("The quick brown fox jumps over the lazy dog")});
    const auto document = loaded(readBytes(fixture(word6Name)));
    EXPECT_EQ(paragraphsOf(document->story()), expected);
    EXPECT_FALSE(document->isModified());
}

TEST(Word6Document, ReadsAFastSavedDocumentThroughItsPiecesInItsCodePage) {
    const auto document = loaded(withWordDocument(makeFastSaved));
    EXPECT_EQ(paragraphsOf(document->story()), fastSavedParagraphs);
}

TEST(Word6Document, TheWord97EditorStillRefusesIt) {
    // Only the backend reads it, read-only; the in-place editor is never handed one.
    EXPECT_THROW(DocDocument(readBytes(fixture(word6Name))), FormatError);
}

TEST(Word6Document, TermsAreFoundAndReplacedInMemoryButSavingIsRefused) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, word6Name);
    const QByteArray original = readBytes(path);
    const auto document = OpenDocument::load(path);
    EXPECT_EQ(document->formatName(), QStringLiteral("doc"));
    const Finder finder(plain(QStringLiteral("lazy")));
    const auto found = finder.all(document->story().text, 0, document->story().text.size());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].start, 35);

    document->apply(replaceAll(document->story(), plain(QStringLiteral("lazy")),
                               replacement(QStringLiteral("sleepy"))));
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(paragraphsOf(document->story()),
              QStringList{QStringLiteral("The quick brown fox jumps over the sleepy dog")});
    try {
        document->save();
        ADD_FAILURE() << "a Word 6.0 document was saved";
    } catch (const word::AutomationError& error) {
        EXPECT_EQ(error.message(),
                  path + QStringLiteral(": this format can be read but not written by Verbex"));
    }
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left beside the document";
}

TEST(Word6Document, DamagedDocumentsAreRefusedWithTheReason) {
    struct Damage {
        const char* name;
        std::function<void(QByteArray&)> change;
        const char* reason;
    };
    const Damage damages[] = {
        {"header cut short", [](QByteArray& s) { s.truncate(0x100); }, "too short"},
        {"encrypted", [](QByteArray& s) { putU16(s, flagsAt, u16At(s, flagsAt) | 0x0100); },
         "encrypted"},
        {"main text beyond the stream", [](QByteArray& s) { putU32(s, ccpTextAt, 0x00FFFFFF); },
         "damaged"},
        {"negative main text length", [](QByteArray& s) { putU32(s, ccpTextAt, 0x80000000); },
         "damaged"},
        {"fast-saved without a piece table",
         [](QByteArray& s) { putU16(s, flagsAt, u16At(s, flagsAt) | 0x0004); }, "damaged"},
        {"piece table beyond the stream",
         [](QByteArray& s) {
             makeFastSaved(s);
             putU32(s, fcClxAt, 0x7FFFFFF0);
         },
         "damaged"},
        {"piece beyond the stream",
         [](QByteArray& s) {
             makeFastSaved(s);
             putU32(s, u32At(s, fcClxAt) + 6 + 5 + 12 + 2, 0x00FFFFFF);
         },
         "damaged"},
        {"main text longer than the pieces",
         [](QByteArray& s) {
             makeFastSaved(s);
             putU32(s, ccpTextAt, 1000);
         },
         "damaged"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        try {
            loaded(withWordDocument(damage.change));
            ADD_FAILURE() << "opened";
        } catch (const FormatError& error) {
            EXPECT_TRUE(error.reason().contains(QLatin1StringView(damage.reason))) << error.what();
        }
    }
    // The file cut short is refused by its compound file.
    EXPECT_THROW(loaded(readBytes(fixture(word6Name)).left(1500)), FormatError);
}

} // namespace
} // namespace wordproc::doc
