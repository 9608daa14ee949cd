// ToolsCompareVersions and Document.Compare through the word processor: the document
// opened from the first file carries the marks, the window shows them and steps through
// them, and the compare is saved only under a new name.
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
#include <gtest/gtest.h>

namespace wordproc {
namespace {

using testing::readBytes;
using testing::writeBytes;

const QString firstText = QStringLiteral("The quick brown fox.\rKeep this paragraph.\r"
                                         "Remove this one.\r");
const QString secondText = QStringLiteral("The slow brown fox.\rKeep this paragraph.\r"
                                          "A new line here.\r");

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
        firstBytes = readBytes(first);
    }
    std::shared_ptr<WordInstance> instance() { return word.runningInstance(); }
    WordWindow* window() { return dynamic_cast<WordWindow*>(instance()->view()); }
    QStringList folderFiles() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString first;
    QString second;
    QByteArray firstBytes;
    WordProcessor word;
};

TEST_F(CompareAutomation, ToolsCompareVersionsMarksTheActiveDocument) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto basic = word.createWordBasic();
    basic->FileOpen(first, 0);
    basic->AppShow();
    basic->ToolsCompareVersions(second);

    const auto active = instance()->active();
    ASSERT_EQ(active->path(), QFileInfo(first).absoluteFilePath());
    const ComparedDocument* compared = active->comparison();
    ASSERT_NE(compared, nullptr);
    EXPECT_EQ(compared->rejectedText(), firstText);
    EXPECT_EQ(compared->acceptedText(), secondText);
    // "quick" to "slow"; one paragraph deleted, another inserted.
    EXPECT_EQ(compared->changeCount, 3);
    EXPECT_EQ(compared->author, QStringLiteral("Verbex"));
    EXPECT_GE(compared->date, before);
    EXPECT_LE(compared->date, QDateTime::currentDateTime().addSecs(1));
    // Nothing is written by the compare itself.
    EXPECT_EQ(readBytes(first), firstBytes);
    EXPECT_EQ(folderFiles(), (QStringList{"first.docx", "second.txt"}));
}

TEST_F(CompareAutomation, DocumentCompareMarksTheOpenedDocumentNotTheBlankOne) {
    auto blank = word.createDocument();
    auto documents = word.global()->Documents();
    documents->Open(first, word::OpenArgs::plainDocument());
    auto opened = documents->Item(1);
    blank->Application()->setVisible(true);
    opened->Compare(second);

    ASSERT_EQ(instance()->documents().size(), 2);
    for (const auto& document : instance()->documents()) {
        if (document->path().isEmpty())
            EXPECT_EQ(document->comparison(), nullptr) << document->fullName().toStdString();
        else
            EXPECT_NE(document->comparison(), nullptr);
    }
    EXPECT_TRUE(word.global()->Application()->Visible());
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->changeCount()->text(), QStringLiteral("3 changes"));
}

TEST_F(CompareAutomation, WindowShowsRevisionsAndStepsThroughThem) {
    auto basic = word.createWordBasic();
    basic->FileOpen(first, 0);
    basic->AppShow();
    basic->ToolsCompareVersions(second);
    QTextEdit* view = window()->documentView();
    const QString shown = view->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("The quickslow brown fox.")))
        << shown.toStdString();

    // Deleted text struck through in one colour, inserted text underlined in another.
    const auto formatAt = [&](const QString& word) {
        QTextCursor cursor(view->document());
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
    EXPECT_EQ(selected(), QStringLiteral("quickslow"));
    next->trigger();
    EXPECT_EQ(selected(), QStringLiteral("Remove this one.\u2029"));
    next->trigger();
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
    EXPECT_EQ(testing::textAfter(xml, false), firstText);
    EXPECT_EQ(testing::textAfter(xml, true), secondText);

    // Cancelling writes nothing; the first file itself is refused as the new name.
    QFile::remove(offered);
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
    EXPECT_THROW(opened->Save(), word::AutomationError);
    // Saving every changed document leaves it alone: its file has not changed.
    word.global()->Documents()->Save();
    auto basic = word.createWordBasic();
    EXPECT_THROW(basic->FileSave(), word::AutomationError);
    // Edits would no longer fit the marks: a replacement is refused, the find still works.
    auto find = opened->Content()->Find();
    word::ExecuteArgs replace;
    replace.FindText = QStringLiteral("quick");
    replace.ReplaceWith = QStringLiteral("fast");
    replace.Replace = 2;
    EXPECT_THROW(find->Execute(replace), word::AutomationError);
    EXPECT_EQ(readBytes(first), firstBytes);
    EXPECT_EQ(folderFiles(), (QStringList{"first.docx", "second.txt"}));
}

TEST_F(CompareAutomation, QuitWithoutSavingDiscardsTheCompare) {
    auto blank = word.createDocument();
    auto opened = word.global()->Documents()->Open(first, word::OpenArgs::plainDocument());
    opened->Compare(second);
    blank->Application()->Quit(0);
    EXPECT_EQ(word.runningInstance(), nullptr);
    EXPECT_EQ(readBytes(first), firstBytes);
    EXPECT_EQ(folderFiles(), (QStringList{"first.docx", "second.txt"}));
    // A fresh start has no compared document.
    word.createWordBasic()->FileOpen(first, 0);
    EXPECT_EQ(instance()->active()->comparison(), nullptr);
}

TEST_F(CompareAutomation, FailuresRaiseTheAutomationError) {
    const QString missing = dir.filePath(QStringLiteral("missing.docx"));
    const QString broken = dir.filePath(QStringLiteral("broken.docx"));
    writeBytes(broken, QByteArray("PK\x03\x04 this is no zip archive"));

    auto basic = word.createWordBasic();
    EXPECT_THROW(basic->ToolsCompareVersions(second), word::AutomationError); // none open
    basic->FileOpen(first, 0);
    EXPECT_THROW(basic->ToolsCompareVersions(missing), word::AutomationError);
    EXPECT_THROW(basic->ToolsCompareVersions(broken), word::AutomationError);
    auto opened = word.global()->ActiveDocument();
    EXPECT_THROW(opened->Compare(missing), word::AutomationError);
    EXPECT_THROW(opened->Compare(broken), word::AutomationError);
    EXPECT_EQ(instance()->active()->comparison(), nullptr);
}

} // namespace
} // namespace wordproc
