// "&Document Compare" from the compare window through the built-in word processor: after
// choosing two files, its window shows the first document with the changes counted.
#include "compare/compare_window.h"
#include "compare/tests/test_files.h"
#include "platform/fakes/fake_services.h"
#include "wordproc/word_instance.h"
#include "wordproc/word_window.h"
#include "wordproc/wordproc.h"

#include <QAction>
#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace compare {
namespace {

TEST(DocumentCompareThroughTheWordProcessor, ShowsTheComparedDocumentWithItsChangeCount) {
    for (const bool word95 : {true, false}) {
        testing::TestFolder folder;
        platform::fakes::FakeServices fakes;
        testing::FixedClock clock;
        app::OptionSet options;
        options.setChecked(app::Option::ChkWord95, word95);
        app::ReportLog log;
        log.open(folder.path(QStringLiteral("excprt")));
        wordproc::WordProcessor word;
        CompareWindow window(fakes.services(), log, clock, word, options);

        const QString first = QStringLiteral(VERBEX_TEST_DATA_DIR "/mixed.docx");
        const QString second = folder.write(QStringLiteral("edited.txt"),
                                            "Lorem ipsum dolor sit amet\r\nSecond lorem\r\n");
        fakes.dialogs.answers = {first, second};
        window.findChild<QAction*>(QStringLiteral("mnuFileItem(0)"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mnuDocument"))->trigger();

        EXPECT_TRUE(fakes.messageBox.shown.isEmpty()) << (word95 ? "Word 95" : "Word 97");
        ASSERT_NE(word.runningInstance(), nullptr);
        wordproc::WordWindow* shown = word.runningInstance()->window();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        // " sit amet" added, "Lorem" become "lorem".
        EXPECT_EQ(shown->changeCount()->text(), QStringLiteral("2 changes"));
        EXPECT_TRUE(shown->documentView()->toPlainText().startsWith(
            QStringLiteral("Lorem ipsum dolor sit amet")));
        EXPECT_EQ(word.runningInstance()->active()->path(), first);
        EXPECT_EQ(window.results().count(), 0);
    }
}

// A second file the word processor cannot open ends the run with the one message; what the
// word processor did already (the first document opened) stays, without marks.
TEST(DocumentCompareThroughTheWordProcessor, UnreadableSecondFileGivesTheOneMessage) {
    testing::TestFolder folder;
    platform::fakes::FakeServices fakes;
    testing::FixedClock clock;
    app::OptionSet options;
    app::ReportLog log;
    log.open(folder.path(QStringLiteral("excprt")));
    wordproc::WordProcessor word;
    CompareWindow window(fakes.services(), log, clock, word, options);
    const QString first = QStringLiteral(VERBEX_TEST_DATA_DIR "/mixed.docx");
    fakes.dialogs.answers = {first, folder.path(QStringLiteral("missing.docx"))};
    window.findChild<QAction*>(QStringLiteral("mnuFileItem(0)"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuDocument"))->trigger();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].text,
              QStringLiteral("Files have not be selected, error on read or you selected the "
                             "wrong version of Word"));
    ASSERT_NE(word.runningInstance(), nullptr);
    EXPECT_EQ(word.runningInstance()->active()->path(), first);
    EXPECT_EQ(word.runningInstance()->active()->comparison(), nullptr);
    EXPECT_EQ(window.results().count(), 0);
}

} // namespace
} // namespace compare
