// "&Document Compare" from the compare window through the built-in word processor: after
// choosing two files, its window shows the first document with the changes counted.
#include "compare/tests/document_compare_world.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/word_window.h"
#include "wordproc/wordproc.h"

#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace compare {
namespace {

TEST(DocumentCompareThroughTheWordProcessor, ShowsTheComparedDocumentWithItsChangeCount) {
    for (const bool word95 : {true, false}) {
        testing::CompareWorld world;
        world.options.setChecked(session::Option::ChkWord95, word95);
        wordproc::WordProcessor word;
        CompareWindow window(world.fakes.services(), world.log, world.clock, word, world.options);

        const QString first = QStringLiteral(VERBEX_TEST_DATA_DIR "/mixed.docx");
        const QString second = world.folder.write(QStringLiteral("edited.txt"),
                                                  "Lorem ipsum dolor sit amet\r\nSecond lorem\r\n");
        world.chooseAndCompare(window, first, second);

        EXPECT_TRUE(world.fakes.messageBox.shown.isEmpty()) << (word95 ? "Word 95" : "Word 97");
        ASSERT_NE(word.runningInstance(), nullptr);
        auto* shown = dynamic_cast<wordproc::WordWindow*>(word.runningInstance()->view());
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
    testing::CompareWorld world;
    wordproc::WordProcessor word;
    CompareWindow window(world.fakes.services(), world.log, world.clock, word, world.options);
    const QString first = QStringLiteral(VERBEX_TEST_DATA_DIR "/mixed.docx");
    world.chooseAndCompare(window, first, world.folder.path(QStringLiteral("missing.docx")));
    ASSERT_EQ(world.fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(world.fakes.messageBox.shown[0].text,
              QStringLiteral("Files have not be selected, error on read or you selected the "
                             "wrong version of Word"));
    ASSERT_NE(word.runningInstance(), nullptr);
    EXPECT_EQ(word.runningInstance()->active()->path(), first);
    EXPECT_EQ(word.runningInstance()->active()->comparison(), nullptr);
    EXPECT_EQ(window.results().count(), 0);
}

} // namespace
} // namespace compare
