// Works (.wps) and Write (.wri) documents read through libwps: their text as LibreOffice reads
// it, terms found through both automation dialects with every find option, highlighting and
// replacing in memory, and saving refused with the file left as it was.
#include "testsupport/case_name.h"
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/works/mac_backend.h"
#include "wordproc/formats/works/story_collector.h"
#include "wordproc/formats/works/works_backend.h"
#include "wordproc/tests/story_marks.h"
#include "wordproc/tests/test_files.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

// Failure messages name files and show texts.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

using namespace wordproc;
using namespace wordproc::testing;

namespace {

const char* const worksFixtures[] = {"poi_ShortLastBlock.wps", "poi_MSWriteOld.wri"};

// A case over one fixture is named after the file: poi_MSWriteOld_wri.
const auto fixtureCaseName = [](const auto& info) { return testsupport::caseName(info.param); };

// The story's paragraphs; a manual line break starts a new line as it does in a text export.
QStringList storyLines(const Story& story) {
    QString text = story.text;
    text.replace(u'\v', QChar(paragraphMark));
    QStringList lines = text.split(QChar(paragraphMark));
    lines.removeLast(); // after the last mark
    return lines;
}

QStringList storyLinesOf(const QString& path) {
    return storyLines(OpenDocument::load(path)->story());
}

// LibreOffice's text export of the file, one entry per line; nullopt when it is not installed.
std::optional<QStringList> libreOfficeLines(const QString& path, const QTemporaryDir& dir) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return std::nullopt;
    QProcess process;
    // A profile of its own, so that a LibreOffice already running elsewhere does not interfere.
    process.start(soffice,
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("txt:Text"), QStringLiteral("--outdir"), dir.filePath("out"),
                   path});
    process.waitForFinished(240000);
    const QString output =
        dir.filePath("out/") + QFileInfo(path).completeBaseName() + QStringLiteral(".txt");
    QString text = QString::fromUtf8(readBytes(output));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// LibreOffice writes a list item's label (indentation, bullet or number) before its text;
// Word's find does not see list labels, so the story has none. And LibreOffice drops the first
// of the blanks that begin a line (its import passes the text through OpenDocument, where a
// blank at the start of a line is not kept); the file has them all.
bool sameLine(const QString& libreOffice, const QString& ours) {
    if (libreOffice == ours)
        return true;
    if (ours.startsWith(u"  ") && libreOffice == ours.mid(1))
        return true;
    static const QRegularExpression label(QStringLiteral("^\\s+\\S{1,4}\\s+$"));
    return libreOffice.endsWith(ours) &&
           label.match(libreOffice.left(libreOffice.size() - ours.size())).hasMatch();
}

class WorksText : public ::testing::TestWithParam<const char*> {};

TEST_P(WorksText, EqualsWhatLibreOfficeReads) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, GetParam());
    const auto expected = libreOfficeLines(path, dir);
    if (!expected)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    ASSERT_FALSE(expected->isEmpty()) << "LibreOffice could not convert " << path;
    const QStringList ours = storyLinesOf(path);
    ASSERT_EQ(ours.size(), expected->size());
    for (qsizetype i = 0; i < ours.size(); ++i)
        EXPECT_TRUE(sameLine(expected->at(i), ours[i]))
            << "line " << i << "\nLibreOffice: " << expected->at(i) << "\nours:        " << ours[i];
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WorksText, ::testing::ValuesIn(worksFixtures), fixtureCaseName);

// Paragraphs as LibreOffice showed them when the fixtures were checked by hand: tabs kept, the
// en dash of the Works file and the DOS box-drawing characters of the Write file decoded.
TEST(WorksText, HoldsParagraphsCheckedByHand) {
    const struct {
        const char* fixture;
        const char16_t* paragraph;
    } cases[] = {
        {"poi_ShortLastBlock.wps", u"STEP 1  \tDefine Data Mapping and Transform Rules"},
        {"poi_ShortLastBlock.wps",
         u"Field\tTransform Rule Applied by Market\tTransform Rule Applied by FITSI\t"},
        {"poi_ShortLastBlock.wps", u"FIGURE 5 \u2013 Data Extract and Transform Process"},
        {"poi_MSWriteOld.wri", u"Title :  Recommendation GSM 03.20"},
        {"poi_MSWriteOld.wri", u"\t0. \tSCOPE"},
        {"poi_MSWriteOld.wri", u"\u2502 MS  \u2502      \u2502 Radiopath        \u2502        "
                               u"\u2502 BS/MSC/VLR \u2502"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(storyLinesOf(fixture(c.fixture)).contains(QString::fromUtf16(c.paragraph)))
            << c.fixture << ": " << QString::fromUtf16(c.paragraph);
}

TEST(WorksRecognition, ByContentWhateverTheName) {
    QTemporaryDir dir;
    for (const char* name : worksFixtures) {
        const QString renamed = dir.filePath(QStringLiteral("renamed-%1.dat").arg(name));
        writeBytes(renamed, readBytes(fixture(name)));
        EXPECT_EQ(OpenDocument::load(renamed)->formatName(), QStringLiteral("works")) << name;
    }
    // A text file named like a Works document stays a text file.
    const QString text = dir.filePath("notes.wps");
    writeBytes(text, "Plain notes, nothing more.\r\n");
    EXPECT_EQ(OpenDocument::load(text)->formatName(), QStringLiteral("text"));
}

TEST(WorksRecognition, OtherFormatsAreLeftToTheirOwnReaders) {
    const QDir data(fixture(QString()));
    for (const QString& name : data.entryList(QDir::Files)) {
        if (name.endsWith(QStringLiteral(".wps")) || name.endsWith(QStringLiteral(".wri")))
            continue;
        const QByteArray content = readBytes(data.filePath(name));
        EXPECT_EQ(worksBackend().recognise(content, name), Recognition::No) << name;
        EXPECT_EQ(macBackend().recognise(content, name), Recognition::No) << name;
    }
    // The Word 97-2003 file goes to its own reader, not to these.
    EXPECT_EQ(OpenDocument::load(fixture("poi_SimpleMacro.doc"))->formatName(),
              QStringLiteral("doc"));
}

// No Word for Macintosh document with text could be made here (no tool writes one), so the
// Macintosh reader is shown on the smallest file it takes: the header of a Word 3.0 for
// Macintosh document (fe 34 00 00 and zeros) that holds no text.
TEST(MacRecognition, WordForMacintoshHeaderIsReadAsAnEmptyDocumentAndNotWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty-word3.mcw");
    const QByteArray bytes = QByteArray("\xFE\x34\x00\x00", 4) + QByteArray(1020, '\0');
    writeBytes(path, bytes);
    EXPECT_EQ(worksBackend().recognise(bytes, {}), Recognition::No);
    WordProcessor word;
    auto document = word.bindToFile(path);
    EXPECT_EQ(word.runningInstance()->active()->formatName(), QStringLiteral("mac"));
    EXPECT_EQ(document->Content()->Text(), QString(QChar(paragraphMark)));
    document->Save(); // nothing changed: nothing written, nothing refused
    EXPECT_EQ(readBytes(path), bytes);

    // A damaged one is refused by the legacy check with a reason that fits it.
    const QString damaged = dir.filePath("damaged-word4.mcw");
    writeBytes(damaged, QByteArray("\xFE\x37\x00\x1C", 4) + QByteArray(1020, '\0'));
    try {
        OpenDocument::load(damaged);
        FAIL() << "a file no reader takes was opened";
    } catch (const word::AutomationError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("damaged"))) << error.message();
        EXPECT_TRUE(error.message().contains(damaged)) << error.message();
    }
}

// ---- Finding through the automation dialects -----------------------------------------------

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool wildcards = false;
};

struct FindCase {
    const char* fixture;
    const char16_t* term;
    FindOptions options;
    int occurrences; // counted in LibreOffice's text export of the file
};

std::string optionsNamed(const FindOptions& o, const char* separator) {
    std::string named;
    for (const auto& [on, name] :
         {std::pair{o.matchCase, "MatchCase"}, std::pair{o.wholeWord, "WholeWord"},
          std::pair{o.wildcards, "Wildcards"}})
        if (on)
            named += separator + std::string(name);
    return named;
}

// The file, the term and the options on: poi_ShortLastBlock_wps_Transform_MatchCase.
std::string nameOf(const FindCase& c) {
    return testsupport::caseName(std::string(c.fixture) + '_' +
                                 QString::fromUtf16(c.term).toStdString() +
                                 optionsNamed(c.options, "_"));
}

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.fixture << ": \"" << QString::fromUtf16(c.term).toStdString() << '"'
        << optionsNamed(c.options, " ") << ", " << c.occurrences << " occurrences";
}

// Occurrence counts taken from LibreOffice's text of each file (grep -o, -i, -w by hand).
const FindCase findCases[] = {
    {"poi_ShortLastBlock.wps", u"Transform", {}, 11},
    {"poi_ShortLastBlock.wps", u"Transform", {.matchCase = true}, 5},
    {"poi_ShortLastBlock.wps", u"transform", {.wholeWord = true}, 8},
    {"poi_ShortLastBlock.wps", u"fitsi", {.matchCase = true}, 0},
    {"poi_ShortLastBlock.wps", u"fitsi", {}, 1},
    {"poi_ShortLastBlock.wps", u"Extrac", {.wholeWord = true}, 0},
    {"poi_ShortLastBlock.wps", u"Extrac", {}, 4},
    {"poi_ShortLastBlock.wps", u"St?p [0-9]", {.wildcards = true}, 1},
    {"poi_MSWriteOld.wri", u"SCOPE", {.matchCase = true}, 5},
    {"poi_MSWriteOld.wri", u"scope", {.matchCase = true}, 0},
    {"poi_MSWriteOld.wri", u"ciphering", {.wholeWord = true}, 38},
    {"poi_MSWriteOld.wri", u"ciphering", {.matchCase = true}, 61},
    {"poi_MSWriteOld.wri", u"<[Dd]eciphering>", {.wildcards = true}, 21},
    {"poi_MSWriteOld.wri", u"Radiopath", {}, 15},
};

class WorksFind : public ::testing::TestWithParam<FindCase> {
protected:
    QTemporaryDir dir;
    WordProcessor word;
    QString path = copyFixture(dir, GetParam().fixture);
    QString term = QString::fromUtf16(GetParam().term);
};

TEST_P(WorksFind, WordBasicEditFindCountsEveryOccurrence) {
    const FindOptions& o = GetParam().options;
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->StartOfDocument();
    QString replacement;
    int16_t matchCase = o.matchCase, wholeWord = o.wholeWord, wildcards = o.wildcards, zero = 0,
            z2 = 0, z3 = 0, z4 = 0, z5 = 0, z6 = 0;
    basic->EditFind(term, replacement, 0, matchCase, wholeWord, wildcards, zero, z2, z3, z4, z5,
                    z6);
    int count = 0;
    while (basic->EditFindFound() && count < 10000) {
        ++count;
        basic->EditFind();
    }
    EXPECT_EQ(count, GetParam().occurrences);
}

TEST_P(WorksFind, ObjectModelExecuteFindsTheFirst) {
    const FindOptions& o = GetParam().options;
    auto document = word.bindToFile(path);
    auto range = document->Content();
    auto find = range->Find();
    find->setMatchCase(o.matchCase);
    find->setMatchWholeWord(o.wholeWord);
    find->setMatchWildcards(o.wildcards);
    word::ExecuteArgs args;
    args.FindText = term;
    args.Forward = true;
    EXPECT_EQ(find->Execute(args), GetParam().occurrences > 0);
    EXPECT_EQ(range->Find()->Found(), GetParam().occurrences > 0);
}

// Radiopath is written in the Write file's diagrams, drawn with box characters between
// manual line breaks.
INSTANTIATE_TEST_SUITE_P(Terms, WorksFind, ::testing::ValuesIn(findCases),
                         [](const auto& info) { return nameOf(info.param); });

// ---- Changing in memory, refusing to save -------------------------------------------------

class WorksEdits : public ::testing::TestWithParam<const char*> {
protected:
    // The save fails with exactly the sentence the user sees, and the file stays as it was.
    void expectSaveRefused(const std::function<void()>& save) {
        try {
            save();
            ADD_FAILURE() << "a read-only format was saved";
        } catch (const word::AutomationError& error) {
            EXPECT_EQ(error.message(),
                      path + QStringLiteral(": this format can be read but not written by Verbex"));
        }
        EXPECT_EQ(readBytes(path), original);
    }

    QTemporaryDir dir;
    WordProcessor word;
    QString path = copyFixture(dir, GetParam());
    QByteArray original = readBytes(path);
};

TEST_P(WorksEdits, HighlightChangesTheStoryButSavingIsRefused) {
    auto global = word.global();
    auto document = word.bindToFile(path);
    const QString term = QStringLiteral("the");
    auto find = document->Content()->Find();
    find->Replacement()->Font()->setColorIndex(6);
    find->setMatchWholeWord(true);
    word::ExecuteArgs args;
    args.FindText = term;
    args.Replace = 2;
    args.Format = true;
    ASSERT_TRUE(find->Execute(args));

    const auto open = word.runningInstance()->active();
    EXPECT_TRUE(open->isModified());
    const Story& story = open->story();
    const qsizetype at = story.text.indexOf(QStringLiteral(" the "));
    ASSERT_GE(at, 0);
    EXPECT_EQ(formatAt(story, at + 1).color, red);
    EXPECT_EQ(formatAt(story, at + 3).color, red);
    EXPECT_NE(formatAt(story, at).color, red);

    expectSaveRefused([&] { document->Save(); });
}

TEST_P(WorksEdits, WordBasicReplaceChangesTheStoryButFileSaveIsRefused) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->FileSave(); // nothing changed yet: nothing to write, nothing refused
    const auto open = word.runningInstance()->active();
    EXPECT_FALSE(open->isModified());
    ASSERT_TRUE(open->story().text.contains(QStringLiteral("the")));

    QString term = QStringLiteral("the"), replacement = QStringLiteral("THE-REPLACED");
    int16_t matchCase = 1, wholeWord = 1, zero = 0, z2 = 0, z3 = 0, replaceAll = 1, format = 0,
            z4 = 0;
    basic->StartOfDocument();
    basic->EditReplace(term, replacement, 0, matchCase, wholeWord, zero, z2, z3, z4, replaceAll,
                       format, z3);
    EXPECT_TRUE(open->isModified());
    EXPECT_TRUE(open->story().text.contains(QStringLiteral(" THE-REPLACED ")));
    EXPECT_FALSE(open->story().text.contains(QStringLiteral(" the ")));

    expectSaveRefused([&] { basic->FileSave(); });
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left beside the document";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WorksEdits, ::testing::ValuesIn(worksFixtures), fixtureCaseName);

TEST(WorksDocument, FormattingThatChangesNothingDoesNotModify) {
    const auto document = worksBackend().load(readBytes(fixture("poi_ShortLastBlock.wps")), "x");
    const qsizetype at = document->story().text.indexOf(QStringLiteral("Conca"));
    ASSERT_GE(at, 0);
    ASSERT_FALSE(formatAt(document->story(), at).bold);
    document->apply({StoryEdit{at, at + 5, std::nullopt, FormatChange{{}, false}}});
    EXPECT_FALSE(document->isModified());
    document->apply({StoryEdit{at, at + 5, std::nullopt, FormatChange{{}, true}}});
    EXPECT_TRUE(document->isModified());
    EXPECT_TRUE(formatAt(document->story(), at + 4).bold);
    EXPECT_THROW(document->serialize(), FormatNotWritable);
}

// ---- Bad input -----------------------------------------------------------------------------

TEST(WorksBadInput, DamagedFilesFailCleanlyOrLoadAWellFormedStory) {
    QTemporaryDir dir;
    for (const char* name : worksFixtures) {
        const QByteArray whole = readBytes(fixture(name));
        for (const qsizetype length : {qsizetype(128), qsizetype(600), qsizetype(4096),
                                       whole.size() / 2, whole.size() - 1}) {
            QByteArray damaged = whole.left(length);
            const QString path =
                dir.filePath(QStringLiteral("damaged-%1-%2").arg(length).arg(name));
            writeBytes(path, damaged);
            try {
                const auto document = OpenDocument::load(path);
                EXPECT_TRUE(document->story().text.endsWith(QChar(paragraphMark))) << path;
            } catch (const word::AutomationError& error) {
                EXPECT_TRUE(error.message().contains(path)) << error.message();
            }
        }
    }
}

TEST(WorksBadInput, InputBeyondTheParsersLimitIsRefused) {
    QByteArray huge = readBytes(fixture("poi_MSWriteOld.wri"));
    huge.resize(65 * 1024 * 1024, '\0');
    EXPECT_EQ(worksBackend().recognise(huge, {}), Recognition::No);
    try {
        worksBackend().load(huge, QStringLiteral("huge.wri"));
        FAIL() << "an oversized file was handed to the parser";
    } catch (const FormatError& error) {
        EXPECT_TRUE(error.reason().contains(QStringLiteral("larger"))) << error.reason();
    }
}

// ---- The collector, fed as the parsers feed it --------------------------------------------

librevenge::RVNGPropertyList
props(std::initializer_list<std::pair<const char*, const char*>> list) {
    librevenge::RVNGPropertyList properties;
    for (const auto& [key, value] : list)
        properties.insert(key, value);
    return properties;
}

Story storyOf(works::StoryCollector& collector) {
    StoryBuilder builder;
    for (const FormattedLine& line : collector.takeParagraphs()) {
        line.appendTo(builder);
        builder.endParagraph();
    }
    return builder.take();
}

TEST(WorksCollector, KeepsTheBodyAndSkipsOtherStories) {
    works::StoryCollector c(1000);
    const librevenge::RVNGPropertyList none;
    c.startDocument(none);
    c.openHeader(none);
    c.openParagraph(none);
    c.insertText("header text");
    c.closeParagraph();
    c.closeHeader();
    c.openParagraph(none);
    c.insertText("before");
    c.openFootnote(none);
    c.openParagraph(none);
    c.insertText("note");
    c.closeParagraph();
    c.closeFootnote();
    c.insertText(" after");
    c.insertTab();
    c.insertText("x");
    c.insertLineBreak();
    c.insertSpace();
    c.insertText("y\r\x07z");
    c.closeParagraph();
    c.openUnorderedListLevel(none);
    c.openListElement(none);
    c.insertText("item");
    c.closeListElement();
    c.closeUnorderedListLevel();
    c.openComment(none);
    c.insertText("comment");
    c.closeComment();
    c.openFrame(none);
    c.openTextBox(none);
    c.openParagraph(none);
    c.insertText("box");
    c.closeParagraph();
    c.closeTextBox();
    c.closeFrame();
    c.endDocument();
    EXPECT_EQ(visibleText(storyOf(c)), QStringLiteral("before after\tx\v yz|item|"));
}

TEST(WorksCollector, TableCellsAreParagraphsAndEmptyCellsKeepTheirMark) {
    works::StoryCollector c(1000);
    const librevenge::RVNGPropertyList none;
    c.openTable(none);
    c.openTableRow(none);
    c.openTableCell(none);
    c.openParagraph(none);
    c.insertText("a1");
    c.closeParagraph();
    c.openParagraph(none);
    c.insertText("a2");
    c.closeParagraph();
    c.closeTableCell();
    c.openTableCell(none);
    c.closeTableCell();
    c.insertCoveredTableCell(none);
    c.openTableCell(none);
    c.insertText("c");
    c.closeTableCell();
    c.closeTableRow();
    c.closeTable();
    c.openParagraph(none);
    c.insertText("after");
    c.closeParagraph();
    EXPECT_EQ(visibleText(storyOf(c)), QStringLiteral("a1|a2||c|after|"));
}

TEST(WorksCollector, SpansGiveColourAndBoldness) {
    works::StoryCollector c(1000);
    const librevenge::RVNGPropertyList none;
    c.defineCharacterStyle(props({{"librevenge:span-id", "7"}, {"fo:font-weight", "bold"}}));
    c.openParagraph(none);
    c.openSpan(props({{"fo:color", "#ff0000"}}));
    c.insertText("re");
    c.closeSpan();
    c.openSpan(props({{"fo:color", "#FF0000"}, {"fo:font-weight", "700"}}));
    c.insertText("X");
    c.closeSpan();
    c.insertText("n");
    c.openSpan(props({{"fo:font-weight", "bold"}}));
    c.insertText("bb");
    c.closeSpan();
    c.openSpan(props({{"fo:font-weight", "normal"}, {"fo:color", "#000000"}}));
    c.insertText("k");
    c.closeSpan();
    c.openSpan(props({{"librevenge:span-id", "7"}}));
    c.insertText("s");
    c.closeSpan();
    c.closeParagraph();
    const Story story = storyOf(c);
    EXPECT_EQ(marks(story), QStringLiteral("RRX.BB.B|"));
    EXPECT_EQ(formatAt(story, 6).color, black);
}

TEST(WorksCollector, StopsCollectingBeyondItsLimit) {
    works::StoryCollector c(10);
    const librevenge::RVNGPropertyList none;
    c.openParagraph(none);
    c.insertText("12345");
    c.closeParagraph();
    EXPECT_FALSE(c.tooLarge());
    c.openParagraph(none);
    c.insertText("123456");
    c.closeParagraph();
    EXPECT_TRUE(c.tooLarge());
}

} // namespace
