// "&Document Compare" against the recording Word: the calls of both paths in their order
// and with their arguments, and the one message of every failure.
#include "compare/document_compare.h"

#include "compare/tests/document_compare_world.h"
#include "platform/fakes/fake_services.h"
#include "testsupport/case_name.h"
#include "word/fake/recording_word.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace compare {
namespace {

using platform::fakes::ShownMessage;

// The tests expect this inside a one-element list, so a second message box fails them as well as a
// different one.
const ShownMessage failureMessage{
    QStringLiteral("Files have not be selected, error on read or you selected the wrong "
                   "version of Word"),
    QStringLiteral("Verbex"), platform::Icon::Exclamation};

// The complete log of a successful Word 95 run. The failure suite compares with its first
// callsMade entries, so a call added or moved here changes the counts in the FailingStep rows:
// creation is 1, FileOpen 2, AppShow 3 and ToolsCompareVersions 4.
const QStringList word95Calls{
    R"(Automation.CreateObject("Word.Basic") -> WordBasic#1)",
    R"(WordBasic#1.FileOpen("/docs/first.doc", 0s))",
    R"(WordBasic#1.AppShow())",
    R"(WordBasic#1.ToolsCompareVersions(Name:="/docs/second.doc"))",
};

// The blank document made by the creation is Document#1; the opened file is Document#2, and
// the compare runs on it.
const QStringList word97Calls{
    R"(Automation.CreateObject("Word.Document") -> Document#1)",
    R"(Global#1.Documents() -> Documents#1)",
    R"(Documents#1.Open(FileName:="/docs/first.doc", ConfirmConversions:=false, )"
    R"(ReadOnly:=false, AddToRecentFiles:=false, PasswordDocument:="", PasswordTemplate:="", )"
    R"(Revert:=false, WritePasswordDocument:="", WritePasswordTemplate:="", Format:=0l) )"
    R"(-> Document#2)",
    R"(Documents#1.Item(1l) -> Document#2)",
    R"(Document#1.Application() -> Application#1)",
    R"(Application#1.setVisible(true))",
    R"(Document#2.Compare("/docs/second.doc"))",
};

// GoogleTest builds a new fixture object for each TEST_F, so the call log and the shown messages
// start empty in each test.
class DocumentCompareTest : public ::testing::Test {
protected:
    // The default paths are the ones written into word95Calls and word97Calls; a run with other
    // paths cannot be compared with those lists.
    void run(WordVersion version, const QString& first = QStringLiteral("/docs/first.doc"),
             const QString& second = QStringLiteral("/docs/second.doc")) {
        documentCompare(first, second, version, word, fakes.messageBox, fakes.pointer);
    }
    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
};

TEST_F(DocumentCompareTest, Word95OpensShowsAndCompares) {
    run(WordVersion::Word95);
    EXPECT_EQ(word.recorder.lines(), word95Calls);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

// The log tells the two documents apart by number: the application is reached through Document#1,
// while Compare must run on Document#2, which Item(1l) returned.
TEST_F(DocumentCompareTest, Word97ComparesTheOpenedDocumentNotTheBlankOne) {
    run(WordVersion::Word97);
    EXPECT_EQ(word.recorder.lines(), word97Calls);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

// One empty path is enough to end the run before Word is created, whichever of the two it is and
// whichever version is chosen.
TEST_F(DocumentCompareTest, EmptyPathsCreateNoWordObject) {
    for (const WordVersion version : {WordVersion::Word95, WordVersion::Word97}) {
        for (const auto& [first, second] :
             {std::pair{QString(), QStringLiteral("/b")},
              std::pair{QStringLiteral("/a"), QString()}, std::pair{QString(), QString()}}) {
            // The six runs share one message box, so it is emptied before each to check for
            // exactly one message per run. The call log is not cleared, because it must stay empty
            // throughout.
            fakes.messageBox.shown.clear();
            run(version, first, second);
            EXPECT_TRUE(word.recorder.calls.isEmpty());
            EXPECT_EQ(fakes.messageBox.shown, QList<ShownMessage>{failureMessage});
            EXPECT_FALSE(fakes.pointer.busy);
            // last() needs at least one recorded event, so this also expects that the pointer was
            // set during the run, and that it ended as normal even though nothing was compared.
            EXPECT_EQ(fakes.pointer.events.last(), QStringLiteral("normal"));
        }
    }
}

// Each step that fails ends the run there with the one message: no later call is made.
struct FailingStep {
    WordVersion version;
    const char* key; // recorder key of the failing call; "" means Word cannot be created
    // For "Open" on the Word 97 path this is 3: the creation, Documents and Open itself.
    int callsMade;   // calls logged up to and including the failing one
};

// The path and the call that fails: Word97_setVisible; Word95_NoWord when Word cannot be created.
std::string nameOf(const FailingStep& step) {
    // GoogleTest needs a different name for each case of a suite. Both versions have a case with
    // an empty key, and the prefix keeps Word95_NoWord and Word97_NoWord apart.
    return std::string(step.version == WordVersion::Word95 ? "Word95_" : "Word97_") +
           (*step.key ? testsupport::caseName(step.key) : "NoWord");
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailingStep. A failed case then reads "Word 97 path, Open fails (3 calls made)".
void PrintTo(const FailingStep& step, std::ostream* os) {
    *os << (step.version == WordVersion::Word95 ? "Word 95 path, " : "Word 97 path, ");
    if (*step.key)
        *os << step.key << " fails";
    else
        *os << "Word cannot be created";
    *os << " (" << step.callsMade << " calls made)";
}

class DocumentCompareFailure : public ::testing::TestWithParam<FailingStep> {};

TEST_P(DocumentCompareFailure, ShowsTheOneMessageAndStops) {
    const FailingStep& step = GetParam();
    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
    // An empty key cannot name a call, so that case uses the separate noWord switch to make the
    // creation itself fail.
    if (*step.key)
        word.recorder.failOn(QString::fromLatin1(step.key));
    else
        word.recorder.noWord = true;
    documentCompare(QStringLiteral("/docs/first.doc"), QStringLiteral("/docs/second.doc"),
                    step.version, word, fakes.messageBox, fakes.pointer);
    EXPECT_EQ(fakes.messageBox.shown, QList<ShownMessage>{failureMessage});
    EXPECT_FALSE(fakes.pointer.busy);
    // The failing call is expected in the same form as a successful one, result included: with
    // "Open" failing, mid(0, 3) still ends with the line that has "-> Document#2".
    const QStringList& all = step.version == WordVersion::Word95 ? word95Calls : word97Calls;
    EXPECT_EQ(word.recorder.lines(), all.mid(0, step.callsMade));
}

// Four rows for Word 95 and seven for Word 97, one for each entry of the two call lists. A new
// call in a list needs its own row here and higher counts in the rows after it.
INSTANTIATE_TEST_SUITE_P(EveryStep, DocumentCompareFailure,
                         ::testing::Values(FailingStep{WordVersion::Word95, "", 1},
                                           FailingStep{WordVersion::Word95, "FileOpen", 2},
                                           FailingStep{WordVersion::Word95, "AppShow", 3},
                                           FailingStep{WordVersion::Word95, "ToolsCompareVersions",
                                                       4},
                                           FailingStep{WordVersion::Word97, "", 1},
                                           FailingStep{WordVersion::Word97, "Documents", 2},
                                           FailingStep{WordVersion::Word97, "Open", 3},
                                           FailingStep{WordVersion::Word97, "Item", 4},
                                           FailingStep{WordVersion::Word97, "Application", 5},
                                           FailingStep{WordVersion::Word97, "setVisible", 6},
                                           FailingStep{WordVersion::Word97, "Compare", 7}),
                         [](const auto& info) { return nameOf(info.param); });

// From the window: ChkWord95 picks the path, and a run adds nothing to the list or the log.
TEST(DocumentCompareWindow, FollowsChkWord95AndWritesNothing) {
    testing::CompareWorld world;
    for (const bool word95 : {true, false}) {
        // A new recorder for each pass, so that the second pass does not carry the calls of the
        // first. The world, with its log and message box, is shared by both.
        word::fake::RecordingWord word;
        world.options.setChecked(session::Option::ChkWord95, word95);
        CompareWindow window(world.fakes.services(), world.log, world.clock, word, world.options);
        world.chooseAndCompare(window, QStringLiteral("/docs/first.doc"),
                               QStringLiteral("/docs/second.doc"));
        EXPECT_EQ(word.recorder.lines(), word95 ? word95Calls : word97Calls);
        EXPECT_TRUE(world.fakes.messageBox.shown.isEmpty());
        EXPECT_EQ(window.results().count(), 0);
    }
    // Closed before the size is read, so that text still waiting in a buffer could not pass for an
    // empty log.
    world.log.close();
    EXPECT_EQ(QFileInfo(world.folder.path(QStringLiteral("excprt"))).size(), 0);
}

} // namespace
} // namespace compare
