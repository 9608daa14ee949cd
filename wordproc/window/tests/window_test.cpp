// The word processor's window over a running copy driven through WordBasic: made and shown
// by AppShow, it lists the open documents, shows the active one's text with its colours,
// and closes, saves and hides as its File menu does.
#include "ui/tests/accessibility_walk.h"
#include "word/word.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/term_search_calls.h"
#include "wordproc/tests/test_files.h"
#include "wordproc/window/word_window.h"
#include "wordproc/wordproc.h"

#include <QListWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// The word processor's window, once shown.
WordWindow* windowOf(const WordProcessor& word) {
    // The cast gives null while the copy has no view, so tests check the result before using it.
    // runningInstance() must not be null here: something has to have started a copy first.
    return dynamic_cast<WordWindow*>(word.runningInstance()->view());
}

// Member order matters: path is copied into dir, so dir comes first, and word is destroyed before
// the directory that holds its open files.
class Window : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = copyFixture(dir, "poi_delins.docx");
    WordProcessor word;
};

TEST_F(Window, NoWindowIsMadeUntilTheWordProcessorIsShown) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    EXPECT_EQ(word.runningInstance()->view(), nullptr);
    word.global()->Application()->setVisible(true);
    ASSERT_NE(windowOf(word), nullptr);
    EXPECT_TRUE(windowOf(word)->isVisible());
}

TEST_F(Window, ShowsDocumentsAndClosingThereInvalidatesTheDocument) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->AppShow();
    WordWindow* window = windowOf(word);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->documentList()->count(), 1);
    EXPECT_TRUE(window->documentView()->toPlainText().contains(QStringLiteral("Tika can be:")));
    EXPECT_TRUE(window->documentView()->isReadOnly());

    // The window is already visible, so the recolouring has to reach it through a refresh, with no
    // call from the test.
    basicTermSearch(*basic, "Tika", {}, {.makeRed = true});
    EXPECT_TRUE(window->documentView()->toHtml().contains(QStringLiteral("#ff0000")));

    // Taken before the close, so that the object outlives its document; using it afterwards must
    // throw.
    auto document = word.global()->ActiveDocument();
    window->closeActive();
    EXPECT_EQ(window->documentList()->count(), 0);
    EXPECT_THROW(document->Content(), word::AutomationError);
    EXPECT_THROW(basic->FileSave(), word::AutomationError);
    window->hideWindow();
    EXPECT_FALSE(window->isVisible());
    // Hiding by the window's own menu action must also show in the Visible property that programs
    // read.
    EXPECT_FALSE(word.global()->Application()->Visible());
}

TEST_F(Window, AScreenReaderCanNameEveryControl) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->AppShow();
    ASSERT_NE(windowOf(word), nullptr);
    ui::testing::expectReadableNames(*windowOf(word));
}

TEST_F(Window, AFindThatFailsHasFoundNothing) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->AppShow();
    QString term = QStringLiteral("Tika");
    QString empty;
    int16_t zero = 0;
    basic->EditFind(term, empty, 0, zero, zero, zero, zero, zero, zero, zero, zero, zero);
    ASSERT_NE(basic->EditFindFound(), 0);

    // The document is closed in the word processor's window: the repeated find fails, and
    // what it found is nothing, not the match before it.
    windowOf(word)->closeActive();
    EXPECT_THROW(basic->EditFind(), word::AutomationError);
    EXPECT_EQ(basic->EditFindFound(), 0);

    // A fresh successful find makes the found flag nonzero again, so the zero checked below can
    // only come from the failing find.
    basic->FileOpen(path, 0);
    basic->EditFind(term, empty, 0, zero, zero, zero, zero, zero, zero, zero, zero, zero);
    ASSERT_NE(basic->EditFindFound(), 0);
    // The unclosed bracket goes with the sixth argument at 1, where the finds above passed 0; this
    // combination must throw and leave nothing found.
    QString bad = QStringLiteral("(unclosed");
    int16_t one = 1;
    EXPECT_THROW(
        basic->EditFind(bad, empty, 0, zero, zero, one, zero, zero, zero, zero, zero, zero),
        word::AutomationError);
    EXPECT_EQ(basic->EditFindFound(), 0);
}

TEST_F(Window, SaveWritesTheActiveDocument) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->AppShow();
    basicTermSearch(*basic, "Tika", {}, {.makeRed = true});
    // refresh() adds the " *" to a modified document's name, and row 0 is the active document. The
    // mark must be there after the recolouring and gone after the save.
    EXPECT_TRUE(windowOf(word)->documentList()->item(0)->text().endsWith(" *"));
    windowOf(word)->saveActive();
    // Looks at the file under path, not at the open document, so red text here shows that the save
    // reached the disk.
    EXPECT_GT(inspect(path, "Tika").red, 0);
    EXPECT_FALSE(windowOf(word)->documentList()->item(0)->text().endsWith(" *"));
}

} // namespace
