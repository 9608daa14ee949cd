// The compare window and the text compare settings window, driven through their controls.
#include "compare/compare_window.h"
#include "compare/text_compare_window.h"

#include "compare/tests/test_files.h"
#include "platform/fakes/fake_services.h"
#include "platform/text_files.h"
#include "ui/tests/accessibility_walk.h"
#include "ui/tests/layout_properties.h"
#include "word/fake/recording_word.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace compare {
namespace {

using platform::fakes::ShownMessage;
using testing::FixedClock;
using testing::TestFolder;

// Builds the record a test expects for a message box. The second and third fields are the same for
// each box checked here, so a test spells out just the text.
ShownMessage exclamation(const char* text) {
    return {QString::fromLatin1(text), QStringLiteral("Verbex"), platform::Icon::Exclamation};
}

// Looks a control up by its object name. A missing one fails the test through EXPECT_NE, which
// names it but does not stop the run, so the null pointer still reaches the caller. Callers that
// dereference the result at once rely on the name being right.
template <typename T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Fires a menu action by its object name without opening the menu. The connected code has run by
// the time this returns, so a test can check the outcome on its next line.
void trigger(QWidget* window, const char* action) {
    if (QAction* a = child<QAction>(window, action))
        a->trigger();
}

// Each test gets a fresh fixture, so files chosen, list entries and log lines do not carry over
// from one test to the next. The tests work through the visible window and read the results back
// from the fakes, the list and the log file.
class CompareWindowTest : public ::testing::Test {
protected:
    CompareWindowTest() {
        log.open(folder.path(QStringLiteral("excprt")));
        window = new CompareWindow(fakes.services(), log, clock, word, options);
        window->show();
    }
    // This body runs before the members are destroyed, so the window goes while the services, log,
    // clock and options it was built with still exist. If a test already had the window deleted,
    // the QPointer is null and the delete does nothing.
    ~CompareWindowTest() override { delete window.data(); }

    QLineEdit* name(const char* objectName) { return child<QLineEdit>(window, objectName); }
    QStringList listed() {
        QStringList lines;
        for (int i = 0; i < window->results().count(); ++i)
            lines.append(window->results().entry(i));
        return lines;
    }
    // Reads the log back from disk. The log is closed for the read and reopened for appending, so
    // a test may go on reporting to it. Each line ends in CR LF, so the split leaves an empty last
    // piece that has to go: "a\r\nb\r\n" splits into "a", "b" and "", and two lines remain.
    QStringList logLines() {
        log.close();
        QStringList lines = platform::readWholeText(log.path())->split(QStringLiteral("\r\n"));
        lines.removeLast();
        log.openForAppend();
        return lines;
    }
    // Sets the answers for the two file dialogs and runs Select Files. Assigning the list drops
    // answers left over from an earlier call. A null QString stands for a cancelled dialog.
    void chooseFiles(const QString& first, const QString& second) {
        fakes.dialogs.answers = {first, second};
        trigger(window, "mnuFileItem(0)");
    }
    // Chooses two text files and opens the settings window.
    TextCompareWindow* openSettings(const QByteArray& text1 = "a\r\nb\r\n",
                                    const QByteArray& text2 = "a\r\nb\r\n") {
        // The order in which the two arguments are evaluated is not fixed, which does no harm here
        // because each call writes its own file.
        chooseFiles(folder.write(QStringLiteral("one.txt"), text1),
                    folder.write(QStringLiteral("two.txt"), text2));
        trigger(window, "mnuText");
        // Null if the settings window did not load, so callers assert on the result before they
        // use it.
        return window->textCompareWindow();
    }
    // Sends a mouse click instead of calling setChecked, because the rules that clear other boxes
    // run on clicks and not on changes made in code.
    void click(QWidget* settings, const char* box) {
        if (auto* b = child<QCheckBox>(settings, box)) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    // The states come back in the order of the names passed in, so they can be compared with a
    // plain vector.
    std::vector<bool> checked(QWidget* settings, std::initializer_list<const char*> boxes) {
        std::vector<bool> states;
        for (const char* b : boxes)
            states.push_back(child<QCheckBox>(settings, b)->isChecked());
        return states;
    }

    // Declared first and so destroyed last, after the log whose file lies in this folder.
    TestFolder folder;
    platform::fakes::FakeServices fakes;
    FixedClock clock;
    session::ReportLog log;
    word::fake::RecordingWord word;
    session::OptionSet options;
    // A QPointer turns null when the window is deleted, which lets a test tell a hidden window
    // from an unloaded one.
    QPointer<CompareWindow> window;
};

TEST_F(CompareWindowTest, ShowsItsControlsAndMenus) {
    EXPECT_EQ(window->windowTitle(), "Verbex Compare");
    EXPECT_EQ(window->objectName(), "frmCompare");
    EXPECT_EQ(name("frmName1")->text(), "Click on File to select files to compare");
    EXPECT_EQ(name("frmName2")->text(), "");
    EXPECT_FALSE(name("frmName1")->isEnabled());
    EXPECT_FALSE(name("frmName2")->isEnabled());
    EXPECT_EQ(child<QListWidget>(window, "List1")->accessibleName(), "Result list");

    QStringList captions;
    for (QAction* a : window->menuBar()->actions())
        captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{"&File", "&Clear List", "&Binary Compare", "&Document Compare",
                                     "&Text Compare", "&Help"}));
    EXPECT_EQ(child<QAction>(window, "mnuFileItem(0)")->text(), "&Select Files");
    EXPECT_EQ(child<QAction>(window, "mnuFileItem(1)")->text(), "&Exit");
}

TEST_F(CompareWindowTest, SelectFilesAsksForTheFirstThenTheSecond) {
    chooseFiles("/data/one", "/data/two");
    ASSERT_EQ(fakes.dialogs.openRequests.size(), 2);
    EXPECT_EQ(fakes.dialogs.openRequests[0].title, "Verbex: Select First File");
    EXPECT_EQ(fakes.dialogs.openRequests[1].title, "Verbex: Select Second File");
    EXPECT_EQ(fakes.dialogs.openRequests[0].filter, "");
    EXPECT_EQ(window->file1Path(), "/data/one");
    EXPECT_EQ(name("frmName2")->text(), "/data/two");
    // One hourglass and one return to normal cover both dialogs together, not one pair for each
    // dialog.
    EXPECT_EQ(fakes.pointer.events, (QStringList{"hourglass", "normal"}));

    // A cancelled second dialog keeps the new first file and the previous second one.
    chooseFiles("/data/three", QString());
    EXPECT_EQ(name("frmName1")->text(), "/data/three");
    EXPECT_EQ(window->file2Path(), "/data/two");
    // A cancelled first dialog changes nothing and asks no second time.
    fakes.dialogs.openRequests.clear();
    // The second answer is there to be left unused: had the second dialog opened, the request
    // count would be 2.
    chooseFiles(QString(), "/data/four");
    EXPECT_EQ(fakes.dialogs.openRequests.size(), 1);
    EXPECT_EQ(window->file1Path(), "/data/three");
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(CompareWindowTest, ExitHidesAndKeepsTheStateClearListLeavesTheLog) {
    const QString a = folder.write(QStringLiteral("a"), "x");
    chooseFiles(a, a);
    trigger(window, "mnuBinary");
    trigger(window, "mnuFileItem(1)");
    EXPECT_FALSE(window->isVisible());
    // Exit hides the window without deleting it. The assertion is fatal because the lines below go
    // on using the window.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->file1Path(), a);
    EXPECT_EQ(listed().size(), 4);
    trigger(window, "mnuClear");
    EXPECT_EQ(listed().size(), 0);
    // The log still has its five lines after the list was emptied, one more than the list held.
    EXPECT_EQ(logLines().size(), 5);
}

TEST_F(CompareWindowTest, IsATopLevelWindowBesideItsOwner) {
    QWidget owner;
    // Declared after its owner, so it is destroyed first and leaves the owner's children. In the
    // other order the owner would try to delete an object on the stack. A widget with a parent is
    // normally embedded in it, so isWindow() has to be checked.
    CompareWindow owned(fakes.services(), log, clock, word, options, &owner);
    EXPECT_TRUE(owned.isWindow());
}

TEST_F(CompareWindowTest, ClosingTheFrameUnloadsTheWindow) {
    window->close();
    // Closing schedules a deferred delete, and no event loop runs in the test, so the event has to
    // be delivered by hand before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(CompareWindowTest, DocumentCompareAndHelp) {
    trigger(window, "mnuDocument");
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{exclamation("Files have not be selected, error on read or "
                                               "you selected the wrong version of Word")}));
    EXPECT_TRUE(listed().isEmpty());

    // With both files chosen Word compares them: no box, nothing in the list.
    fakes.messageBox.shown.clear();
    chooseFiles("/data/one", "/data/two");
    trigger(window, "mnuDocument");
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    EXPECT_EQ(word.recorder.lines(QStringLiteral("Compare")).size(), 1);
    EXPECT_TRUE(listed().isEmpty());

    platform::setProgramFolderForTesting(folder.path(QStringLiteral("prog")));
    trigger(window, "mnuHelp");
    EXPECT_EQ(fakes.help.opened, (QStringList{folder.path(QStringLiteral("prog/VERBEX.hlp"))}));
    EXPECT_FALSE(fakes.pointer.busy);
    // Takes the override back, so that tests run later in the same process do not see this test's
    // folder.
    platform::setProgramFolderForTesting(QString());
}

TEST_F(CompareWindowTest, TextCompareNeedsBothFiles) {
    trigger(window, "mnuText");
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{exclamation("Files have not be selected")}));
    EXPECT_EQ(window->textCompareWindow(), nullptr);
}

TEST_F(CompareWindowTest, SettingsWindowLoadsWithItsInitialValues) {
    TextCompareWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->windowTitle(), "Verbex Text Compare - Variable Entry");
    EXPECT_EQ(child<QLineEdit>(settings, "frmName1")->text(), window->file1Path());
    EXPECT_EQ(child<QLineEdit>(settings, "frmName2")->text(), window->file2Path());
    for (const char* f : {"F1", "F2"}) {
        const QString prefix = QString::fromLatin1(f);
        // The end record 999999 lies beyond 32767, where the engine's line numbers stop, so the
        // initial range covers a file of any length.
        for (const auto& [box, initial] : {std::pair{"StartRec", "000001"},
                                           {"EndRec", "999999"},
                                           {"StartCol", "000001"},
                                           {"EndCol", "999999"}}) {
            auto* edit = settings->findChild<QLineEdit*>(prefix + QString::fromLatin1(box));
            ASSERT_NE(edit, nullptr) << box;
            EXPECT_EQ(edit->text(), QString::fromLatin1(initial));
            // In this mask a 0 allows a digit without requiring one, and the underscore shows an
            // empty place. A box can therefore hold fewer than six digits.
            EXPECT_EQ(edit->inputMask(), "000000;_");
            EXPECT_TRUE(edit->accessibleName().startsWith(prefix == QStringLiteral("F1")
                                                              ? QStringLiteral("File 1 ")
                                                              : QStringLiteral("File 2 ")))
                << edit->accessibleName().toStdString();
        }
    }
    QStringList frames;
    for (QGroupBox* g : settings->findChildren<QGroupBox*>())
        frames.append(g->title());
    EXPECT_EQ(frames, (QStringList{"File 1", "File 2", "Percentage Match"}));
    for (const auto& [box, caption] : {std::pair{"ChkCase", "Convert to Upper Case"},
                                       {"ChkLine", "By line"},
                                       {"ChkDoc", "By document"},
                                       {"ChkSpaces", "Ignore spaces"},
                                       {"Chk25", "25%"},
                                       {"Chk50", "50%"},
                                       {"Chk75", "75%"}}) {
        QCheckBox* b = child<QCheckBox>(settings, box);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromLatin1(caption));
        EXPECT_FALSE(b->isChecked());
    }
    QStringList menu;
    for (QAction* a : settings->menuBar()->actions())
        menu.append(a->text());
    EXPECT_EQ(menu, QStringList{"&Exit and Start Compare"});
}

TEST_F(CompareWindowTest, CheckBoxGroupsClearTheirOtherBoxes) {
    TextCompareWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    click(settings, "Chk25");
    click(settings, "Chk50");
    EXPECT_EQ(checked(settings, {"Chk25", "Chk50", "Chk75"}), (std::vector{false, true, false}));
    click(settings, "Chk75");
    EXPECT_EQ(checked(settings, {"Chk25", "Chk50", "Chk75"}), (std::vector{false, false, true}));
    // A second click on a ticked box clears it and ticks no other, so a group may end up with
    // nothing chosen.
    click(settings, "Chk75");
    EXPECT_EQ(checked(settings, {"Chk25", "Chk50", "Chk75"}), (std::vector{false, false, false}));
    click(settings, "Chk25");
    EXPECT_EQ(checked(settings, {"Chk25", "Chk50", "Chk75"}), (std::vector{true, false, false}));

    click(settings, "ChkLine");
    click(settings, "ChkDoc");
    EXPECT_EQ(checked(settings, {"ChkLine", "ChkDoc"}), (std::vector{false, true}));
    click(settings, "ChkLine");
    EXPECT_EQ(checked(settings, {"ChkLine", "ChkDoc"}), (std::vector{true, false}));
    // Upper case and ignore spaces stand alone.
    click(settings, "ChkCase");
    click(settings, "ChkSpaces");
    EXPECT_EQ(checked(settings, {"ChkCase", "ChkSpaces", "ChkLine", "Chk25"}),
              (std::vector{true, true, true, true}));
    // Clearing a box in code runs no rule.
    child<QCheckBox>(settings, "Chk50")->setChecked(true);
    EXPECT_EQ(checked(settings, {"Chk25", "Chk50"}), (std::vector{true, true}));
}

TEST_F(CompareWindowTest, EmptyPlacesOfARangeBoxAreLeftOut) {
    TextCompareWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    QLineEdit* box = child<QLineEdit>(settings, "F1EndRec");
    box->clear();
    // An empty box reads as 0, not as its initial value.
    EXPECT_EQ(settings->settings().file1.endRecord, 0);
    QTest::keyClicks(box, "42");
    EXPECT_EQ(settings->settings().file1.endRecord, 42);
    box->setText("000120");
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_Delete);
    // Delete at position 3 takes the 1 out of 000120 and leaves a gap, and the later digits keep
    // their places. The gap is skipped on reading, so 00020 gives 20.
    EXPECT_EQ(box->displayText(), "000_20");
    EXPECT_EQ(settings->settings().file1.endRecord, 20);
    EXPECT_EQ(settings->settings().file2.endRecord, 999999);
}

// The boxes to click, in order, and the message that must refuse that choice.
struct RefusedChoice {
    std::vector<const char*> boxes;
    const char* message;
};

// The first two cases tick an option without line or document, the last two pick one of those
// without a percentage. Each must be refused with its own message.
TEST_F(CompareWindowTest, RefusedChoicesKeepTheSettingsWindowOpen) {
    const RefusedChoice cases[] = {
        {{"ChkSpaces"}, "Choose between Line or Document"},
        {{"Chk50"}, "Choose between Line or Document"},
        {{"ChkDoc"}, "Choose between 25%, 50% and 75%"},
        {{"ChkLine", "ChkSpaces"}, "Choose between 25%, 50% and 75%"},
    };
    for (const RefusedChoice& c : cases) {
        SCOPED_TRACE(c.message);
        TextCompareWindow* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        for (const char* box : c.boxes)
            click(settings, box);
        // Emptied just before the run, so the checks below see what this case alone produced.
        fakes.messageBox.shown.clear();
        window->results().clear();
        trigger(settings, "mnuExit");
        EXPECT_EQ(fakes.messageBox.shown, QList<ShownMessage>{exclamation(c.message)});
        // The opening line is reported before the choice is refused, and no closing line follows.
        EXPECT_EQ(listed(),
                  (QStringList{"Verbex Text Compare Begun at  " + testing::fixedStamp()}));
        EXPECT_EQ(window->textCompareWindow(), settings);
        EXPECT_TRUE(settings->isVisible());
        EXPECT_FALSE(fakes.pointer.busy);
        settings->close(); // unloads it for the next case
        // Without this the next case would get the same window back with its boxes still ticked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->textCompareWindow(), nullptr);
    }
}

TEST_F(CompareWindowTest, CompletedRunUnloadsTheSettingsWindow) {
    // The lines differ in bytes, so the engine compares them as text. With upper case chosen both
    // become ABC and no error is counted; without it the pair would be reported as a non-match.
    TextCompareWindow* settings = openSettings("Abc\r\n", "ABC\r\n");
    ASSERT_NE(settings, nullptr);
    click(settings, "ChkCase");
    // A start record of 0 acts like 1: the engine skips lines while the start record is greater
    // than the current line number, which begins at 1.
    child<QLineEdit>(settings, "F2StartRec")->setText("000000");
    trigger(settings, "mnuExit");
    const QString stamp = testing::fixedStamp();
    const QStringList expected{"Verbex Text Compare Begun at  " + stamp, "File matched",
                               "Verbex Text Compare Ended at  " + stamp, " "};
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    EXPECT_EQ(window->textCompareWindow(), nullptr);
    EXPECT_FALSE(fakes.pointer.busy);

    // Loaded afresh: initial values again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred delete above has destroyed the first settings window, so its pointer must not
    // be used from here on.
    trigger(window, "mnuText");
    TextCompareWindow* again = window->textCompareWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(child<QCheckBox>(again, "ChkCase")->isChecked());
    EXPECT_EQ(child<QLineEdit>(again, "F2StartRec")->text(), "000001");
}

TEST_F(CompareWindowTest, OpenFailureLeavesTheSettingsWindowHiddenWithItsValues) {
    // File 1 exists but is empty, so reading its first line fails and the engine returns false
    // before it compares or reports anything.
    TextCompareWindow* settings = openSettings("", "a\r\n");
    ASSERT_NE(settings, nullptr);
    click(settings, "ChkCase");
    trigger(settings, "mnuExit");
    EXPECT_EQ(fakes.messageBox.shown, QList<ShownMessage>{exclamation("Error on open of file(s)")});
    EXPECT_EQ(listed().size(), 1);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(window->textCompareWindow(), settings);

    trigger(window, "mnuText");
    // The same window object comes back, not a new one, which is why the tick in ChkCase survives.
    // After a completed run the values start afresh instead.
    EXPECT_EQ(window->textCompareWindow(), settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(child<QCheckBox>(settings, "ChkCase")->isChecked());
}

TEST_F(CompareWindowTest, AScreenReaderCanNameEveryControl) {
    window->show();
    ui::testing::expectReadableNames(*window);
    // The settings window does not exist until it is opened, so it needs a check of its own after
    // the main window's.
    TextCompareWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    settings->show();
    ui::testing::expectReadableNames(*settings);
}

TEST_F(CompareWindowTest, LayoutsKeepEveryControlInViewApartAndReadable) {
    ui::testing::expectSoundLayout(*window);
    // Opened with files chosen, so the name boxes hold real paths when the layout is checked.
    TextCompareWindow* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ui::testing::expectSoundLayout(*settings);
}

} // namespace
} // namespace compare
