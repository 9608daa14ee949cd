/*
 * Runs the program's exit routine against a recording Word, a fake pointer and a log in a test
 * folder, then checks what is left behind. A test sets up the state and options, calls the
 * fixture's exit() and looks for a released link and, depending on the case, for a closed log, the
 * recorded Word calls and the pointer's events. Closing the editor is a callback here, so it shows
 * up as a count.
 */
#include "app/commands/exit_program.h"
#include "app/tests/test_folder.h"
#include "platform/fakes/fake_services.h"
#include "word/fake/recording_word.h"

#include <gtest/gtest.h>

using session::Option;

namespace {

class ExitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log.open(folder.file("excprt"))); }
    void exit() {
        app::exitProgram(state, options, log, pointer, [this] { ++editorClosed; });
    }

    app::testing::TestProgramFolder folder;
    word::fake::RecordingWord word;
    session::MainState state;
    session::OptionSet options;
    session::ReportLog log;
    platform::fakes::FakePointer pointer;
    int editorClosed = 0;
};

TEST_F(ExitTest, Word97QuitsWithoutSaving) {
    state.WordLink = word.createDocument();
    state.WordDocument = word.global()->Documents()->Item(1);
    log.writeLine(QStringLiteral("report"));
    exit();
    // Zero is Word's value for discarding changes. The expected list has one entry, so a second
    // Quit would fail too.
    EXPECT_EQ(word.recorder.lines(QStringLiteral("Quit")),
              QStringList{QStringLiteral("Application#1.Quit(SaveChanges:=0l)")});
    EXPECT_FALSE(state.WordLink.isSet());
    EXPECT_FALSE(state.WordDocument);
    EXPECT_FALSE(log.isOpen());
    // Read back after the log is closed, so the line must have reached the file, with its CR LF
    // ending.
    EXPECT_EQ(folder.read("excprt"), QByteArray("report\r\n"));
    EXPECT_EQ(editorClosed, 1);
    EXPECT_EQ(pointer.events, (QStringList{QStringLiteral("hourglass"), QStringLiteral("normal")}));
}

TEST_F(ExitTest, Word95HidesWord) {
    options.setChecked(session::Option::ChkWord95, true);
    state.WordLink = word.createWordBasic();
    exit();
    EXPECT_EQ(word.recorder.lines().last(), QStringLiteral("WordBasic#1.AppHide()"));
    EXPECT_FALSE(state.WordLink.isSet());
}

TEST_F(ExitTest, EveryStepIsCarriedPastFailures) {
    struct Case {
        bool word95;
        bool link;
        bool wordGone;
    };
    // No link in either dialect, then a link to a Word that has gone, again in either dialect.
    for (const Case c : {Case{false, false, false}, Case{true, false, false},
                         Case{false, true, true}, Case{true, true, true}}) {
        ASSERT_TRUE(log.open(folder.file("excprt")));
        options.setChecked(session::Option::ChkWord95, c.word95);
        if (c.link) {
            if (c.word95)
                state.WordLink = word.createWordBasic();
            else
                state.WordLink = word.createDocument();
        }
        // Set only once the link exists, so that the failure falls within exit itself.
        word.recorder.wordGone = c.wordGone;
        pointer.events.clear();
        exit();
        EXPECT_FALSE(state.WordLink.isSet());
        EXPECT_FALSE(log.isOpen());
        EXPECT_FALSE(pointer.busy);
        word.recorder.wordGone = false;
    }
    // One call for each of the four passes, whatever failed in them.
    EXPECT_EQ(editorClosed, 4);
}

} // namespace
