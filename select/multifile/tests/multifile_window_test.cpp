// The picker window driven as a user drives it: clicks, double-clicks and menu commands.
#include "select/multifile/multifile_window.h"

#include "platform/file_system.h"
#include "platform/twips.h"
#include "select/lists/file_list.h"
#include "select/lists/folder_list.h"
#include "testsupport/byte_names.h"
#include "ui/tests/accessibility_walk.h"
#include "ui/tests/layout_properties.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace selection {
namespace {

// Each test gets its own temporary folder and a shown window that starts in it. The helpers find
// controls by objectName and act through mouse events and menu actions, so the signal connections
// are tested along with the slots.
class PickerWindow : public ::testing::Test {
protected:
    // The files come first, because the window lists the folder while it is being constructed.
    PickerWindow() {
        for (const char* name : {"a.doc", "b.txt", "c.DOC", "d.rtf", "sub/e.doc", "sub/f.txt"})
            touch(QString::fromLatin1(name));
        window = new MultiFileWindow(folder.path());
        window->show();
        // EXPECT rather than ASSERT: a fatal assertion returns from the function with a value
        // expression, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // The QPointer is null once the window has destroyed itself, and deleting null does nothing,
    // so tests may close the window.
    ~PickerWindow() override { delete window.data(); }

    // Creates missing parent folders too, so "sub/e.doc" also makes "sub". A failed ASSERT leaves
    // only this helper, not the calling test.
    void touch(const QString& name) {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A missing control is reported but null is still returned, so callers that go on to use the
    // pointer depend on the name being right.
    template <typename T> T* control(const char* name) const {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // Triggers the menu command by its objectName, "Delete" for instance, not by its caption.
    void run(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_TRUE(action) << command;
        action->trigger();
    }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }
    // Reads through the public scanList(), the same view the scans get, rather than from the List1
    // widget.
    QStringList entries() const {
        QStringList all;
        for (int i = 0; i < window->scanList().count(); ++i)
            all.append(window->scanList().entry(i));
        return all;
    }
    QString path(const QString& name) const { return folder.path() + u'/' + name; }
    QStringList checkedBoxes() const {
        QStringList names;
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->isChecked())
                names.append(box->objectName());
        return names;
    }
    // What a mouse sends for a double-click: press, release, double-click, release.
    static void doubleClickAt(QWidget* viewport, QPoint pos) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
    }
    // Matches the item's own text, which can differ from what the list displays, and demands
    // exactly one hit so that the click cannot land on another file.
    void doubleClick(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        const QRect rect = list->visualItemRect(items.first());
        doubleClickAt(list->viewport(), rect.center());
    }
    // Searches the whole tree, so a parent folder can be entered by its bare name as well as a
    // subfolder. The item is scrolled into view first, since a click outside the viewport would
    // miss it.
    void enterFolder(const QString& name) {
        auto* dir2 = control<FolderList>("Dir2");
        const QList<QTreeWidgetItem*> items =
            dir2->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        dir2->scrollToItem(items.first());
        const QRect rect = dir2->visualItemRect(items.first());
        doubleClickAt(dir2->viewport(), rect.center());
    }
    QStringList fileNames() const {
        QStringList names;
        auto* file1 = control<QListWidget>("File1");
        for (int i = 0; i < file1->count(); ++i)
            names.append(file1->item(i)->text());
        return names;
    }

    QTemporaryDir folder;
    // A QPointer, so that tests can see whether the window still exists. The destructor body
    // deletes the window before the members go, so the folder outlives it.
    QPointer<MultiFileWindow> window;
};

TEST_F(PickerWindow, ControlsAreNamedCaptionedAndPlaced) {
    EXPECT_EQ(window->objectName(), QStringLiteral("frmMultifile"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Verbex File Selection"));
    const struct {
        const char* name;
        const char* text;
        int left, top, width, height;
    } layout[] = {{"Drive1", nullptr, 240, 240, 2055, 315},
                  {"Dir2", nullptr, 240, 720, 2055, 2340},
                  {"File1", nullptr, 240, 3120, 2055, 2625},
                  {"CopyAll", "Copy All", 480, 5880, 1215, 375},
                  {"Label2", "Double-click on filename to move individual files to Scan List", 120,
                   6360, 2295, 375},
                  {"Label1", "Search for files ending in:", 2760, 240, 3615, 375},
                  {"docCheck", ".doc ", 2760, 480, 1095, 255},
                  {"wpsCheck", ".wps", 3840, 480, 735, 255},
                  {"htmCheck", ".htm", 4680, 480, 735, 255},
                  {"txtCheck", ".txt", 2760, 840, 855, 255},
                  {"wriCheck", ".wri", 3840, 840, 735, 255},
                  {"rtfCheck", ".rtf", 2760, 1200, 735, 255},
                  {"mcwCheck", ".mcw", 3840, 1200, 735, 255},
                  {"List1", nullptr, 2640, 1680, 3975, 4935}};
    for (const auto& c : layout) {
        QWidget* widget = control<QWidget>(c.name);
        ASSERT_TRUE(widget);
        // Geometry is relative to the client area, so the expected twips are the same numbers the
        // builders pass to ui::placed.
        EXPECT_EQ(widget->geometry(), platform::twipsRect(c.left, c.top, c.width, c.height))
            << c.name;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        // A null text marks a control without a caption, which needs an accessible name instead.
        if (c.text)
            EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.name;
        else // read by its role, never by its name in code
            EXPECT_FALSE(widget->accessibleName().isEmpty() ||
                         widget->accessibleName() == QString::fromLatin1(c.name))
                << c.name;
    }
    QStringList menu;
    for (QAction* action : window->menuBar()->actions())
        menu.append(action->objectName() + u'=' + action->text());
    EXPECT_EQ(menu,
              (QStringList{QStringLiteral("Delete=&Delete Entry"),
                           QStringLiteral("DeleteAll=Delete &All"), QStringLiteral("Exit=&Exit")}));
}

TEST_F(PickerWindow, StartsAtTheStartFolderWithEveryFileShown) {
    // The folder is the same in all three places that hold it: rememberedFolder(), the folder list
    // and, through its contents, the file list. "sub" is absent from File1 because only files are
    // listed there.
    EXPECT_EQ(window->rememberedFolder(), folder.path());
    EXPECT_EQ(control<FolderList>("Dir2")->path(), folder.path());
    EXPECT_EQ(fileNames(), (QStringList{QStringLiteral("a.doc"), QStringLiteral("b.txt"),
                                        QStringLiteral("c.DOC"), QStringLiteral("d.rtf")}));
    auto* drive1 = control<QComboBox>("Drive1");
    QStringList drives;
    for (int i = 0; i < drive1->count(); ++i)
        drives.append(drive1->itemText(i));
    EXPECT_EQ(drives, platform::mountedVolumes());
    EXPECT_EQ(window->scanList().count(), 0);
    EXPECT_TRUE(checkedBoxes().isEmpty());
}

TEST_F(PickerWindow, OneExtensionBoxAtATimeSteersCopyAll) {
    click("docCheck");
    click("txtCheck");
    // Clicking txtCheck has cleared docCheck, so Copy All finds b.txt alone.
    EXPECT_EQ(checkedBoxes(), QStringList{QStringLiteral("txtCheck")});
    click("CopyAll");
    EXPECT_EQ(entries(), QStringList{path(QStringLiteral("b.txt"))});

    click("txtCheck"); // the only checked box: now none is, and Copy All takes "*.doc"
    EXPECT_TRUE(checkedBoxes().isEmpty());
    click("CopyAll");
    EXPECT_EQ(entries(), (QStringList{path(QStringLiteral("b.txt")), path(QStringLiteral("a.doc")),
                                      path(QStringLiteral("c.DOC"))}));
    click("CopyAll"); // twice: every file twice
    // One .txt entry, then two .doc files added two times: 1 + 2 + 2 = 5.
    EXPECT_EQ(entries().size(), 5);
}

TEST_F(PickerWindow, AltCRunsCopyAllFromTheKeyboard) {
    window->show();
    // With no box checked the shortcut takes "*.doc", which finds c.DOC as well.
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(entries(),
              (QStringList{path(QStringLiteral("a.doc")), path(QStringLiteral("c.DOC"))}));
}

TEST_F(PickerWindow, DoubleClickAddsAnyFileAndFolderChangesMoveTheFileList) {
    // The checked box must affect neither the file list nor a double-click: b.txt is still shown
    // and added.
    click("rtfCheck");
    doubleClick(control<QListWidget>("File1"), QStringLiteral("b.txt"));
    EXPECT_EQ(entries(), QStringList{path(QStringLiteral("b.txt"))});

    enterFolder(QStringLiteral("sub"));
    EXPECT_EQ(window->rememberedFolder(), path(QStringLiteral("sub")));
    EXPECT_EQ(fileNames(), (QStringList{QStringLiteral("e.doc"), QStringLiteral("f.txt")}));
    doubleClick(control<QListWidget>("File1"), QStringLiteral("e.doc"));
    // Clears rtfCheck; Copy All then takes sub/f.txt from the folder entered last, while the
    // entries from the first folder stay.
    click("txtCheck");
    click("CopyAll");
    EXPECT_EQ(entries(),
              (QStringList{path(QStringLiteral("b.txt")), path(QStringLiteral("sub/e.doc")),
                           path(QStringLiteral("sub/f.txt"))}));
}

TEST_F(PickerWindow, DeleteEntryRemovesTheSelectedOneOnly) {
    auto* list1 = control<QListWidget>("List1");
    // Put straight into the widget; entries() sees them because scanList() reads List1 itself and
    // holds no copy.
    list1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("4"), QStringLiteral("5")});
    run("Delete"); // nothing selected
    EXPECT_EQ(entries().size(), 5);
    // Row 2 is the third entry, "3", which is the one missing afterwards.
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {},
                      list1->visualItemRect(list1->item(2)).center());
    run("Delete");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                      QStringLiteral("5")}));
    run("DeleteAll");
    EXPECT_EQ(entries().size(), 0);
    // Clearing an empty list must do no harm.
    run("DeleteAll");
    EXPECT_EQ(entries().size(), 0);
}

TEST_F(PickerWindow, TheListStopsAtItsLastIndex) {
    QStringList filler;
    // Runs from 1 to 32766, one short of the limit of 32767. The items go in directly, since the
    // limit is applied in addEntries and not by the widget.
    for (int i = 1; i < MultiFileWindow::kMaxEntries; ++i)
        filler.append(QString::number(i));
    control<QListWidget>("List1")->addItems(filler);
    click("CopyAll"); // two .doc files, room for one
    EXPECT_EQ(window->scanList().count(), MultiFileWindow::kMaxEntries);
    // The room went to the first path in listing order; c.DOC was dropped.
    EXPECT_EQ(entries().last(), path(QStringLiteral("a.doc")));
    // Now the list is full, and a double-click adds nothing.
    doubleClick(control<QListWidget>("File1"), QStringLiteral("b.txt"));
    EXPECT_EQ(window->scanList().count(), MultiFileWindow::kMaxEntries);
}

TEST_F(PickerWindow, ExitHidesAndKeepsEverything) {
    click("htmCheck");
    // Created after the window listed the folder. Copy All lists the folder for itself and does
    // not read File1.
    touch(QStringLiteral("g.htm"));
    enterFolder(QStringLiteral("sub"));
    // Back to the start folder, found in the tree as the parent of "sub".
    enterFolder(QFileInfo(folder.path()).fileName());
    click("CopyAll");
    ASSERT_EQ(entries(), QStringList{path(QStringLiteral("g.htm"))});
    run("Exit");
    EXPECT_FALSE(window->isVisible());
    // Exit hides without closing, so WA_DeleteOnClose does not act and the same window can be
    // shown again with list, box and folder unchanged.
    ASSERT_TRUE(window);
    window->show();
    EXPECT_EQ(entries(), QStringList{path(QStringLiteral("g.htm"))});
    EXPECT_EQ(checkedBoxes(), QStringList{QStringLiteral("htmCheck")});
    EXPECT_EQ(window->rememberedFolder(), folder.path());
}

TEST_F(PickerWindow, ClosingFromTheTitleBarDestroysTheWindow) {
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    window->close();
    // Closing only schedules the deletion with deleteLater. No event loop is running here, so the
    // deferred delete event has to be delivered by hand before the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(PickerWindow, AVanishedFolderLeavesAnEmptyFileListAndAWorkingWindow) {
    enterFolder(QStringLiteral("sub"));
    ASSERT_TRUE(QDir(path(QStringLiteral("sub"))).removeRecursively());
    // rememberedFolder() still names the removed folder; Copy All lists it and gets nothing,
    // although sub/e.doc would have matched before.
    click("CopyAll");
    EXPECT_EQ(entries().size(), 0);
    // Makes the file list read the vanished folder again, which must leave it empty.
    control<FileList>("File1")->setPath(window->rememberedFolder());
    EXPECT_TRUE(fileNames().isEmpty());
    enterFolder(QFileInfo(folder.path()).fileName());
    click("CopyAll");
    // The two .doc files of the start folder: the window works on after the failed listing.
    EXPECT_EQ(entries().size(), 2);
}

// What a list shows for its entry `row`: its delegate's text for the entry's data.
QString shownText(QListWidget* list, int row) {
    // displayText is virtual, so a delegate that changes how names are shown answers here, while
    // the item's text stays untouched.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
    return delegate ? delegate->displayText(list->item(row)->data(Qt::DisplayRole), QLocale())
                    : list->item(row)->text();
}

// Names whose bytes are not valid UTF-8 are listed with U+FFFD where a byte cannot be shown,
// and the entries they give hold their real bytes; a valid UTF-8 name is shown as it is.
TEST_F(PickerWindow, NamesNotValidInTheLocaleAreListedShownAndKept) {
    // The byte 0xE9 followed by a dot is no valid UTF-8 sequence; file systems that insist on
    // UTF-8 refuse the name, and the test is skipped.
    const QString latin1 = testsupport::createByteNamed(folder.path(), "caf\xe9.doc");
    if (latin1.isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    touch(u"d\u00e9j\u00e0.doc"_qs);
    const QString inner = testsupport::createByteNamedFolder(folder.path(), "d\xe9p\xf4t");
    ASSERT_FALSE(testsupport::createByteNamed(inner, "n\xf6tes.txt").isEmpty());
    // The fixture's window listed the folder before these names existed, so both lists are pointed
    // at it again.
    control<FolderList>("Dir2")->setPath(folder.path());
    control<FileList>("File1")->setPath(folder.path());

    auto* file1 = control<QListWidget>("File1");
    QStringList shown;
    for (int row = 0; row < file1->count(); ++row)
        shown.append(shownText(file1, row));
    EXPECT_TRUE(shown.contains(u"caf\uFFFD.doc"_qs)) << shown.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(u"d\u00e9j\u00e0.doc"_qs)) << shown.join(u' ').toStdString();

    // Looked up by the real name, not the shown one: File1's item text keeps the bytes, and that
    // text is what addFile joins to the folder.
    doubleClick(file1, platform::nameFromBytes("caf\xe9.doc"));
    click("CopyAll");
    const QStringList added = entries();
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(added.first(), latin1);
    EXPECT_TRUE(added.contains(latin1) && added.contains(path(u"d\u00e9j\u00e0.doc"_qs)));
    // Compared as bytes too, because a lost byte would make the entry name a file that does not
    // exist.
    EXPECT_EQ(platform::nameToBytes(added.first()),
              platform::nameToBytes(folder.path()) + QByteArrayLiteral("/caf\xe9.doc"));
    auto* list1 = control<QListWidget>("List1");
    EXPECT_EQ(shownText(list1, 0), path(u"caf\uFFFD.doc"_qs));

    // The folder is shown the same way and opens.
    enterFolder(u"d\uFFFDp\uFFFDt"_qs);
    // The folder was found by its shown name, yet the path must be the real one, or its files
    // could not be listed.
    EXPECT_EQ(window->rememberedFolder(), inner);
    EXPECT_EQ(fileNames(), QStringList{platform::nameFromBytes("n\xf6tes.txt")});
}

TEST_F(PickerWindow, EachDriveKeepsItsOwnCurrentFolder) {
    auto* drive1 = control<QComboBox>("Drive1");
    const QString home = drive1->currentText();
    int other = -1;
    for (int i = 0; i < drive1->count(); ++i) {
        // Looks for a volume other than the start folder's that can be opened as a folder; if
        // several qualify, the last one is used.
        if (drive1->itemText(i) != home && QFileInfo(drive1->itemText(i)).isDir())
            other = i;
    }
    if (other < 0)
        GTEST_SKIP() << "this machine has one volume";
    enterFolder(QStringLiteral("sub"));
    drive1->setCurrentIndex(other);
    // On the first visit a drive opens at its own root, which is the text of its entry in the
    // drive list.
    EXPECT_EQ(window->rememberedFolder(), drive1->itemText(other));
    drive1->setCurrentIndex(drive1->findText(home));
    // The folder entered before the switch comes back, because folderChanged made it the current
    // folder of the home volume.
    EXPECT_EQ(window->rememberedFolder(), path(QStringLiteral("sub")));
}

TEST_F(PickerWindow, AScreenReaderCanNameEveryControl) {
    window->show();
    ui::testing::expectReadableNames(*window);
}

// The pairs listed are the overlaps the layout has on purpose. Label1 reaches down to 240 + 375 =
// 615, past the row top at 480, and spans all three boxes there. docCheck ends at 2760 + 1095 =
// 3855, 15 twips past the left edge of wpsCheck at 3840.
TEST_F(PickerWindow, LayoutKeepsEveryControlInViewApartAndReadable) {
    // The layout sets the heading's box over the first row of boxes, and ".doc " one pixel into
    // ".wps".
    ui::testing::expectSoundLayout(*window, {{"Label1", "docCheck"},
                                             {"Label1", "wpsCheck"},
                                             {"Label1", "htmCheck"},
                                             {"docCheck", "wpsCheck"}});
    // The overlap stays readable only while the heading's text sits at the top of its box.
    EXPECT_TRUE(control<QLabel>("Label1")->alignment() & Qt::AlignTop);
}

} // namespace
} // namespace selection
