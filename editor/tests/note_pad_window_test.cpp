/*
 * Drives a real NotePadWindow through its named actions, keys and context menu, and checks the
 * results in the text box, the "search" file and the fake services. The fixture gives each test a
 * new window on a temporary program folder, so a command's messages and clipboard text land in
 * fakes_ and its file in that folder. Most tests set the text or the file, run an action by its
 * object name and compare window text, file bytes and messages. The text box counts a line end as
 * one position, while the window's text has it as CR LF.
 */
#include "editor/note_pad_window.h"

#include "search_file_fixture.h"
#include "ui/tests/accessibility_walk.h"
#include "ui/tests/layout_properties.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace editor {
namespace {

using platform::Icon;
using platform::fakes::ShownMessage;

class NotePadWindowTest : public testing::ProgramFolderTest {
protected:
    void SetUp() override {
        // The temporary program folder is set before the window exists, so the window cannot pick
        // up the real one.
        ProgramFolderTest::SetUp();
        window_ = new NotePadWindow(fakes_.services());
    }
    // Deletes the window while fakes_, whose services it was given, is still alive. After a test
    // that closed the window the pointer is null, and deleting null does nothing.
    void TearDown() override { delete window_.data(); }

    // A wrong name is reported here and gives null, so callers must check the result before using
    // it, as run() does.
    QAction* action(const char* name) const {
        auto* found = window_->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void run(const char* name) const {
        if (QAction* a = action(name))
            a->trigger();
    }
    QPlainTextEdit& text1() const {
        auto* box = window_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        EXPECT_NE(box, nullptr);
        return *box;
    }
    // Puts the anchor at from and the cursor at to. textCursor() returns a copy, so the selection
    // takes effect only once it is handed back with setTextCursor.
    void select(int from, int to) const {
        QTextCursor cursor = text1().textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        text1().setTextCursor(cursor);
    }

    // A QPointer because the window deletes itself when closed; the pointer then becomes null and
    // does not dangle.
    QPointer<NotePadWindow> window_;
};

TEST_F(NotePadWindowTest, MenusReadAsTheUserExpects) {
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // The captions include the ampersand that marks the access key, and an empty shortcut means
    // the action must have none.
    const Item items[] = {
        {"mnuFileOpen", "&Open...", {}},
        {"mnuFileSave", "&Save", {}},
        {"mnuFileExit", "E&xit", {}},
        {"mnuEditCut", "Cu&t", QKeySequence(QStringLiteral("Ctrl+X"))},
        {"mnuEditCopy", "&Copy", QKeySequence(QStringLiteral("Ctrl+C"))},
        {"mnuEditPaste", "&Paste", QKeySequence(QStringLiteral("Ctrl+V"))},
    };
    for (const Item& item : items) {
        QAction* a = action(item.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(item.caption)) << item.name;
        EXPECT_EQ(a->shortcut(), item.shortcut) << item.name;
        EXPECT_TRUE(a->isVisible()) << item.name;
    }
    QStringList bar;
    for (QAction* a : window_->menuBar()->actions())
        bar.append(a->text());
    EXPECT_EQ(bar, (QStringList{"&File", "&Edit"}));

    // The File menu in order, the six hidden recent-file items after Exit.
    auto* file = window_->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    QStringList names;
    // Visibility is written into the name, so one comparison covers the order, the number and the
    // hidden state of the entries.
    for (QAction* a : file->actions())
        names.append(a->objectName() + (a->isVisible() ? "" : " hidden"));
    EXPECT_EQ(names, (QStringList{"mnuFileOpen", "mnuFileSave", "mnuFSep", "mnuFileExit",
                                  "mnuRecentFile(0) hidden", "mnuRecentFile(1) hidden",
                                  "mnuRecentFile(2) hidden", "mnuRecentFile(3) hidden",
                                  "mnuRecentFile(4) hidden", "mnuRecentFile(5) hidden"}));
    EXPECT_EQ(action("mnuRecentFile(5)")->text(), QStringLiteral("RecentFile5"));
}

TEST_F(NotePadWindowTest, WindowAndTextBox) {
    EXPECT_EQ(window_->objectName(), QStringLiteral("frmNotePad"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Verbex Variable Edit"));
    EXPECT_TRUE(window_->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(window_->font().bold());
    EXPECT_DOUBLE_EQ(window_->font().pointSizeF(), 8.25);
    QPlainTextEdit& box = text1();
    EXPECT_EQ(box.accessibleName(), QStringLiteral("Search terms"));
    EXPECT_EQ(box.font(), window_->font());
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(box.toPlainText().isEmpty());

    // The box fills the client area as the window is resized.
    window_->show();
    window_->resize(500, 300);
    // Lets pending resize and layout events reach the text box before its geometry is read.
    QCoreApplication::processEvents();
    // QRect::bottom() is the last row inside the rectangle, so a box reaching the lower edge of a
    // window 300 high has its bottom at 299.
    EXPECT_EQ(box.geometry().bottom(), window_->height() - 1);
    EXPECT_EQ(box.width(), window_->width());
}

// Save appends a CR LF even when the text already ends in one, so the file grows by one line end
// with each open and save. The two CR LF pairs give three blocks; the lone CR and LF add none.
TEST_F(NotePadWindowTest, OpenThenSaveAddsOneLineEnd) {
    const QByteArray file("apple pear\r\nlone\rcr and\nlf\r\n");
    writeSearch(file);
    run("mnuFileOpen");
    EXPECT_EQ(window_->text(), QString::fromLatin1(file));
    EXPECT_EQ(text1().document()->blockCount(), 3);
    run("mnuFileSave");
    EXPECT_EQ(readSearch(), file + "\r\n");
    EXPECT_EQ(fakes_.messageBox.shown.last().text, QStringLiteral("Search File Saved"));
}

// The bytes can only come back if the save uses the encoding found by the open before it. One
// window takes both files in turn, so the first file's encoding must not carry over to the second.
// The last literal is split because the "a" of "apple" is a hex digit and would be read as part of
// the \xBF escape.
TEST_F(NotePadWindowTest, OpenThenSaveKeepsEightBitTextAndAByteOrderMark) {
    // Windows-1252 bytes on a UTF-8 desktop, and a UTF-8 file that begins with its mark.
    const QByteArray files[] = {QByteArray("caf\xE9 caf\xE8\r\n\x93quoted\x94 \x80\r\n"),
                                QByteArray("\xEF\xBB\xBF"
                                           "apple pear\r\n")};
    for (const QByteArray& file : files) {
        writeSearch(file);
        run("mnuFileOpen");
        run("mnuFileSave");
        EXPECT_EQ(readSearch(), file + "\r\n");
        EXPECT_EQ(fakes_.messageBox.shown.last().text, QStringLiteral("Search File Saved"));
    }
}

// The file is not opened first, so its old content must be replaced whole, not added to.
TEST_F(NotePadWindowTest, SaveOfAnEmptyEditorWritesExactlyOneLineEnd) {
    writeSearch("apple\r\n");
    run("mnuFileSave");
    EXPECT_EQ(readSearch(), QByteArray("\r\n"));
}

TEST_F(NotePadWindowTest, OpenOfAMissingFileKeepsTheText) {
    text1().setPlainText(QStringLiteral("typed"));
    run("mnuFileOpen");
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(fakes_.messageBox.shown,
              (QList<ShownMessage>{{QStringLiteral("Can't open variable file. "),
                                    QStringLiteral("Verbex"), Icon::Exclamation}}));
    EXPECT_EQ(window_->text(), QStringLiteral("typed"));
}

TEST_F(NotePadWindowTest, FailedSaveKeepsFileAndText) {
    // A folder named "search" cannot be replaced, also for a test run as root.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("search")));
    text1().setPlainText(QStringLiteral("new\nterms"));
    run("mnuFileSave");
    EXPECT_TRUE(QFileInfo(searchPath()).isDir());
    EXPECT_EQ(fakes_.messageBox.shown,
              (QList<ShownMessage>{{QStringLiteral("Error in saving search file"),
                                    QStringLiteral("Verbex"), Icon::Exclamation}}));
    // setPlainText turns "\n" into a paragraph break, which the window's text gives as CR LF. This
    // differs from opening a file, where a lone LF stays a lone LF.
    EXPECT_EQ(window_->text(), QStringLiteral("new\r\nterms"));
}

TEST_F(NotePadWindowTest, CopyAndCutPutTheSelectionOnTheClipboard) {
    text1().setPlainText(QStringLiteral("alpha\nbeta gamma"));
    select(3, 10); // "ha", the line end, "beta"
    run("mnuEditCopy");
    EXPECT_EQ(fakes_.clipboard.content, QStringLiteral("ha\r\nbeta"));
    EXPECT_EQ(window_->text(), QStringLiteral("alpha\r\nbeta gamma"));

    // Copy left the selection in place, so Cut works on the same seven positions and joins "alp"
    // to " gamma".
    run("mnuEditCut");
    EXPECT_EQ(fakes_.clipboard.content, QStringLiteral("ha\r\nbeta"));
    EXPECT_EQ(window_->text(), QStringLiteral("alp gamma"));

    // With nothing selected both put an empty text there; Cut removes nothing.
    for (const char* command : {"mnuEditCopy", "mnuEditCut"}) {
        // The old content is put back for each command, so an empty clipboard afterwards proves
        // that the command wrote to it.
        fakes_.clipboard.content = QStringLiteral("old");
        run(command);
        EXPECT_EQ(fakes_.clipboard.content, QString()) << command;
        EXPECT_EQ(window_->text(), QStringLiteral("alp gamma")) << command;
    }
}

TEST_F(NotePadWindowTest, PasteReplacesTheSelection) {
    text1().setPlainText(QStringLiteral("one two"));
    fakes_.clipboard.content = QStringLiteral("2\r\n2");
    select(4, 7);
    run("mnuEditPaste");
    EXPECT_EQ(window_->text(), QStringLiteral("one 2\r\n2"));

    // An empty clipboard removes the selection; with none, nothing changes.
    fakes_.clipboard.content.clear();
    // Positions 0 to 4 hold "one " with its blank.
    select(0, 4);
    run("mnuEditPaste");
    EXPECT_EQ(window_->text(), QStringLiteral("2\r\n2"));
    run("mnuEditPaste");
    EXPECT_EQ(window_->text(), QStringLiteral("2\r\n2"));
}

// Key events need an active window, so the test is skipped where the window system grants no
// focus. The text is looked for in the fake clipboard, which shows that the keys did not take the
// text box's built-in route.
TEST_F(NotePadWindowTest, ClipboardKeysGoThroughTheClipboardService) {
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_))
        GTEST_SKIP() << "the window system gives the window no focus";
    text1().setFocus();
    text1().setPlainText(QStringLiteral("abc"));
    select(0, 2);
    QTest::keyClick(&text1(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fakes_.clipboard.content, QStringLiteral("ab"));
    QTest::keyClick(&text1(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window_->text(), QStringLiteral("c"));
    // Cut left the cursor before "c", so pasting "ab" restores the first text.
    QTest::keyClick(&text1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window_->text(), QStringLiteral("abc"));
}

TEST_F(NotePadWindowTest, ContextMenuClipboardEntriesGoThroughTheClipboardService) {
    window_->show();
    text1().setPlainText(QStringLiteral("abc"));
    select(1, 3);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              text1().viewport()->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns only when the handler is done, so the menu must be opened without waiting
    // for a choice; a blocking menu would stop the test here.
    QApplication::sendEvent(text1().viewport(), &request);
    QMenu* menu = nullptr;
    // The handler does not hand the menu back, but an open popup is a top-level widget and can be
    // found among them.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<QMenu*>(widget); popup && popup->isVisible())
            menu = popup;
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    // A caption may carry its shortcut after a tab, so "Cu&t" followed by a tab and "Ctrl+X" is
    // cut down to "Cu&t".
    for (QAction* entry : menu->actions())
        entries.append(entry->text().section(u'\t', 0, 0));
    EXPECT_TRUE(entries.contains(QStringLiteral("Cu&t"))) << entries.join(u',').toStdString();
    for (QAction* entry : menu->actions())
        if (entry->text().startsWith(QStringLiteral("&Copy")))
            entry->trigger();
    menu->close();
    EXPECT_EQ(fakes_.clipboard.content, QStringLiteral("bc"));
}

TEST_F(NotePadWindowTest, ExitDestroysTheWindowWithoutAsking) {
    window_->show();
    text1().setPlainText(QStringLiteral("unsaved"));
    run("mnuFileExit");
    // Closing only schedules the deletion. Outside a running event loop the deferred delete has to
    // be sent explicitly, or the window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
    EXPECT_TRUE(fakes_.messageBox.shown.isEmpty());
    // The fixture's marker for an absent file: leaving with unsaved text wrote nothing.
    EXPECT_EQ(readSearch(), QByteArray("<missing>"));
}

TEST_F(NotePadWindowTest, AScreenReaderCanNameEveryControl) {
    window_->show();
    ui::testing::expectReadableNames(*window_);
}

TEST_F(NotePadWindowTest, LayoutKeepsEveryControlInViewApartAndReadable) {
    ui::testing::expectSoundLayout(*window_);
}

} // namespace
} // namespace editor
