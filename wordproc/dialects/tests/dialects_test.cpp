// The call sequences of Verbex's term search, run through both dialects against a real
// .docx: found lines for present terms, red matches, replacements, and on the Word 97 path
// with no option the not-bold matches that Word itself leaves.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/term_search_calls.h"
#include "wordproc/tests/test_files.h"
#include "wordproc/wordproc.h"

#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// Members are built in declaration order, and that order matters: path is copied into dir, so dir
// must exist first, and word is destroyed before the directory goes. Each test gets its own copy,
// so its saved edits cannot reach another test.
class Dialects : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = copyFixture(dir, "poi_delins.docx");
    WordProcessor word;
};

TEST_F(Dialects, WordBasicCountsHighlightsReplacesAndSaves) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    // The expected count is read from the file itself and not through the dialect under test, and
    // before any edit, so both searches below are held against an independent number.
    const int occurrences = inspect(path, "Tika").count;
    EXPECT_EQ(basicTermSearch(*basic, "Tika", {}, {}), occurrences);
    EXPECT_EQ(basicTermSearch(*basic, "nowhere-to-be-seen", {}, {.makeRed = true}), 0);
    EXPECT_EQ(basicTermSearch(*basic, "Tika", {}, {.makeRed = true}), occurrences);
    // inspect reads the file on disk, so the red set in memory shows up there after this save and
    // not before.
    basic->FileSave();
    Seen seen = inspect(path, "Tika");
    EXPECT_EQ(seen.count, occurrences);
    EXPECT_EQ(seen.red, occurrences);

    // The count returned here is not used; the effect is checked in the saved file, where no match
    // of the term may still be red.
    basicTermSearch(*basic, "Tika", {}, {.clearRed = true});
    basicTermSearch(*basic, "Lucene", "Solr", {.replace = true});
    basic->FileSave();
    seen = inspect(path, "Tika");
    EXPECT_EQ(seen.red, 0);
    EXPECT_EQ(inspect(path, "Lucene").count, 0);
}

TEST_F(Dialects, WordBasicReplaceWithoutReplacementTextDeletes) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    // The empty replacement together with the replace option means deletion: each match is
    // replaced by nothing, so the term is gone from the saved file.
    basicTermSearch(*basic, "Apache", {}, {.replace = true});
    basic->FileSave();
    EXPECT_EQ(inspect(path, "Apache").count, 0);
}

TEST_F(Dialects, Word97FindsHighlightsAndLeavesNotBoldMatches) {
    // Binding comes first because it starts Word; until a copy is running, global->Documents()
    // throws. The Open that follows names the same file, which activates the open document instead
    // of loading a second one.
    auto bound = word.bindToFile(path);
    auto global = word.global();
    global->Documents()->Open(path);
    // The object model search answers whether anything was found, not how many, so the number of
    // matches is checked in the saved file below.
    EXPECT_TRUE(objectModelTermSearch(*global, "Tika", {}, {.makeRed = true}));
    EXPECT_FALSE(objectModelTermSearch(*global, "nowhere-to-be-seen", {}, {.makeRed = true}));
    global->ActiveDocument()->Save();
    const Seen red = inspect(path, "Tika");
    EXPECT_GT(red.count, 0);
    EXPECT_EQ(red.red, red.count);

    // No option: Word's replace-all with not-bold formatting keeps the text, not bold.
    EXPECT_TRUE(objectModelTermSearch(*global, "Droids", {}, {}));
    EXPECT_TRUE(objectModelTermSearch(*global, "Lucene", "Solr", {.replace = true}));
    EXPECT_TRUE(objectModelTermSearch(*global, "Tika", {}, {.clearRed = true}));
    global->ActiveDocument()->Save();
    EXPECT_GT(inspect(path, "Droids").count, 0);
    EXPECT_EQ(inspect(path, "Lucene").count, 0);
    EXPECT_EQ(inspect(path, "Tika").red, 0);
    QByteArray xml;
    for (const auto& [name, content] : zipEntries(readBytes(path)))
        if (name == QStringLiteral("word/document.xml"))
            xml = content;
    // The replace-all writes bold as explicitly switched off in the run properties, which is why
    // the test looks for the element with value 0 and not for the absence of bold.
    EXPECT_TRUE(xml.contains("<w:b w:val=\"0\"/>"));
}

TEST_F(Dialects, DocumentsCollectionActiveDocumentAndRestarts) {
    const QString second = copyFixture(dir, "pydocx_par-hyperlinks.docx");
    auto global = word.global();
    EXPECT_THROW(global->Documents(), word::AutomationError); // not running yet
    auto blank = word.createDocument();
    auto documents = global->Documents();
    documents->Open(path);
    documents->Open(second);
    // Three documents: the blank one, path and second. Item counts from 1 and lists the latest
    // opened first, so Item(1) is second, and Item(4) below is out of range.
    EXPECT_EQ(documents->Count(), 3);
    EXPECT_EQ(documents->Item(1)->FullName(), second);
    documents->Open(path); // activated, not reloaded
    EXPECT_EQ(documents->Count(), 3);
    EXPECT_EQ(global->ActiveDocument()->FullName(), path);
    EXPECT_THROW(documents->Item(4), word::AutomationError);
    EXPECT_THROW(blank->Compare(dir.filePath("missing.docx")), word::AutomationError);

    // Quitting ends the running copy that documents and blank belong to, so both throw from here
    // on, even after a new copy starts. A global asked for afterwards sees the new copy, which has
    // no documents.
    blank->Application()->Quit(0);
    EXPECT_THROW(documents->Count(), word::AutomationError);
    EXPECT_THROW(blank->Content(), word::AutomationError);
    word.createWordBasic(); // starts afresh
    EXPECT_EQ(word.global()->Documents()->Count(), 0);
}

TEST_F(Dialects, FailingCallsAreAutomationErrors) {
    auto basic = word.createWordBasic();
    // This must come before the successful FileOpen below, since it fails for want of an active
    // document.
    EXPECT_THROW(basic->StartOfDocument(), word::AutomationError); // no document
    EXPECT_THROW(basic->FileOpen(dir.filePath("missing.docx"), 0), word::AutomationError);
    EXPECT_THROW(basic->CountMacros(1), word::AutomationError);  // only context 0 exists
    EXPECT_THROW(basic->MacroName(1, 0), word::AutomationError); // no Normal template here
    EXPECT_THROW(basic->ToolsMacro(QStringLiteral("Missing"), 0, 1), word::AutomationError);
    EXPECT_THROW(basic->ToolsCompareVersions(path), word::AutomationError);
    // A document is open from here on, so the next failure can come from the pattern and not from
    // a missing document.
    basic->FileOpen(path, 0);
    QString bad = QStringLiteral("(unclosed");
    QString empty;
    int16_t zero = 0, one = 1;
    // The sixth argument turns wildcards on, which makes "(" open a group that is never closed. As
    // plain text the same string would be a valid search.
    EXPECT_THROW(
        basic->EditFind(bad, empty, 0, zero, zero, one, zero, zero, zero, zero, zero, zero),
        word::AutomationError);

    auto document = word.bindToFile(path);
    auto find = document->Content()->Find();
    // Wildcards are set on the find object and left out of the arguments; Execute merges the two,
    // so "[z-a]" is read as a character range running backwards and refused.
    find->setMatchWildcards(true);
    word::ExecuteArgs args;
    args.FindText = QStringLiteral("[z-a]");
    EXPECT_THROW(find->Execute(args), word::AutomationError);
}

TEST_F(Dialects, SuccessfulFindNarrowsTheRangeAndTheNextGoesOn) {
    auto document = word.bindToFile(path);
    auto range = document->Content();
    word::ExecuteArgs args;
    args.FindText = QStringLiteral("Tika");
    args.Forward = true;
    // Find() is asked for anew at each call, yet the second search goes on from the first, because
    // the span and the find settings belong to the range and not to the find object.
    ASSERT_TRUE(range->Find()->Execute(args));
    EXPECT_EQ(range->Text(), QStringLiteral("Tika"));
    const int32_t first = range->Start();
    ASSERT_TRUE(range->Find()->Execute(args));
    EXPECT_GT(range->Start(), first);
}

} // namespace

namespace {

TEST_F(Dialects, SaveAllSavesEveryChangedDocumentKeepingPermissions) {
    const QString second = copyFixture(dir, "pydocx_par-hyperlinks.docx");
    // The permissions are set before the file is opened and compared after the save, so a save
    // that puts a new file in place of the old one has to carry them over.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(path);
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basicTermSearch(*basic, "Tika", {}, {.makeRed = true});
    // Opening the second file makes it the active document, so the first one's change is waiting
    // in an inactive document when FileSaveAll runs.
    basic->FileOpen(second, 0);
    basicTermSearch(*basic, "hyperlink", {}, {.makeRed = true});
    basic->FileSaveAll(1);
    EXPECT_GT(inspect(path, "Tika").red, 0);
    EXPECT_GT(inspect(second, "hyperlink").red, 0);
    EXPECT_EQ(QFile::permissions(path), permissions);

    basicTermSearch(*basic, "hyperlink", {}, {.clearRed = true});
    // The edit was made through WordBasic and is saved through the object model: both dialects
    // work on the same running copy and its documents.
    word.global()->Documents()->Save();
    EXPECT_EQ(inspect(second, "hyperlink").red, 0);
}

TEST_F(Dialects, DocumentOpenedReadOnlyIsNotSavedOver) {
    const QByteArray original = readBytes(path);
    // Creating a document starts Word, which the global object needs before Documents() can be
    // used.
    word.createDocument();
    word::OpenArgs args;
    args.ReadOnly = true;
    auto document = word.global()->Documents()->Open(path, args);
    // The read-only document can still be changed in memory; it is Save that refuses, leaving the
    // bytes on disk as they were.
    objectModelTermSearch(*word.global(), "Tika", {}, {.makeRed = true});
    EXPECT_THROW(document->Save(), word::AutomationError);
    EXPECT_EQ(readBytes(path), original);
}

} // namespace

namespace {

TEST_F(Dialects, ExecuteBackwardWrapAndReplaceOne) {
    auto document = word.bindToFile(path);
    const QString text = document->Content()->Text();
    // The content range starts at 0, so an index into its text can be compared directly with a
    // range's Start.
    const qsizetype last = text.lastIndexOf(QStringLiteral("Tika"));
    const qsizetype first = text.indexOf(QStringLiteral("Tika"));

    auto range = document->Content();
    word::ExecuteArgs backward;
    backward.FindText = QStringLiteral("Tika");
    backward.Forward = false;
    ASSERT_TRUE(range->Find()->Execute(backward));
    EXPECT_EQ(range->Start(), last);

    // Past the last match: nothing without wrap, the first one with it.
    word::ExecuteArgs forward;
    forward.FindText = QStringLiteral("Tika");
    forward.Forward = true;
    // The range still stands on the last match, so a forward search from its end finds nothing.
    // The failure leaves it there, and with Wrap 1 the same search carries on from the start of
    // the story.
    EXPECT_FALSE(range->Find()->Execute(forward));
    forward.Wrap = 1;
    ASSERT_TRUE(range->Find()->Execute(forward));
    EXPECT_EQ(range->Start(), first);

    auto replaceRange = document->Content();
    word::ExecuteArgs replaceOne;
    replaceOne.FindText = QStringLiteral("Tika");
    replaceOne.ReplaceWith = QStringLiteral("Apache Tika");
    replaceOne.Replace = 1;
    ASSERT_TRUE(replaceRange->Find()->Execute(replaceOne));
    EXPECT_EQ(replaceRange->Text(), QStringLiteral("Apache Tika"));
    const QString after = document->Content()->Text();
    // Each "Apache Tika" holds one "Tika", so that count stays the same while "Apache Tika" gains
    // one. The gain depends on the first match not already having "Apache " before it: "Apache
    // Tika" would become "Apache Apache Tika" and add none.
    EXPECT_EQ(after.count(QStringLiteral("Tika")), text.count(QStringLiteral("Tika")));
    EXPECT_EQ(after.count(QStringLiteral("Apache Tika")),
              text.count(QStringLiteral("Apache Tika")) + 1);
}

} // namespace

namespace {

// A find, and the finds and the replace-all that go on from it, see the story as it is now.
class FindsThatFollow : public ::testing::Test {
protected:
    // The text goes into the XML unescaped, so it must hold no markup characters such as & or <.
    // The file name is fixed, so a second call in one test would write over the first file.
    std::shared_ptr<word::Document> open(const QString& text) {
        const QString file = dir.filePath(QStringLiteral("story.docx"));
        writeBytes(file, makeDocx(QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(text)));
        return word.bindToFile(file);
    }
    // Wrap is left unset and stays at stop, which lets a loop of repeated finds come to an end.
    static word::ExecuteArgs findArgs(const QString& text) {
        word::ExecuteArgs args;
        args.FindText = text;
        args.Forward = true;
        return args;
    }
    QTemporaryDir dir;
    WordProcessor word;
};

TEST_F(FindsThatFollow, RepeatedFindsGoOnAfterEachMatch) {
    auto document = open(QStringLiteral("aaaaa baaa"));
    auto range = document->Content();
    QList<int32_t> starts;
    while (range->Find()->Execute(findArgs(QStringLiteral("aa"))))
        starts.append(range->Start());
    // The search resumes at the end of each match, so matches never overlap: 0 to 2, then 2 to 4.
    // The "a" at 4 stands alone before the space, and the next pair starts at 7, leaving a single
    // "a" at 9.
    EXPECT_EQ(starts, (QList<int32_t>{0, 2, 7}));
}

TEST_F(FindsThatFollow, AnEditThroughAnotherRangeIsSeenByTheNextFind) {
    auto document = open(QStringLiteral("one two one two one"));
    auto range = document->Content();
    ASSERT_TRUE(range->Find()->Execute(findArgs(QStringLiteral("one"))));
    EXPECT_EQ(range->Start(), 0);

    auto other = document->Content();
    word::ExecuteArgs replaceAll = findArgs(QStringLiteral("one"));
    replaceAll.ReplaceWith = QStringLiteral("three");
    replaceAll.Replace = 2;
    ASSERT_TRUE(other->Find()->Execute(replaceAll));
    EXPECT_EQ(document->Content()->Text(), QStringLiteral("three two three two three\r"));

    // Matches kept from the first find would still place "one" at 8 and 16. The replace-all has
    // changed the story since, so they no longer count and the search must run again.
    EXPECT_FALSE(range->Find()->Execute(findArgs(QStringLiteral("one"))));
    ASSERT_TRUE(range->Find()->Execute(findArgs(QStringLiteral("three"))));
    // The new text has "three" at 0, 10 and 20. The range covers the start of the first one, so
    // the next match after it is at 10.
    EXPECT_EQ(range->Start(), 10) << "the find goes on after the range, in the text as it is now";
}

TEST_F(FindsThatFollow, AReplaceAllAfterAFindReplacesFromWhereTheRangeBegan) {
    auto document = open(QStringLiteral("one two one two one"));
    auto range = document->Content();
    // This narrows the range to the "two" at 4, while its origin stays at 0. A replace-all
    // starting from the narrowed range would miss the first word and give "one two 1 two 1".
    ASSERT_TRUE(range->Find()->Execute(findArgs(QStringLiteral("two"))));
    auto find = range->Find();
    // Match case is off, so "ONE" matches each "one".
    word::ExecuteArgs replaceAll = findArgs(QStringLiteral("ONE"));
    replaceAll.ReplaceWith = QStringLiteral("1");
    replaceAll.Replace = 2;
    ASSERT_TRUE(find->Execute(replaceAll)) << "another text than the find's: searched afresh";
    EXPECT_EQ(document->Content()->Text(), QStringLiteral("1 two 1 two 1\r"));
}

} // namespace
