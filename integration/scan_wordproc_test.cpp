// Scan Documents through the built-in word processor on copies of real and hand-written
// documents: one table of documents over every format it opens (.docx, .rtf, .odt, .htm,
// .txt) run on both automation paths (Word 95's WordBasic, Word 97's object model). Each
// case checks the found lines and the report log, then re-opens the saved file: matches red,
// then black after Clear Highlighting, or replaced, and everything else as it was.
#include "scan/scan_documents.h"

#include "integration/docx_runs.h"
#include "scan/tests/scan_fixture.h"
#include "wordproc/formats/backend_registry.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QFile>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using session::Option;
using wordproc::Story;
using wordproc::StoryRun;

enum class Path { Word95, Word97 };

// One test document and what a scan for `term` must do to it.
struct Document {
    const char* file;      // in the shared test-data folder
    const char* term;      // found in it, spelled as the document spells it
    const char* neighbour; // text beside a match that is no term: keeps its colour
    const char* replacement;
    const char* replacedText; // what the story holds once the term is replaced
    // Formats that store no colour (plain text) leave the file unchanged by highlighting.
    bool storesColor = true;
};

const Document kDocuments[] = {
    {"pydocx_blk-paras-and-tables.docx", "Lorem", "dolor", "Florem", "Florem ipsum dolor sit amet"},
    {"pydocx_blk-paras-and-tables.docx", "Table", "Between", "Board", "Board"},
    {"poi_WithGIF.docx", "Lorem", "dolor", "Florem", "Florem ipsum dolor sit amet, consetetur"},
    {"poi_WithGIF.docx", "sadipscing", "elitr", "zadipscing", "consetetur zadipscing elitr"},
    {"mixed.rtf", "Lorem", "ipsum", "Florem", "Florem ipsum dolor"},
    {"poi_hmef-message.rtf", "files", "Five", "papers", "Five papers from"},
    {"odfpy_imageslabels.odt", "Lorem", "ipsum", "Florem", "Florem ipsum"},
    {"mixed.htm", "Lorem", "ipsum", "Florem", "Florem ipsum dolor"},
    {"mixed.txt", "Lorem", "ipsum", "Florem", "Florem ipsum dolor", false},
    // The word processor keeps a capital of the match: "Test Document" becomes "Test Paper".
    {"poi_SampleDoc.txt", "document", "test", "paper", "I am a test paper", false},
    {"poi_Bug47742-text.txt", "phrase", "Aaa", "sentence", "The Aaa sentence.", false},
};

struct Case {
    Document document;
    Path path;
};

std::string nameOf(Path path) {
    return path == Path::Word95 ? "Word95" : "Word97";
}

void PrintTo(Path path, std::ostream* os) {
    *os << nameOf(path);
}

std::string nameOf(const Case& c) {
    std::string name = std::string(c.document.file) + '_' + c.document.term;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name + '_' + nameOf(c.path);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << nameOf(c);
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const Document& document : kDocuments)
        for (const Path path : {Path::Word95, Path::Word97})
            cases.push_back({document, path});
    return cases;
}

QByteArray capitalized(QByteArray word) {
    word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the word processor reads it again.
Story storyOf(const QString& path) {
    const QByteArray bytes = bytesOf(path);
    const wordproc::FormatBackend* backend = wordproc::backendFor(bytes, path);
    EXPECT_NE(backend, nullptr) << path.toStdString();
    return backend ? backend->load(bytes, path)->story() : Story{};
}

// The colours of every character of every occurrence of `term`, as "RRGGBB" or "auto".
QStringList colorsOf(const Story& story, const QString& term) {
    QStringList colors;
    for (qsizetype at = story.text.indexOf(term); at >= 0;
         at = story.text.indexOf(term, at + term.size())) {
        for (qsizetype i = at; i < at + term.size(); ++i) {
            std::optional<QRgb> color;
            for (const StoryRun& run : story.runs)
                if (i >= run.start && i < run.start + run.length)
                    color = run.format.color;
            colors.append(color ? QString::number(*color, 16).rightJustified(6, u'0').toUpper()
                                : QStringLiteral("auto"));
        }
    }
    return colors;
}

class ScanFixtureWithWordProcessor : public scan::testing::ScanFixture {
protected:
    ScanFixtureWithWordProcessor() { automation = &processor; }

    // A writable copy of a test document beside the log; its path goes to the picker list.
    QString pick(const QString& name) {
        const QString copy = folder.filePath(name);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        picker.lines.append(copy);
        return copy;
    }
    void choose(Path path) { check(Option::ChkWord95, path == Path::Word95); }
    void scan() {
        scan::ScanEnvironment e = env();
        scan::scanDocuments(e);
    }
    // A fresh scan with other options over the same documents, still open in the word
    // processor.
    void rescan(Option from, Option to) {
        check(from, false);
        check(to);
        list1.clear();
        scan();
    }

    wordproc::WordProcessor processor;
};

class ScanThroughTheWordProcessor : public ::testing::TestWithParam<Case>,
                                    public ScanFixtureWithWordProcessor {
protected:
    const Document& document() const { return GetParam().document; }
    QString term() const { return QString::fromUtf8(document().term); }

    // Every occurrence of the term in the re-read file has `color`.
    void expectTermColored(const QString& path, const QString& color) {
        const QStringList colors = colorsOf(storyOf(path), term());
        ASSERT_FALSE(colors.isEmpty()) << path.toStdString();
        EXPECT_EQ(colors, QStringList(colors.size(), color)) << path.toStdString();
    }
    // An independent reader of the saved package agrees: every run holding the term has it.
    void expectDocxRunsColored(const QString& path, const QString& color) {
        if (!path.endsWith(QLatin1String(".docx")))
            return;
        const QStringList colors =
            scan::testing::colorsOfRunsWith(scan::testing::documentRuns(path), term());
        ASSERT_FALSE(colors.isEmpty()) << path.toStdString();
        EXPECT_EQ(colors, QStringList(colors.size(), color)) << path.toStdString();
    }
};

TEST_P(ScanThroughTheWordProcessor, HighlightAndSaveMakeTheTermRedThenClearMakesItBlack) {
    writeTerms({term(), QStringLiteral("zzzabsent")});
    const QString path = pick(QString::fromUtf8(document().file));
    const QByteArray before = bytesOf(path);
    choose(GetParam().path);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();

    const QStringList expected = block(path, {term()});
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    if (!document().storesColor) {
        // Plain text has no colours: the file stays as it was, line ends and all.
        EXPECT_EQ(bytesOf(path), before);
        return;
    }
    expectTermColored(path, QStringLiteral("FF0000"));
    expectDocxRunsColored(path, QStringLiteral("FF0000"));
    // Text that is no term keeps its colour.
    const QStringList neighbourColors =
        colorsOf(storyOf(path), QString::fromUtf8(document().neighbour));
    ASSERT_FALSE(neighbourColors.isEmpty()) << document().neighbour;
    EXPECT_FALSE(neighbourColors.contains(QStringLiteral("FF0000")));
    // A page's title is no body text.
    if (path.endsWith(QLatin1String(".htm"))) {
        EXPECT_TRUE(bytesOf(path).contains("<title>Lorem</title>"));
    }

    rescan(Option::ChkMakeBold, Option::ChkClearRed);
    EXPECT_EQ(list1.lines, expected);
    expectTermColored(path, QStringLiteral("000000"));
    expectDocxRunsColored(path, QStringLiteral("000000"));
}

TEST_P(ScanThroughTheWordProcessor, ReplaceAndSaveReplaceTheTermAndNothingElse) {
    writeTerms({term() + u' ' + QString::fromUtf8(document().replacement)});
    const QString path = pick(QString::fromUtf8(document().file));
    const QByteArray before = bytesOf(path);
    choose(GetParam().path);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    scan();

    EXPECT_EQ(list1.lines, block(path, {term()}));
    const QString text = storyOf(path).text;
    EXPECT_TRUE(text.contains(QString::fromUtf8(document().replacedText))) << text.toStdString();
    EXPECT_FALSE(text.contains(term())) << text.toStdString();
    // Plain text keeps its encoding and line ends: only the term's bytes change, a capital
    // match getting a capital replacement.
    if (!document().storesColor) {
        EXPECT_EQ(bytesOf(path),
                  QByteArray(before)
                      .replace(document().term, document().replacement)
                      .replace(capitalized(document().term), capitalized(document().replacement)));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormatBothPaths, ScanThroughTheWordProcessor,
                         ::testing::ValuesIn(everyCase()),
                         [](const auto& info) { return nameOf(info.param); });

// Several documents of every format in one scan on each path: one block of lines each, in
// the order of the list.
class ScanOfEveryFormat : public ::testing::TestWithParam<Path>,
                          public ScanFixtureWithWordProcessor {};

TEST_P(ScanOfEveryFormat, GivesEachDocumentsLinesInTheListsOrder) {
    writeTerms({QStringLiteral("Lorem"), QStringLiteral("files"), QStringLiteral("zzzabsent")});
    QStringList expected;
    for (const char* name : {"pydocx_blk-paras-and-tables.docx", "mixed.rtf",
                             "odfpy_imageslabels.odt", "mixed.htm", "mixed.txt"})
        expected += block(pick(QLatin1String(name)), {QStringLiteral("Lorem")});
    expected += block(pick(QStringLiteral("poi_hmef-message.rtf")), {QStringLiteral("files")});
    choose(GetParam());
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ScanOfEveryFormat,
                         ::testing::Values(Path::Word95, Path::Word97),
                         [](const auto& info) { return nameOf(info.param); });

// Works and Write files are read, not written: their terms are found and highlighted in
// memory, and the save is refused with a line of its own while the file stays as it was.
TEST_P(ScanOfEveryFormat, ReadOnlyFormatsAreScannedAndTheirSaveRefusedWithALine) {
    writeTerms({QStringLiteral("Transform"), QStringLiteral("Radiopath")});
    const QString works = pick(QStringLiteral("poi_ShortLastBlock.wps"));
    const QString write = pick(QStringLiteral("poi_MSWriteOld.wri"));
    const QByteArray worksBefore = bytesOf(works);
    const QByteArray writeBefore = bytesOf(write);
    choose(GetParam());
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();

    QStringList expected;
    for (const auto& [path, term] : {std::pair{works, QStringLiteral("Transform")},
                                     std::pair{write, QStringLiteral("Radiopath")}}) {
        QStringList lines = block(path, {term});
        lines.insert(lines.size() - 2, QStringLiteral("Save failed for ") + path +
                                           QStringLiteral(": this format can be read but not "
                                                          "written by Verbex"));
        expected += lines;
    }
    EXPECT_EQ(list1.lines, expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(bytesOf(works), worksBefore);
    EXPECT_EQ(bytesOf(write), writeBefore);
}

// How the scan meets a document it cannot reach, or Word gone, on the Word 97 path.
class Word97Scan : public ::testing::Test, public ScanFixtureWithWordProcessor {};

TEST_F(Word97Scan, AMissingDocumentGivesItsOpenErrorAndTheScanGoesOn) {
    writeTerms({QStringLiteral("Lorem")});
    const QString gone = folder.filePath(QStringLiteral("gone.docx"));
    picker.lines.append(gone);
    const QString tables = pick(QStringLiteral("pydocx_blk-paras-and-tables.docx"));
    scan();
    EXPECT_EQ(list1.lines, QStringList{QStringLiteral("Error on open of ") + gone +
                                       QStringLiteral(" Using right version of Word?")} +
                               block(tables, {QStringLiteral("Lorem")}));
    EXPECT_EQ(logLines(), block(tables, {QStringLiteral("Lorem")}));
}

TEST_F(Word97Scan, AReadOnlyDocumentThatCannotBeSavedSaysSo) {
    writeTerms({QStringLiteral("Lorem")});
    const QString tables = pick(QStringLiteral("pydocx_blk-paras-and-tables.docx"));
    QFile::setPermissions(tables, QFile::ReadOwner);
    const QByteArray before = bytesOf(tables);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    // The block tells of the failed save, with the word processor's reason after the path.
    const QStringList lines = list1.lines;
    ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
    const QStringList framed = block(tables, {QStringLiteral("Lorem")});
    EXPECT_EQ(lines.mid(0, 3), framed.mid(0, 3));
    const QString saveFailed = QStringLiteral("Save failed for ") + tables + QStringLiteral(": ");
    EXPECT_TRUE(lines[3].startsWith(saveFailed)) << lines[3].toStdString();
    EXPECT_GT(lines[3].size(), saveFailed.size());
    EXPECT_EQ(lines.mid(4), framed.mid(3));
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(bytesOf(tables), before);
}

// Word 95: a document that does not open is skipped, never scanned as the one before it.
class Word95Scan : public ::testing::Test, public ScanFixtureWithWordProcessor {};

TEST_F(Word95Scan, DocumentsThatDoNotOpenAreSkippedInsteadOfReplacingAgain) {
    writeTerms({QStringLiteral("cat cats")});
    const QString text = folder.filePath(QStringLiteral("a.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a cat sat");
    }
    picker.lines.append(text);
    // Two entries that cannot be read: one gone, one a folder.
    picker.lines.append(folder.filePath(QStringLiteral("gone.docx")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.docx")));
    picker.lines.append(folder.filePath(QStringLiteral("folder.docx")));
    check(Option::ChkWord95);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(bytesOf(text), QByteArray("a cats sat"));
    QStringList expected = block(text, {QStringLiteral("cat")});
    for (const QString& failed : picker.lines.mid(1))
        expected.append(QStringLiteral("Error on open of ") + failed +
                        QStringLiteral(" Using right version of Word?"));
    EXPECT_EQ(list1.lines, expected);
}

TEST_F(Word97Scan, WordQuittingUnderTheScanAbortsIt) {
    writeTerms({QStringLiteral("Lorem")});
    const QString tables = pick(QStringLiteral("pydocx_blk-paras-and-tables.docx"));
    scan();
    // Word quits; the scan of the current document finds no active document.
    processor.global()->Application()->Quit(0);
    picker.lines.clear();
    list1.clear();
    scan();
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].text, QStringLiteral("You closed the document"));
    EXPECT_EQ(list1.lines, (QStringList{QStringLiteral("Verbex Processing Begun at  ") + stamp(),
                                        QStringLiteral("Document is ") + tables}));
}

// The Word 97 path with no option still replaces each match by itself with bold off, as
// Word's own search does: the bold "rem" of the hand-written documents is bold no more.
struct NotBoldCase {
    const char* file;
    const char* notBoldMarkup; // what the saved file then holds; null: nothing to look for
};

void PrintTo(const NotBoldCase& c, std::ostream* os) {
    *os << c.file;
}

class Word97WithNoOption : public ::testing::TestWithParam<NotBoldCase>,
                           public ScanFixtureWithWordProcessor {};

TEST_P(Word97WithNoOption, LeavesTheMatchesNotBold) {
    writeTerms({QStringLiteral("Lorem")});
    const QString path = pick(QString::fromUtf8(GetParam().file));
    check(Option::ChkSave);
    scan();
    const Story story = storyOf(path);
    const qsizetype at = story.text.indexOf(QStringLiteral("Lorem"));
    ASSERT_GE(at, 0);
    for (const StoryRun& run : story.runs) {
        if (run.start < at + 5 && run.start + run.length > at) {
            EXPECT_FALSE(run.format.bold);
        }
    }
    EXPECT_TRUE(story.text.contains(QStringLiteral("Lorem ipsum"))) << "the text stays";
    if (GetParam().notBoldMarkup) {
        EXPECT_TRUE(bytesOf(path).contains(GetParam().notBoldMarkup));
    }
}

INSTANTIATE_TEST_SUITE_P(HandWrittenDocuments, Word97WithNoOption,
                         ::testing::Values(NotBoldCase{"mixed.rtf", "{\\b0 "},
                                           NotBoldCase{"mixed.htm", "font-weight:normal"},
                                           NotBoldCase{"odfpy_imageslabels.odt", nullptr}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

} // namespace
