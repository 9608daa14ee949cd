/*
 * Tests opening a document and showing Word, in both dialects: WordBasic for Word 95 and the
 * document objects for Word 97. A test queues the paths the user would choose, calls open() with
 * the button or the menu form, and compares the calls Word recorded, the state and the messages.
 * State, options and fakes last for the whole test, so a second open starts from what the first
 * one left. The two forms differ in what a failure does to the link, which is why several tests
 * run both.
 */
#include "app/commands/open_document.h"
#include "platform/fakes/fake_services.h"
#include "word/fake/recording_word.h"

#include <gtest/gtest.h>

using app::OpenForm;
using session::Option;

namespace {

class OpenDocumentTest : public ::testing::Test {
protected:
    // Queues one answer for the file dialog. Answers are used in the order they were queued, and
    // an open with none queued counts as a cancel.
    void choose(const QString& path) { fakes.dialogs.answers.push_back(path); }
    void open(OpenForm form) {
        auto ui = fakes.services();
        app::openDocument(form, state, options, word, ui);
    }
    QStringList calls() const { return word.recorder.lines(); }

    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
    session::MainState state;
    session::OptionSet options;
};

TEST_F(OpenDocumentTest, Word95OpensThroughWordBasic) {
    options.setChecked(session::Option::ChkWord95, true);
    choose(QStringLiteral("/docs/a.doc"));
    open(OpenForm::Button);
    ASSERT_EQ(fakes.dialogs.openRequests.size(), 1);
    EXPECT_EQ(fakes.dialogs.openRequests[0].filter, QStringLiteral("All Files (*.*)|*.*"));
    EXPECT_EQ(calls(), (QStringList{
                           QStringLiteral("Automation.CreateObject(\"Word.Basic\") -> WordBasic#1"),
                           QStringLiteral("WordBasic#1.FileOpen(\"/docs/a.doc\", 0s)"),
                       }));
    EXPECT_EQ(state.CurrentDocument, QStringLiteral("/docs/a.doc"));
    EXPECT_TRUE(state.WordLink.basicObject());
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    // There is no hourglass on this path, only the return to normal; the Word 97 path below
    // records both.
    EXPECT_EQ(fakes.pointer.events, QStringList{QStringLiteral("normal")});
}

TEST_F(OpenDocumentTest, Word97OpensWithTenArgumentsAndKeepsTheFirstDocument) {
    choose(QStringLiteral("/docs/b.docx"));
    open(OpenForm::Menu);
    const QStringList c = calls();
    // The count is checked before the entries are read by index, and it also rules out further
    // calls.
    ASSERT_EQ(c.size(), 5);
    EXPECT_EQ(c[0], QStringLiteral("Automation.CreateObject(\"Word.Document\") -> Document#1"));
    EXPECT_EQ(c[1], QStringLiteral("Global#1.Documents() -> Documents#1"));
    // Arguments are recorded by name, so a swapped or dropped one shows up here. The suffix l
    // marks a long, as s marks a short in the WordBasic call above.
    EXPECT_EQ(c[2], QStringLiteral(
                        "Documents#1.Open(FileName:=\"/docs/b.docx\", ConfirmConversions:=false, "
                        "ReadOnly:=false, AddToRecentFiles:=false, PasswordDocument:=\"\", "
                        "PasswordTemplate:=\"\", Revert:=false, WritePasswordDocument:=\"\", "
                        "WritePasswordTemplate:=\"\", Format:=0l) -> Document#2"));
    EXPECT_EQ(c[3], QStringLiteral("Global#1.Documents() -> Documents#2"));
    // Document#2 is what Open returned, while Document#1 is the object made to reach Word. The
    // first item of the collection is therefore the opened file and not the link's own document.
    EXPECT_EQ(c[4], QStringLiteral("Documents#2.Item(1l) -> Document#2"));
    EXPECT_TRUE(state.WordDocument);
    EXPECT_TRUE(state.WordLink.documentObject());
    EXPECT_EQ(fakes.pointer.events,
              (QStringList{QStringLiteral("hourglass"), QStringLiteral("normal")}));
}

TEST_F(OpenDocumentTest, CancelChangesNothing) {
    state.CurrentDocument = QStringLiteral("/docs/earlier.doc");
    // No answer is queued for either form, so both dialogs are cancelled.
    for (OpenForm form : {OpenForm::Button, OpenForm::Menu}) {
        open(form);
        EXPECT_TRUE(calls().isEmpty());
        EXPECT_EQ(state.CurrentDocument, QStringLiteral("/docs/earlier.doc"));
        EXPECT_FALSE(fakes.pointer.busy);
        EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    }
}

TEST_F(OpenDocumentTest, FailureShowsTheMessageAndOnlyTheButtonReleasesTheLink) {
    const QString expected = QStringLiteral(
        "Error on open of File. File not found or you closed the Microsoft Word Window "
        "prematurely. If the latter is true then re-start Verbex. Also check to see if you "
        "selected correct version of Word.");
    options.setChecked(session::Option::ChkWord95, true);
    for (OpenForm form : {OpenForm::Button, OpenForm::Menu}) {
        fakes.messageBox.shown.clear();
        // Set again in each pass, so that the second form meets the failure as well.
        word.recorder.failOn(QStringLiteral("FileOpen"));
        choose(QStringLiteral("/docs/missing.doc"));
        open(form);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1);
        EXPECT_EQ(fakes.messageBox.shown[0],
                  (platform::fakes::ShownMessage{expected, QStringLiteral("Verbex"),
                                                 platform::Icon::Exclamation}));
        // The path is stored even though the open failed, unlike after a cancel, which keeps the
        // earlier one.
        EXPECT_EQ(state.CurrentDocument, QStringLiteral("/docs/missing.doc"));
        EXPECT_FALSE(fakes.pointer.busy);
        // After the button form the link is empty; after the menu form it is still set.
        EXPECT_EQ(state.WordLink.isSet(), form == OpenForm::Menu);
    }
}

TEST_F(OpenDocumentTest, AFailedCreationFromTheMenuKeepsTheOldLink) {
    for (const bool word95 : {true, false}) {
        options.setChecked(Option::ChkWord95, word95);
        choose(QStringLiteral("/docs/first.doc"));
        open(OpenForm::Menu);
        // Both kinds of link are noted, because which one is set depends on the dialect of this
        // pass. Comparing both afterwards also catches a link that changed its kind.
        const auto basic = state.WordLink.basicObject();
        const auto document = state.WordLink.documentObject();
        ASSERT_TRUE(basic || document);
        // Set only after the first open has succeeded, so there is an old link for the failed
        // creation to leave alone.
        word.recorder.failOn(QStringLiteral("CreateObject"));
        choose(QStringLiteral("/docs/second.doc"));
        open(OpenForm::Menu);
        EXPECT_EQ(fakes.messageBox.shown.size(), 1);
        EXPECT_EQ(state.WordLink.basicObject(), basic);
        EXPECT_EQ(state.WordLink.documentObject(), document);
        // Emptied so that the next pass can again expect exactly one message.
        fakes.messageBox.shown.clear();
    }
}

TEST_F(OpenDocumentTest, NoWordAtAllFailsGracefully) {
    word.recorder.noWord = true;
    choose(QStringLiteral("/docs/a.docx"));
    open(OpenForm::Button);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_TRUE(
        fakes.messageBox.shown[0].text.startsWith(QStringLiteral("Error on open of File.")));
    EXPECT_FALSE(state.WordLink.isSet());
    // Open Word Window after the failed button form does nothing.
    const qsizetype before = word.recorder.calls.size();
    app::openWordWindow(state, options);
    // With no link there is nothing to show, and no attempt is made to create a new Word: the
    // record does not grow.
    EXPECT_EQ(word.recorder.calls.size(), before);
}

TEST_F(OpenDocumentTest, TwoOpensKeepTheSecondLinkAndCloseNothing) {
    options.setChecked(session::Option::ChkWord95, true);
    choose(QStringLiteral("/docs/1.doc"));
    // Both answers are queued before the first open, so each open takes one and 2.doc ends up as
    // the current document.
    choose(QStringLiteral("/docs/2.doc"));
    open(OpenForm::Button);
    const auto first = state.WordLink.basicObject();
    open(OpenForm::Button);
    EXPECT_NE(state.WordLink.basicObject(), first);
    // Two creations for two opens: the second open does not reuse the link that the first one
    // left.
    EXPECT_EQ(word.recorder.lines(QStringLiteral("CreateObject")).size(), 2);
    EXPECT_EQ(word.recorder.members().count(QStringLiteral("FileOpen")), 2);
    EXPECT_EQ(state.CurrentDocument, QStringLiteral("/docs/2.doc"));
}

TEST_F(OpenDocumentTest, OpenWordWindowUsesTheSelectedDialect) {
    options.setChecked(session::Option::ChkWord95, true);
    choose(QStringLiteral("/docs/1.doc"));
    open(OpenForm::Button);
    app::openWordWindow(state, options);
    EXPECT_EQ(calls().last(), QStringLiteral("WordBasic#1.AppShow()"));

    // The dialect changes together with a new open, so the link matches the option when Word is
    // shown.
    options.setChecked(session::Option::ChkWord95, false);
    choose(QStringLiteral("/docs/2.doc"));
    open(OpenForm::Button);
    app::openWordWindow(state, options);
    // Word 97 is shown by setting a property on its application object, where WordBasic has a
    // command for it.
    EXPECT_EQ(calls().last(), QStringLiteral("Application#1.setVisible(true)"));

    // Word gone: still no message and no failure.
    word.recorder.wordGone = true;
    // The link is still set but its calls now fail, which is a different case from the empty link
    // tested above.
    app::openWordWindow(state, options);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

} // namespace
