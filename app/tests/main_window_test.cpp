/*
 * Checks the main window from the outside: its controls and menus, the rules behind its boxes, the
 * report log, and the windows it opens. The fixture builds the window over fake services and a
 * recording Word and runs startUp() before each test, so a test begins with a started program.
 * Tests then click, trigger actions or call the window's commands, and read the outcome from the
 * widgets, the results list and the fakes. The start-up failure has a test outside the fixture,
 * because its obstacle must be in place before the window starts.
 */
#include "app/main_window.h"
#include "app/tests/test_folder.h"
#include "platform/fakes/fake_services.h"
#include "select/finder/finder_window.h"
#include "select/multifile/multifile_window.h"
#include "word/fake/recording_word.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<app::MainWindow>(fakes.services(), word, clock);
        window->startUp();
    }
    // Finds a child by object name and type together. It gives null when either does not match, so
    // callers assert the pointer before they use it.
    template <typename T> T* control(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Declared ahead of the window, so the program folder exists before SetUp builds and starts
    // it.
    app::testing::TestProgramFolder folder;
    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
    platform::Clock clock;
    // Declared last and therefore destroyed first, while the services, Word and clock that were
    // handed to it still exist.
    std::unique_ptr<app::MainWindow> window;
};

TEST_F(MainWindowTest, ControlsCarryTheirNamesCaptionsAndPlaces) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Verbex"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Verbex"));

    // Places are written in twips and compared in pixels at 15 twips each.
    struct Expected {
        const char* name;
        const char* caption; // tool tip for the picture buttons
        int left, top, width, height;
    };
    const Expected boxes[] = {
        {"ChkWord95", "Word 95", 1560, 480, 1215, 375},
        {"ChkWildcards", "Match Wildcards (Doc/Mod)", 120, 2520, 2535, 255},
        {"chkSoundsLike", "Match Sounds Like (Doc)", 120, 2880, 2535, 255},
        {"chkCase", "Match Case (Doc)", 120, 3240, 2535, 255},
        {"chkWholeWord", "Match Whole Word (Doc/Mod)", 120, 3600, 2535, 255},
        {"ChkAllVariations", "Match All Variations (Doc 97/only)", 120, 3960, 2775, 255},
        {"ChkFindFile", "Use Find File Results", 120, 4560, 2535, 255},
        {"ChkMakeBold", "Highlight Matches Red (Doc)", 120, 4920, 2535, 255},
        {"ChkClearRed", "Clear Highlighting (Doc)", 120, 5280, 2535, 255},
        {"ChkSave", "Save  Document (Doc/Mod))", 120, 5640, 2775, 255},
        {"ChkReplace", "Search/ Replace (Doc/Mod)", 120, 6000, 2535, 255},
    };
    for (const Expected& e : boxes) {
        auto* box = control<QCheckBox>(e.name);
        ASSERT_TRUE(box) << e.name;
        EXPECT_EQ(box->text(), QString::fromLatin1(e.caption));
        // For ChkWord95, 1560, 480, 1215 and 375 twips become a box at 104, 32 that is 81 wide and
        // 25 high. The table's values all divide by 15 without a remainder.
        EXPECT_EQ(box->geometry(), QRect(e.left / 15, e.top / 15, e.width / 15, e.height / 15))
            << e.name;
        EXPECT_FALSE(box->isChecked()) << e.name;
    }
    const Expected buttons[] = {{"CmdOpen", "Open Document", 120, 0, 375, 375},
                                {"chkWord", "Open Word for Windows", 480, 0, 375, 375},
                                {"CmdPrint", "Print Report", 840, 0, 375, 375}};
    for (const Expected& e : buttons) {
        auto* button = control<QToolButton>(e.name);
        ASSERT_TRUE(button) << e.name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(e.caption));
        EXPECT_EQ(button->geometry(), QRect(e.left / 15, e.top / 15, e.width / 15, e.height / 15));
    }
    auto* list = control<QListWidget>("List1");
    ASSERT_TRUE(list);
    // Given directly in pixels, unlike the two tables above.
    EXPECT_EQ(list->geometry(), QRect(200, 32, 377, 407));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("List1"));
    EXPECT_EQ(list->count(), 0);
    ASSERT_TRUE(window->findChild<QWidget*>(QStringLiteral("Image1")));
}

TEST_F(MainWindowTest, MenuBarReadsAsTheUserKnowsIt) {
    QStringList captions;
    for (QAction* a : window->menuBar()->actions())
        captions.append(a->text());
    // The comparison is exact, so the ampersands that mark the access keys count, and so do the
    // spaces at the end of captions such as "M&ultiFile ".
    EXPECT_EQ(captions,
              (QStringList{"&File", "Fi&nd File", "M&ultiFile ", "&Edit Search ", "Clear &List",
                           "&Scan Documents", "Scan &Modules", "&Compare Files", "&Help"}));
    const QStringList fileItems{"&Open Document", "Open &Word Window", "Print Set&up", "&Print",
                                "E&xit"};
    // The item's index is part of its object name, so the order of the list is also the numbering:
    // mnuFileItem(0) is Open Document and mnuFileItem(4) is Exit.
    for (int i = 0; i < fileItems.size(); ++i) {
        auto* item = window->findChild<QAction*>(QStringLiteral("mnuFileItem(%1)").arg(i));
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->text(), fileItems[i]);
    }
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuHelpItem(0)"))->text(),
              QStringLiteral("He&lp File"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuHelpItem(1)"))->text(),
              QStringLiteral("&About"));
}

TEST_F(MainWindowTest, ClickingABoxRunsItsRuleButCodeDoesNot) {
    auto* bold = control<QCheckBox>("ChkMakeBold");
    auto* replace = control<QCheckBox>("ChkReplace");
    auto* caseBox = control<QCheckBox>("chkCase");
    window->show();
    // Case and bold are checked first, so that the click on replace has something to clear.
    // Starting from unchecked boxes, the last two expectations would hold even without the rule.
    QTest::mouseClick(caseBox, Qt::LeftButton);
    QTest::mouseClick(bold, Qt::LeftButton);
    ASSERT_TRUE(bold->isChecked());
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_TRUE(replace->isChecked());
    EXPECT_FALSE(bold->isChecked());
    EXPECT_FALSE(caseBox->isChecked());
    // Checking a box in code runs no rule.
    window->options().setChecked(app::Option::ChkMakeBold, true);
    // Bold and replace are now checked together, a state that the click on replace did not leave
    // behind.
    EXPECT_TRUE(replace->isChecked());
    EXPECT_TRUE(window->options().isChecked(app::Option::ChkMakeBold));
}

TEST_F(MainWindowTest, ClearListLeavesTheReportLogAlone) {
    QString line;
    // Writes to both places at once: the list on screen and the report log. The test then clears
    // the first and prints the second.
    app::addLine(line, window->results(), window->reportLog(), QStringLiteral("kept in the log"));
    window->clearListCommand();
    EXPECT_EQ(window->results().count(), 0);
    // The list is already empty here, so this covers clearing it a second time.
    window->clearListCommand();
    window->printCommand(true);
    ASSERT_EQ(fakes.printer.jobs.size(), 1);
    // The job holds the cleared line, so printing takes its text from the log and not from the
    // list.
    EXPECT_EQ(fakes.printer.jobs[0], QStringList{QStringLiteral("kept in the log")});
}

TEST_F(MainWindowTest, ClosingTheFrameEndsAsExitDoes) {
    // Drops whatever start-up recorded, leaving only the calls made from here on to be counted.
    word.recorder.calls.clear();
    window->state().WordLink = word.createDocument();
    window->close();
    EXPECT_FALSE(window->reportLog().isOpen());
    EXPECT_FALSE(window->state().WordLink.isSet());
    // Exactly one Quit: closing the frame must end Word, and must not run the exit steps on it
    // twice.
    EXPECT_EQ(word.recorder.members().count(QStringLiteral("Quit")), 1);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

TEST(MainWindowStartUp, ALogThatCannotBeCreatedIsReportedOnceAndNeverWritten) {
    app::testing::TestProgramFolder folder;
    // A directory that already has the log's name makes it impossible to create a file there.
    ASSERT_TRUE(QDir().mkdir(folder.file("excprt"))); // a folder where the file should be
    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
    platform::Clock clock;
    app::MainWindow window(fakes.services(), word, clock);
    window.startUp();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_NE(fakes.messageBox.shown[0].text.indexOf(QStringLiteral("no report log")), -1);
    QString line;
    app::addLine(line, window.results(), window.reportLog(), QStringLiteral("only on screen"));
    // The line still reaches the screen although there is no log to take it.
    EXPECT_EQ(window.results().entry(0), QStringLiteral("only on screen"));
    EXPECT_FALSE(window.reportLog().isOpen());
    window.printCommand(false);
    // Still the single message from start-up: neither adding a line nor printing without a log
    // brings up another.
    EXPECT_EQ(fakes.messageBox.shown.size(), 1);
}

} // namespace

namespace {

class MainWindowWindowsTest : public MainWindowTest {};

TEST_F(MainWindowWindowsTest, AScanReadsTheListsOfWindowsNeverShownAndCreatesThemHidden) {
    // A scan needs a search term. This file supplies one, so that the scan gets as far as asking
    // for documents.
    QFile terms(folder.file("search"));
    ASSERT_TRUE(terms.open(QIODevice::WriteOnly));
    terms.write("apple\r\n");
    terms.close();
    window->scanDocumentsCommand();
    EXPECT_EQ(window->results().count(), 1);
    EXPECT_EQ(window->results().entry(0), QStringLiteral("Please pick a file to process"));
    EXPECT_FALSE(window->picker().isVisible());
    // The picker's list can be read though the window was never shown, and it is empty, which is
    // why the scan asked for a file.
    EXPECT_EQ(window->picker().scanList().count(), 0);

    // With this box checked the scan turns to the finder's results instead of the picker's list.
    window->options().setChecked(app::Option::ChkFindFile, true);
    window->scanDocumentsCommand();
    EXPECT_FALSE(window->finder().isVisible());
    // The second scan added one line below the first, so a scan does not clear the list.
    EXPECT_EQ(window->results().count(), 2);
}

TEST_F(MainWindowWindowsTest, MenuCommandsShowTheSameWindowAgain) {
    struct Case {
        const char* menu;
        const char* window;
    };
    for (const Case c : {Case{"mnuFind", "trovex"}, Case{"mnuSelect", "frmMultifile"},
                         Case{"mnuEdit", "frmNotePad"}, Case{"mnuCompare", "frmCompare"}}) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(c.menu));
        ASSERT_TRUE(action) << c.menu;
        action->trigger();
        // Searched by object name among the main window's children, so a second copy of the window
        // would raise the count above one.
        const auto first = window->findChildren<QMainWindow*>(QString::fromLatin1(c.window));
        ASSERT_EQ(first.size(), 1) << c.window;
        EXPECT_TRUE(first[0]->isVisible()) << c.window;
        // Hidden, not closed, so that the next trigger has to bring back the same object. The
        // pointer comparison below would fail for a newly built window.
        first[0]->hide();
        action->trigger();
        const auto again = window->findChildren<QMainWindow*>(QString::fromLatin1(c.window));
        ASSERT_EQ(again.size(), 1) << c.window;
        EXPECT_EQ(again[0], first[0]) << c.window;
        EXPECT_TRUE(again[0]->isVisible()) << c.window;
    }

    // Exit closes the editor and ends without a message.
    window->exitCommand();
    QApplication::processEvents();
    // Qt does not carry out deferred deletions in a processEvents() call made outside an event
    // loop. Sending them explicitly destroys the editor before the search below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<QMainWindow*>(QStringLiteral("frmNotePad")).isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

} // namespace
