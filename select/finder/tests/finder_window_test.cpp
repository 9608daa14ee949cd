/*
 * Drives a real finder window over a small temporary folder tree, with fakes recording message
 * boxes, pointer changes, print jobs, dialogs and help calls. A search fills the pattern boxes and
 * clicks the Find button; the tests then read the result list, the status box and the fakes'
 * records. Controls and menu actions are looked up by object name, so renaming one breaks the
 * tests. Results pile up between searches within a test, while the fixture builds a new window and
 * tree for each of its tests.
 */
#include "select/finder/finder_window.h"

#include "platform/fakes/fake_services.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "select/finder/tests/temp_tree.h"
#include "select/lists/file_list.h"
#include "select/lists/folder_list.h"
#include "ui/tests/accessibility_walk.h"
#include "ui/tests/layout_properties.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

#include "testsupport/byte_names.h"

namespace selection {
namespace {

using platform::Icon;
using platform::fakes::ShownMessage;

// The five files differ in length, so a size or total in the status line tells which files were
// counted. The window is held by a raw pointer because one test closes it and lets it destroy
// itself.
class FinderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.file("report.doc", 10);
        tree.file("report.txt", 5);
        tree.file("notes.txt", 3);
        tree.file("sub/more.txt", 2);
        tree.file("sub/report.rtf", 1);
        // Points the program's folder at the tree, so that scan.txt lands there and can be
        // checked.
        platform::setProgramFolderForTesting(tree.root());
        window = new FinderWindow(fakes.services());
        // The window starts at the working folder; searches have to begin at the tree instead.
        child<FolderList>("Dir1")->setPath(tree.root());
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, which the test that closes the window relies on.
        delete window;
        platform::setProgramFolderForTesting(QString());
    }

    // A missing or differently typed control is reported with its name, and null is still
    // returned.
    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }

    void search(const QString& first, const QStringList& further = {}) {
        box("Filename")->setText(first);
        const char* names[] = {"Filename2", "Filename3", "Filename4"};
        // value(i) gives an empty text past the end of the list, so boxes the caller leaves out
        // are cleared and keep nothing from an earlier search.
        for (int i = 0; i < 3; ++i)
            box(names[i])->setText(further.value(i));
        QTest::mouseClick(child<QPushButton>("FindFilebtn"), Qt::LeftButton);
    }
    QStringList relativeResults() const {
        QStringList out;
        // Cuts off the root and the slash after it: with root "/tmp/x", "/tmp/x/sub/more.txt"
        // becomes "sub/more.txt".
        for (int i = 0; i < window->results().count(); ++i)
            out.append(window->results().entry(i).mid(tree.root().size() + 1));
        return out;
    }
    void clickEntry(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        auto* list = child<QListWidget>("list1");
        // The rectangle is in viewport coordinates, so the click must go to the viewport and not
        // to the list itself.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    testing::TempTree tree;
    platform::fakes::FakeServices fakes;
    FinderWindow* window = nullptr;
};

TEST_F(FinderWindowTest, StartsHiddenAndEmptyWithItsControlsInPlace) {
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->objectName(), "trovex");
    EXPECT_EQ(window->windowTitle(), "Trovex");
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window->results().count(), 0);
    EXPECT_EQ(child<QLabel>("Label1")->text(),
              "Enter File Name or Extension (plus 3 additional extensions)");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "Format example  *.bas");
    EXPECT_FALSE(child<QLabel>("Label2")->font().bold());
    EXPECT_TRUE(child<QLabel>("Label1")->font().bold());
    EXPECT_DOUBLE_EQ(box("Filename3")->font().pointSizeF(), 9.75);
    EXPECT_EQ(child<QPushButton>("FindFilebtn")->text(), "&Find");
    EXPECT_TRUE(child<QPushButton>("FindFilebtn")->isDefault());
    EXPECT_EQ(child<QListWidget>("list1")->geometry(), platform::twipsRect(2520, 1440, 5055, 4545));
    EXPECT_EQ(child<QListWidget>("list1")->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(box("status")->isEnabled());
    // isHidden() tells whether the control itself was hidden; isVisible() would be false for every
    // control here, as the window is not shown.
    EXPECT_TRUE(child<QWidget>("File1")->isHidden());
    EXPECT_TRUE(child<QWidget>("List2")->isHidden());

    QStringList menu;
    for (QAction* top : window->menuBar()->actions()) {
        menu.append(top->text());
        if (top->menu())
            for (QAction* item : top->menu()->actions())
                menu.append(u'>' + item->text());
    }
    EXPECT_EQ(menu, (QStringList{"&File", ">Print Setup", ">Print", ">Exit", "&Clear List",
                                 "&Delete Entry", "&Save Matches", "&Help"}));
}

// Done without the fixture, which moves the window to the tree before a test body runs.
TEST(FinderWindowLoad, StartsAtTheWorkingFolder) {
    platform::fakes::FakeServices fakes;
    FinderWindow window(fakes.services());
    EXPECT_EQ(window.rememberedFolder(), QDir::currentPath());
    EXPECT_EQ(window.findChild<FolderList*>("Dir1")->path(), QDir::currentPath());
    EXPECT_EQ(window.findChild<FileList*>("File1")->path(), QDir::currentPath());
}

TEST_F(FinderWindowTest, SearchCompletesThePatternAndListsMatchesFolderByFolder) {
    search("report");
    EXPECT_EQ(box("Filename")->text(), "report.*");
    // "report" becomes "report.*", which leaves out notes.txt and sub/more.txt; the start folder's
    // files come before the subfolder's.
    EXPECT_EQ(relativeResults(), (QStringList{"report.doc", "report.txt", "sub/report.rtf"}));
    EXPECT_EQ(box("status")->text(), "# matches is 3");
    EXPECT_FALSE(box("status")->isHidden());
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    EXPECT_EQ(fakes.pointer.events, (QStringList{"hourglass", "normal"}));
    EXPECT_EQ(window->rememberedFolder(), tree.root());
}

// A found file whose name is not valid UTF-8 is shown with U+FFFD for the byte, and its entry
// keeps the real bytes, so that its size shows and a scan can open it.
TEST_F(FinderWindowTest, ANameNotValidUtf8IsFoundShownAndSized) {
    // The content is seven bytes long, which is the size the status line has to show below.
    const QString found = testsupport::createByteNamed(tree.root(), "\xe9t\xe9.doc", "1234567");
    if (found.isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    search("?t?.doc");
    ASSERT_EQ(window->results().count(), 1);
    EXPECT_EQ(window->results().entry(0), found);
    auto* list = child<QListWidget>("list1");
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
    ASSERT_TRUE(delegate);
    // The replacement characters exist only in the displayed text; the entry compared above still
    // holds the name that opens the file.
    EXPECT_EQ(delegate->displayText(list->item(0)->data(Qt::DisplayRole), QLocale()),
              tree.root() + u"/\uFFFDt\uFFFD.doc"_qs);
    clickEntry(0);
    EXPECT_EQ(box("status")->text(), "File Size- 7  Total - 7  Files- 1");
}

TEST_F(FinderWindowTest, ResultsPileUpWhileCountAndTotalAreTheLastSearchs) {
    search("report");
    // The empty box is skipped and *.zzz matches nothing, so this search adds just the three .txt
    // files.
    search(".txt", {"", "*.zzz"});
    EXPECT_EQ(box("Filename")->text(), "*.txt");
    EXPECT_EQ(relativeResults(), (QStringList{"report.doc", "report.txt", "sub/report.rtf",
                                              "notes.txt", "report.txt", "sub/more.txt"}));
    // The list now holds six entries, report.txt twice, but the count covers the last search
    // alone.
    EXPECT_EQ(box("status")->text(), "# matches is 3");

    // The size line: two selected entries, with the second search's total and count.
    clickEntry(3);
    clickEntry(4, Qt::ControlModifier);
    // Rows 3 and 4 are notes.txt (3) and report.txt (5), hence 8; the total is 3 + 5 + 2 = 10.
    EXPECT_EQ(box("status")->text(), "File Size- 8  Total - 10  Files- 3");
}

TEST_F(FinderWindowTest, EnterInAPatternBoxStartsTheSearch) {
    QTest::keyClicks(box("Filename"), "*.rtf");
    QTest::keyClick(box("Filename"), Qt::Key_Return);
    EXPECT_EQ(relativeResults(), (QStringList{"sub/report.rtf"}));
}

TEST_F(FinderWindowTest, RefusesAMissingOrTooLongFirstPattern) {
    // A single blank counts as no first pattern, even though a further box is filled in.
    search(" ", {"*.doc"});
    search("abcdefghijklm");
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"You must specify a filename", "Trovex", Icon::Information},
                                   {"Filename is Too Long", "Verbex", Icon::None}}));
    EXPECT_EQ(window->results().count(), 0);
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(FinderWindowTest, FocusReturnsToTheFirstPatternBox) {
    window->show();
    window->activateWindow();
    // The application has a focus widget only while one of its windows is active, so the test
    // waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Focus is moved away first; otherwise finding it in the pattern box would not prove that it
    // was put back.
    child<QListWidget>("list1")->setFocus();
    search("abcdefghijklm");
    EXPECT_EQ(QApplication::focusWidget(), box("Filename"));

    child<QListWidget>("list1")->setFocus();
    action("ClearList")->trigger();
    EXPECT_EQ(QApplication::focusWidget(), box("Filename"));
}

TEST_F(FinderWindowTest, EmptyFilesAreListedButHideTheStatusLine) {
    tree.file("empty/zero.dat", 0);
    child<FolderList>("Dir1")->setPath(tree.path("empty"));
    search("*.dat");
    EXPECT_EQ(window->results().count(), 1);
    EXPECT_TRUE(box("status")->isHidden());
    search("*.none");
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty()); // the earlier result keeps the list filled
    // With the list emptied, the same fruitless search now brings up the message.
    action("ClearList")->trigger();
    search("*.none");
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"No files found", "Trovex", Icon::Information}}));
}

TEST_F(FinderWindowTest, FullListStopsAddingAndSaysSoOnce) {
    QStringList earlier;
    // Fills the list to two short of its limit. The paths name no real files; only their number
    // matters.
    for (int i = 0; i < 32767 - 2; ++i)
        earlier.append(QStringLiteral("/earlier/%1.doc").arg(i));
    child<QListWidget>("list1")->addItems(earlier);
    search("report"); // three matches, room for two
    EXPECT_EQ(window->results().count(), 32767);
    // report.doc took index 32765 and report.txt the last one, 32766, so sub/report.rtf was
    // refused.
    EXPECT_EQ(window->results().entry(32766), tree.path("report.txt"));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "Trovex");
    EXPECT_EQ(fakes.messageBox.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(box("status")->text(), "# matches is 2");
}

TEST_F(FinderWindowTest, OneEntryShowsItsSizeEvenWhenUnselected) {
    search("notes.txt");
    clickEntry(0);
    // Ctrl+click takes the selection away but leaves the entry current, and with a single entry
    // the current one decides.
    clickEntry(0, Qt::ControlModifier);
    EXPECT_TRUE(child<QListWidget>("list1")->selectedItems().isEmpty());
    EXPECT_EQ(box("status")->text(), "File Size- 3  Total - 3  Files- 1");
}

TEST_F(FinderWindowTest, DeleteEntryRemovesTheCurrentEntryAndClearListEmptiesAll) {
    search("*.txt");
    auto* list = child<QListWidget>("list1");
    list->setCurrentRow(1);
    action("DelEntry")->trigger();
    EXPECT_EQ(relativeResults(), (QStringList{"notes.txt", "sub/more.txt"}));

    action("ClearList")->trigger();
    EXPECT_EQ(window->results().count(), 0);
    EXPECT_EQ(box("status")->text(), "");
    action("DelEntry")->trigger(); // nothing current: nothing happens
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST_F(FinderWindowTest, SaveAndPrintGoThroughScanTxt) {
    search("*.doc");
    action("SavMatch")->trigger();
    QFile saved(tree.path("scan.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), (tree.path("report.doc") + "\r\n").toUtf8());
    // Prints from the file that the save above has just written, so the order of the two actions
    // matters.
    action("mnuFileItem(1)")->trigger();
    ASSERT_EQ(fakes.printer.jobs.size(), 1);
    EXPECT_EQ(fakes.printer.jobs[0], (QStringList{tree.path("report.doc")}));

    action("mnuFileItem(0)")->trigger();
    EXPECT_EQ(fakes.dialogs.printerSetups, 1);
    action("helpmnu")->trigger();
    EXPECT_EQ(fakes.help.opened, (QStringList{platform::programFile("VERBEX.hlp")}));
}

TEST_F(FinderWindowTest, ExitHidesAndKeepsTheListTitleBarCloseDestroys) {
    window->show();
    search("*.doc");
    // This is the Exit entry, which only hides the window: the result is still in the list.
    action("mnuFileItem(2)")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->results().count(), 1);

    window->show();
    // A QPointer turns null by itself when its object is destroyed, so it can be asked after the
    // close.
    QPointer<FinderWindow> watched(window);
    window->close();
    // Deletion on close is posted to the event loop, which is not running here, so the event is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    // The window is gone already, and TearDown must not delete it again.
    window = nullptr;
}

TEST_F(FinderWindowTest, AScreenReaderCanNameEveryControl) {
    window->show();
    ui::testing::expectReadableNames(*window);
}

TEST_F(FinderWindowTest, LayoutKeepsEveryControlInViewApartAndReadable) {
    // The layout sets the pattern boxes one pixel into the caption above them.
    ui::testing::expectSoundLayout(*window, {{"Label1", "Filename"},
                                             {"Label1", "Filename2"},
                                             {"Label1", "Filename3"},
                                             {"Label1", "Filename4"}});
}

} // namespace
} // namespace selection
