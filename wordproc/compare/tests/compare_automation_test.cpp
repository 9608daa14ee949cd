// ToolsCompareVersions and Document.Compare through the word processor: the document
// opened from the first file carries the marks, the window shows them and steps through
// them, and the compare is saved only under a new name.
#include "testsupport/case_name.h"
#include "word/word.h"
#include "wordproc/compare/tests/tracked_changes.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/compared_view.h"
#include "wordproc/window/word_window.h"
#include "wordproc/wordproc.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace wordproc {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Every paragraph ends in a bare carriage return, the last one too: the form in which the compared
// text and the text read back from a saved file are checked.
const QString firstText = QStringLiteral("The quick brown fox.\rKeep this paragraph.\r"
                                         "Remove this one.\r");
// Against firstText, the first paragraph shares three of four words, and 4 * 3 >= 4 + 4, so it is
// compared word by word. The last paragraphs share none, and 0 < 3 + 4, so one is deleted whole
// and the other inserted whole. That gives the three changes the tests expect.
const QString secondText = QStringLiteral("The slow brown fox.\rKeep this paragraph.\r"
                                          "A new line here.\r");

// Gives each test its own folder with a .docx and a plain text file, so the compare also crosses
// two formats. The texts are those of firstText and secondText, and must be changed together with
// them.
class CompareAutomation : public ::testing::Test {
protected:
    CompareAutomation() {
        first = dir.filePath(QStringLiteral("first.docx"));
        second = dir.filePath(QStringLiteral("second.txt"));
        writeBytes(first, testing::makeDocx(
                              QStringLiteral("<w:p><w:r><w:t>The quick brown fox.</w:t></w:r></w:p>"
                                             "<w:p><w:r><w:t>Keep this paragraph.</w:t></w:r></w:p>"
                                             "<w:p><w:r><w:t>Remove this one.</w:t></w:r></w:p>")));
        writeBytes(second, "The slow brown fox.\r\nKeep this paragraph.\r\nA new line here.\r\n");
        // Taken before any compare runs; tests hold the file against it afterwards to show that
        // its content stayed the same.
        firstBytes = readBytes(first);
    }
    std::shared_ptr<WordInstance> instance() { return word.runningInstance(); }
    // The cast gives null when the view is not a WordWindow, so tests that use the result directly
    // must have made the application visible first.
    WordWindow* window() { return dynamic_cast<WordWindow*>(instance()->view()); }
    // Sorted by name, so that the result can be compared with a fixed list.
    QStringList folderFiles() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Members are destroyed in reverse order, so `word` goes before the folder holding its files
    // is removed.
    QTemporaryDir dir;
    QString first;
    QString second;
    QByteArray firstBytes;
    WordProcessor word;
};

TEST_F(CompareAutomation, ToolsCompareVersionsMarksTheActiveDocument) {
    // One second of slack here, and another at the upper bound, keeps the date check from failing
    // on rounding of the time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto basic = word.createWordBasic();
    basic->FileOpen(first, 0);
    basic->AppShow();
    basic->ToolsCompareVersions(second);

    const auto active = instance()->active();
    ASSERT_EQ(active->path(), QFileInfo(first).absoluteFilePath());
    const ComparedDocument* compared = active->comparison();
    ASSERT_NE(compared, nullptr);
    // Rejecting all changes must give the first text and accepting them the second. Both checks
    // are needed: a mark of the wrong kind or extent could still leave one of the two texts right.
    EXPECT_EQ(compared->rejectedText(), firstText);
    EXPECT_EQ(compared->acceptedText(), secondText);
    // "quick" to "slow"; one paragraph deleted, another inserted.
    EXPECT_EQ(compared->changeCount, 3);
    EXPECT_EQ(compared->author, QStringLiteral("Verbex"));
    EXPECT_GE(compared->date, before);
    EXPECT_LE(compared->date, QDateTime::currentDateTime().addSecs(1));
    // Nothing is written by the compare itself.
    EXPECT_EQ(readBytes(first), firstBytes);
    // The list is exact, so a stray output or temporary file left in the folder would fail here
    // too.
    EXPECT_EQ(folderFiles(), (QStringList{"first.docx", "second.txt"}));
}

// Two documents are open, the blank one created first. Item(1) has to be the one opened last, or
// the marks would land on the blank document and the loop below would fail.
TEST_F(CompareAutomation, DocumentCompareMarksTheOpenedDocumentNotTheBlankOne) {
    auto blank = word.createDocument();
    auto documents = word.global()->Documents();
    documents->Open(first, word::OpenArgs::plainDocument());
    auto opened = documents->Item(1);
    blank->Application()->setVisible(true);
    opened->Compare(second);

    ASSERT_EQ(instance()->documents().size(), 2);
    for (const auto& document : instance()->documents()) {
        // Only the blank document has no path, which tells the two apart without relying on their
        // order in the list.
        if (document->path().isEmpty())
            EXPECT_EQ(document->comparison(), nullptr) << document->fullName().toStdString();
        else
            EXPECT_NE(document->comparison(), nullptr);
    }
    EXPECT_TRUE(word.global()->Application()->Visible());
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    // The count is the one for the opened document, so the window must be showing that document
    // and not the blank one.
    EXPECT_EQ(window()->changeCount()->text(), QStringLiteral("3 changes"));
}

TEST_F(CompareAutomation, WindowShowsRevisionsAndStepsThroughThem) {
    auto basic = word.createWordBasic();
    basic->FileOpen(first, 0);
    basic->AppShow();
    basic->ToolsCompareVersions(second);
    QTextEdit* view = window()->documentView();
    const QString shown = view->toPlainText();
    // Deleted text stands directly before the text that replaces it, with no space between, hence
    // "quickslow". The later selections build on this layout.
    ASSERT_TRUE(shown.startsWith(QStringLiteral("The quickslow brown fox.")))
        << shown.toStdString();

    // Deleted text struck through in one colour, inserted text underlined in another.
    const auto formatAt = [&](const QString& word) {
        QTextCursor cursor(view->document());
        // A cursor's charFormat() describes the character before it, so the position is one past
        // the word's first letter. At the index itself it would describe the character in front of
        // the word.
        cursor.setPosition(int(shown.indexOf(word)) + 1);
        return cursor.charFormat();
    };
    EXPECT_TRUE(formatAt(QStringLiteral("quick")).fontStrikeOut());
    EXPECT_FALSE(formatAt(QStringLiteral("quick")).fontUnderline());
    EXPECT_TRUE(formatAt(QStringLiteral("slow")).fontUnderline());
    EXPECT_FALSE(formatAt(QStringLiteral("slow")).fontStrikeOut());
    EXPECT_NE(formatAt(QStringLiteral("quick")).foreground().color(),
              formatAt(QStringLiteral("slow")).foreground().color());
    EXPECT_FALSE(formatAt(QStringLiteral("brown")).fontStrikeOut());
    EXPECT_FALSE(formatAt(QStringLiteral("brown")).fontUnderline());
    EXPECT_TRUE(formatAt(QStringLiteral("Remove")).fontStrikeOut());
    EXPECT_TRUE(formatAt(QStringLiteral("new line")).fontUnderline());
    EXPECT_EQ(window()->changeCount()->text(), QStringLiteral("3 changes"));

    QAction* next = window()->findChild<QAction*>(QStringLiteral("mnuNextChange"));
    QAction* previous = window()->findChild<QAction*>(QStringLiteral("mnuPreviousChange"));
    ASSERT_TRUE(next && previous);
    EXPECT_EQ(next->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(previous->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    const auto selected = [&] { return view->textCursor().selectedText(); };
    next->trigger();
    // A deletion and the insertion that replaces it are one place, so a single step selects both.
    EXPECT_EQ(selected(), QStringLiteral("quickslow"));
    next->trigger();
    // A paragraph deleted whole includes its mark, which selectedText() returns as U+2029.
    EXPECT_EQ(selected(), QStringLiteral("Remove this one.\u2029"));
    next->trigger();
    // This is the last paragraph of the text, and its selection is expected without a closing
    // U+2029.
    EXPECT_EQ(selected(), QStringLiteral("A new line here."));
    next->trigger(); // wraps to the first
    EXPECT_EQ(selected(), QStringLiteral("quickslow"));
    previous->trigger(); // wraps to the last
    EXPECT_EQ(selected(), QStringLiteral("A new line here."));
    previous->trigger();
    EXPECT_EQ(selected(), QStringLiteral("Remove this one.\u2029"));
}

TEST_F(CompareAutomation, SaveInTheWindowAsksForANewNameAndWritesTrackedChanges) {
    auto basic = word.createWordBasic();
    basic->FileOpen(first, 0);
    basic->AppShow();
    basic->ToolsCompareVersions(second);
    QString offered;
    // The hook stands in for the save dialog: it records the suggested name and accepts it, so
    // saveActive() runs to its end without a user.
    window()->askSaveName = [&](const QString& suggested) {
        offered = suggested;
        return suggested;
    };
    window()->saveActive();
    EXPECT_EQ(offered,
              QFileInfo(dir.filePath(QStringLiteral("first (compared).docx"))).absoluteFilePath());
    EXPECT_EQ(readBytes(first), firstBytes);

    pugi::xml_document xml;
    const QByteArray part = testing::documentPart(readBytes(offered));
    ASSERT_TRUE(xml.load_buffer(part.constData(), size_t(part.size())));
    // The saved package is judged by its XML alone: the text with the changes rejected, then with
    // them accepted, must equal the two inputs.
    EXPECT_EQ(testing::textAfter(xml, false), firstText);
    EXPECT_EQ(testing::textAfter(xml, true), secondText);

    // Cancelling writes nothing; the first file itself is refused as the new name.
    QFile::remove(offered);
    // An empty name stands for a cancelled dialog. The earlier output was removed just before, so
    // finding no file afterwards shows that nothing was written.
    window()->askSaveName = [](const QString&) { return QString(); };
    window()->saveActive();
    EXPECT_FALSE(QFile::exists(offered));
    window()->askSaveName = [&](const QString&) { return first; };
    window()->saveActive();
    EXPECT_EQ(readBytes(first), firstBytes);
}

TEST_F(CompareAutomation, CompareIsNeverSavedOverItsFile) {
    auto blank = word.createDocument();
    auto opened = word.global()->Documents()->Open(first, word::OpenArgs::plainDocument());
    opened->Compare(second);
    // The document still has the path of its source file, so a plain save would replace the source
    // with the marked text; it has to fail instead.
    EXPECT_THROW(opened->Save(), word::AutomationError);
    // Saving every changed document leaves it alone: its file has not changed.
    word.global()->Documents()->Save();
    auto basic = word.createWordBasic();
    // The WordBasic save is a second way to the same file and must be refused like Document.Save.
    EXPECT_THROW(basic->FileSave(), word::AutomationError);
    // Edits would no longer fit the marks: a replacement is refused, the find still works.
    auto find = opened->Content()->Find();
    word::ExecuteArgs replace;
    replace.FindText = QStringLiteral("quick");
    replace.ReplaceWith = QStringLiteral("fast");
    replace.Replace = 2;
    EXPECT_THROW(find->Execute(replace), word::AutomationError);
    EXPECT_EQ(readBytes(first), firstBytes);
    // Covers the refused saves, the skipped one and the refused replacement together: none may
    // leave a new file behind.
    EXPECT_EQ(folderFiles(), (QStringList{"first.docx", "second.txt"}));
}

TEST_F(CompareAutomation, QuitWithoutSavingDiscardsTheCompare) {
    auto blank = word.createDocument();
    auto opened = word.global()->Documents()->Open(first, word::OpenArgs::plainDocument());
    opened->Compare(second);
    // Quitting through the blank document's application must end the instance that holds the
    // compared document as well, without a save or an error for the unsaved marks.
    blank->Application()->Quit(0);
    EXPECT_EQ(word.runningInstance(), nullptr);
    EXPECT_EQ(readBytes(first), firstBytes);
    EXPECT_EQ(folderFiles(), (QStringList{"first.docx", "second.txt"}));
    // A fresh start has no compared document.
    word.createWordBasic()->FileOpen(first, 0);
    // The same path is opened again on purpose: marks kept by file name, beyond the life of the
    // instance, would show up here.
    EXPECT_EQ(instance()->active()->comparison(), nullptr);
}

TEST_F(CompareAutomation, FailuresRaiseTheAutomationError) {
    const QString missing = dir.filePath(QStringLiteral("missing.docx"));
    const QString broken = dir.filePath(QStringLiteral("broken.docx"));
    // The content begins with the signature of a zip entry, so a look at the first bytes does not
    // reveal the damage; the failure has to come from reading the archive.
    writeBytes(broken, QByteArrayLiteral("PK\x03\x04 this is no zip archive"));

    // A failed compare writes nothing: the folder keeps the same files with the same bytes.
    const QStringList names = folderFiles();
    QList<QByteArray> contents;
    for (const QString& name : names)
        contents.append(readBytes(dir.filePath(name)));
    const auto failsWritingNothing = [&](const char* what, const std::function<void()>& call) {
        EXPECT_THROW(call(), word::AutomationError) << what;
        // ASSERT_EQ returns from the lambda only, so the test goes on with its next call. It also
        // keeps the loop below from reading files by name when the list has changed.
        ASSERT_EQ(folderFiles(), names) << what;
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(readBytes(dir.filePath(names[i])), contents[i])
                << what << ": " << names[i].toStdString();
    };

    auto basic = word.createWordBasic();
    // Has to run before FileOpen, while there is no active document to compare.
    failsWritingNothing("none open", [&] { basic->ToolsCompareVersions(second); });
    basic->FileOpen(first, 0);
    failsWritingNothing("missing", [&] { basic->ToolsCompareVersions(missing); });
    failsWritingNothing("broken", [&] { basic->ToolsCompareVersions(broken); });
    auto opened = word.global()->ActiveDocument();
    failsWritingNothing("Compare missing", [&] { opened->Compare(missing); });
    failsWritingNothing("Compare broken", [&] { opened->Compare(broken); });
    // Four failed compares went through this document, two by each route; none may leave marks on
    // it, not even partial ones.
    EXPECT_EQ(instance()->active()->comparison(), nullptr);
}

// Documents made by other programs, compared through the word processor with a copy of
// themselves and with a copy in which one paragraph's text was edited in the package's XML.
// The paragraphs before and after the edit are as LibreOffice's text export shows them.
struct CorpusEdit {
    const char* file;
    const char* part;      // the package part holding the text
    // Must fill a whole text element, since writeSecond looks for it between '>' and '<'. A
    // paragraph split over several runs would not be found.
    const char* paragraph; // a paragraph of the file, exactly one such text in `part`
    const char* edited;    // the same paragraph in the edited copy
    const char* deleted;   // the word the compare marks deleted
    const char* inserted;  // and the word it marks inserted
};

// googletest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct, which are only pointers.
void PrintTo(const CorpusEdit& c, std::ostream* os) {
    *os << c.file;
}

class CorpusCompare : public ::testing::TestWithParam<CorpusEdit> {
protected:
    CorpusCompare() {
        const QString name = QString::fromLatin1(GetParam().file);
        // Both files keep the fixture's extension, so .docx and .odt cases run through the same
        // code with fitting names.
        suffix = QFileInfo(name).suffix();
        first = dir.filePath(QStringLiteral("first.") + suffix);
        testing::writeBytes(first, readBytes(testing::fixture(name)));
        firstBytes = readBytes(first);
    }
    // The other file: the first's bytes, or the first with its part's paragraph edited.
    QString writeSecond(bool edit) {
        const CorpusEdit& c = GetParam();
        if (!edit) {
            const QString path = dir.filePath(QStringLiteral("copy.") + suffix);
            writeBytes(path, firstBytes);
            return path;
        }
        auto entries = testing::zipEntries(firstBytes);
        int edits = 0;
        for (auto& [name, content] : entries) {
            if (name != QString::fromLatin1(c.part))
                continue;
            // The brackets limit the match to a complete text: ">Text before<" does not match
            // where these words are only part of a longer text.
            const QByteArray from = '>' + QByteArray(c.paragraph) + '<';
            // Counted before the replacement, which removes the matches. With none, the second
            // file would hold the same text as the first; with two, the compare would find more
            // than one change.
            edits = int(content.count(from));
            content.replace(from, '>' + QByteArray(c.edited) + '<');
        }
        EXPECT_EQ(edits, 1) << c.paragraph;
        const QString path = dir.filePath(QStringLiteral("edited.") + suffix);
        writeBytes(path, testing::makeZip(entries, {QStringLiteral("mimetype")}));
        return path;
    }
    // Returns a plain pointer without ownership. It outlives `basic` and relies on the fixture's
    // `word` keeping the document open.
    const ComparedDocument* compareWith(const QString& second) {
        auto basic = word.createWordBasic();
        basic->FileOpen(first, 0);
        basic->AppShow();
        basic->ToolsCompareVersions(second);
        return word.runningInstance()->active()->comparison();
    }

    QTemporaryDir dir;
    QString suffix;
    QString first;
    QByteArray firstBytes;
    WordProcessor word;
};

TEST_P(CorpusCompare, ExactCopyHasNoRevision) {
    const ComparedDocument* compared = compareWith(writeSecond(false));
    ASSERT_NE(compared, nullptr);
    // Equal text aligns as common steps alone, which add neither a revision nor a place, so the
    // count is zero as well.
    EXPECT_TRUE(compared->revisions.isEmpty());
    EXPECT_EQ(compared->changeCount, 0);
}

TEST_P(CorpusCompare, OneWordChangedIsOneChangeAndSavesAsTrackedChanges) {
    const CorpusEdit& c = GetParam();
    const QString second = writeSecond(true);
    const ComparedDocument* compared = compareWith(second);
    ASSERT_NE(compared, nullptr);
    // Two revisions but one change: the deleted and the inserted word form a single place. The
    // assertion stops the test before the two are read by index.
    ASSERT_EQ(compared->revisions.size(), 2);
    const RevisionSpan del = compared->revisions[0];
    const RevisionSpan ins = compared->revisions[1];
    EXPECT_EQ(del.kind, RevisionKind::Deleted);
    // The span must be the word alone; a neighbouring space or bracket inside the mark would fail
    // the comparison.
    EXPECT_EQ(compared->text.mid(del.start, del.length), QString::fromUtf8(c.deleted));
    EXPECT_EQ(ins.kind, RevisionKind::Inserted);
    EXPECT_EQ(compared->text.mid(ins.start, ins.length), QString::fromUtf8(c.inserted));
    EXPECT_EQ(compared->changeCount, 1);

    auto* shown = dynamic_cast<WordWindow*>(word.runningInstance()->view());
    ASSERT_NE(shown, nullptr);
    QString saved;
    shown->askSaveName = [&](const QString& suggested) { return saved = suggested; };
    shown->saveActive();
    EXPECT_EQ(readBytes(first), firstBytes);

    // Read back without Verbex: rejecting every change gives the first file's text, with the
    // original paragraph; accepting them gives the second's, the first's text with the one
    // paragraph edited.
    pugi::xml_document xml;
    const QByteArray part = testing::documentPart(readBytes(saved));
    ASSERT_TRUE(xml.load_buffer(part.constData(), size_t(part.size()))) << saved.toStdString();
    const QString rejected = testing::textAfter(xml, false);
    const QString accepted = testing::textAfter(xml, true);
    // The expected texts come from loading both files afresh, so the saved markup is checked
    // against the whole documents, tables and fields included.
    EXPECT_EQ(rejected, OpenDocument::load(first)->story().text);
    EXPECT_EQ(accepted, OpenDocument::load(second)->story().text);
    const QStringList rejectedParagraphs = rejected.split(QChar(paragraphMark));
    const QStringList acceptedParagraphs = accepted.split(QChar(paragraphMark));
    const qsizetype at = rejectedParagraphs.indexOf(QString::fromUtf8(c.paragraph));
    // A paragraph that is not found gives -1, which must not be used as an index below.
    ASSERT_GE(at, 0) << rejected.toStdString();
    QStringList expected = rejectedParagraphs;
    expected[at] = QString::fromUtf8(c.edited);
    // Comparing the full lists shows that the other paragraphs came through unchanged and in
    // order.
    EXPECT_EQ(acceptedParagraphs, expected);
}

// Each row runs both tests, and its two texts must differ in one word yet stay similar. "Text
// before" and "Text above" just reach the limit: one shared word, 4 * 1 >= 2 + 2. Test names come
// from the file alone and googletest wants them unique, so a file can have only one row.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusCompare,
                         ::testing::Values(
                             // A cell of a table that holds another table.
                             CorpusEdit{"pydocx_blk-paras-and-tables.docx", "word/document.xml",
                                        "Text before", "Text above", "before", "above"},
                             // A paragraph in a content control, in a document with text boxes.
                             CorpusEdit{"poi_60316.docx", "word/document.xml",
                                        "References are available upon request.",
                                        "References are given upon request.", "available", "given"},
                             // A field's result.
                             CorpusEdit{"poi_FieldCodes.docx", "word/document.xml", "16 June 2010",
                                        "16 July 2010", "June", "July"},
                             // A table cell.
                             CorpusEdit{"odfpy_simpletable.odt", "content.xml", "Cell 3 (bold)",
                                        "Cell 3 (heavy)", "bold", "heavy"}),
                         [](const auto& info) { return testsupport::caseName(info.param.file); });

} // namespace
} // namespace wordproc
