/*
 * Exercises the recording fake of Word and the link that holds either a WordBasic or a document
 * object. The tests take objects from the fake, call them through the plain automation interfaces,
 * and check the recorder's log, the returned values or the errors raised. Answers and failure
 * rules have to be set before the calls they steer. Each test builds its own fake, so label
 * numbers, rules and the log start afresh.
 */
#include "word/fake/recording_word.h"
#include "word/word_link.h"

#include <gtest/gtest.h>

using word::AutomationError;
using word::fake::RecordingWord;

namespace {

TEST(RecordingWord, LogsCallsWithTheirArgumentTypes) {
    RecordingWord word;
    auto basic = word.createWordBasic();
    QString find = QStringLiteral("apple");
    // EditFind takes its texts and flags by non-const reference, so they must be variables; only
    // the direction can be a literal.
    QString replace;
    int16_t flags[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    basic->EditFind(find, replace, 0, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5],
                    flags[6], flags[7], flags[8]);
    basic->EditReplaceFont(6);
    const QStringList lines = word.recorder.lines();
    // Creating the object is logged too, as entry 0, so the two edits are entries 1 and 2.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1],
              QStringLiteral(
                  "WordBasic#1.EditFind(\"apple\", \"\", 0s, 1s, 0s, 0s, 0s, 0s, 0s, 0s, 0s, 0s)"));
    EXPECT_EQ(lines[2], QStringLiteral("WordBasic#1.EditReplaceFont(Color:=6s)"));
    // Argument 3 is flags[0], after the two texts and the direction; it must stay 16-bit and not
    // widen to int.
    EXPECT_EQ(word.recorder.calls[1].args[3].metaType(), QMetaType::fromType<int16_t>());
}

TEST(RecordingWord, ObjectsTakenAfreshGetTheirOwnLabels) {
    RecordingWord word;
    auto doc = word.bindToFile(QStringLiteral("/d/a.docx"));
    auto range = word.global()->ActiveDocument()->Content();
    auto find1 = range->Find();
    auto find2 = range->Find();
    word::ExecuteArgs args;
    args.FindText = QStringLiteral("x");
    args.Forward = true;
    find2->Execute(args);
    // Only the two optionals that were set appear in the log.
    EXPECT_EQ(word.recorder.lines().last(),
              QStringLiteral("Find#2.Execute(FindText:=\"x\", Forward:=true)"));
    EXPECT_EQ(word.recorder.lines(QStringLiteral("ActiveDocument")).value(0),
              QStringLiteral("Global#1.ActiveDocument() -> Document#1"));
}

TEST(RecordingWord, RulesFailOrAnswerCallByCall) {
    RecordingWord word;
    auto basic = word.createWordBasic();
    word.recorder.answer(QStringLiteral("EditFindFound"), {int16_t(-1), int16_t(-1)});
    word.recorder.failOn(QStringLiteral("WordBasic.FileSave"));
    EXPECT_EQ(basic->EditFindFound(), -1);
    EXPECT_EQ(basic->EditFindFound(), -1);
    EXPECT_EQ(basic->EditFindFound(), 0) << "the default after the queue";
    EXPECT_THROW(basic->FileSave(), AutomationError);
    EXPECT_NO_THROW(basic->FileSave()) << "a rule for one call fails once";

    // A count of -1 never runs out, unlike the default of 1 used for FileSave above.
    word.recorder.failOn(QStringLiteral("AppShow"), -1);
    EXPECT_THROW(basic->AppShow(), AutomationError);
    EXPECT_THROW(basic->AppShow(), AutomationError);

    word.recorder.wordGone = true;
    EXPECT_THROW(basic->StartOfDocument(), AutomationError);
    EXPECT_EQ(word.recorder.members().last(), QStringLiteral("StartOfDocument"))
        << "failed calls are logged";
}

TEST(RecordingWord, NoWordMakesCreationFail) {
    RecordingWord word;
    word.recorder.noWord = true;
    EXPECT_THROW(word.createWordBasic(), AutomationError);
    EXPECT_THROW(word.createDocument(), AutomationError);
    EXPECT_THROW(word.bindToFile(QStringLiteral("/x")), AutomationError);
}

TEST(RecordingWord, CodeModuleFindWritesThePositionsBack) {
    RecordingWord word;
    // The outer list is the queue and the inner one a single answer: found, then start line, start
    // column, end line, end column. Unnested, the five values would be five separate answers.
    word.recorder.answer(QStringLiteral("CodeModule.Find"),
                         QVariantList{QVariant(QVariantList{true, 3, 5, 3, 9})});
    auto module = word.global()->VBE()->CodePanes()->Item(1)->CodeModule();
    int32_t sl = 1, sc = 1, el = -1, ec = -1;
    EXPECT_TRUE(module->Find(QStringLiteral("fox"), sl, sc, el, ec, false, false, false));
    EXPECT_EQ(sl, 3);
    EXPECT_EQ(sc, 5);
    EXPECT_EQ(ec, 9);
}

TEST(WordLink, WrongOrAbsentObjectFailsAsALateBoundCall) {
    RecordingWord word;
    word::WordLink link;
    EXPECT_FALSE(link.isSet());
    EXPECT_THROW(link.basic(), AutomationError);
    link = word.createDocument();
    // The link is set but holds a document, so basic() still throws, with a different message from
    // the empty link's.
    EXPECT_THROW(link.basic(), AutomationError);
    EXPECT_NO_THROW(link.document());
    // Assigning one kind of object drops the other, so the document is gone here.
    link = word.createWordBasic();
    EXPECT_FALSE(link.documentObject());
    link.release();
    EXPECT_FALSE(link.isSet());
}

} // namespace
