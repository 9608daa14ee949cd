// The call sequences of Verbex's term search, run through both dialects against a real
// .docx: found lines for present terms, red matches, replacements, and on the Word 97 path
// with no option the not-bold matches that Word itself leaves.
#include "test_files.h"
#include "word/word.h"
#include "wordproc/open_document.h"
#include "wordproc/word_instance.h"
#include "wordproc/word_window.h"
#include "wordproc/wordproc.h"

#include <QListWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// With no option set, basicTermSearch only counts, while objectModelTermSearch still rewrites the
// matches as not bold. Combined options differ too: basicTermSearch lets a colour change win over
// replace, whereas objectModelTermSearch does both in one pass when makeRed and replace are set
// and there is a replacement text.
struct Options {
    bool makeRed = false;
    bool clearRed = false;
    bool replace = false;
    bool wholeWord = false;
};

// Word 95 term search: count the matches, then highlight, clear or replace.
int basicTermSearch(word::WordBasic& basic, QString term, QString replacement, const Options& o) {
    int16_t matchCase = 0, wholeWord = o.wholeWord, wildcards = 0, soundsLike = 0, zero1 = 0,
            zero2 = 0, replaceAll = 0, format = 0, zero3 = 0;
    QString replaceText;
    basic.StartOfDocument();
    basic.EditFindClearFormatting();
    basic.EditReplaceClearFormatting();
    basic.EditFind(term, replaceText, 0, matchCase, wholeWord, wildcards, soundsLike, zero1, zero2,
                   replaceAll, format, zero3);
    int count = 0;
    // The find above carries the criteria and the EditFind without arguments repeats it, so each
    // pass counts one match. With three matches the body runs three times, the third repeat finds
    // nothing and the count stays 3. The cap ends the loop should the find keep succeeding.
    while (basic.EditFindFound() && count < 100000) {
        ++count;
        basic.EditFind();
    }
    // Counting has moved through the document, so the replacement goes back to the top, with the
    // formatting criteria cleared once more.
    basic.StartOfDocument();
    basic.EditFindClearFormatting();
    basic.EditReplaceClearFormatting();
    if (o.makeRed || o.clearRed) {
        // Colouring is a replace-all of the term by itself with formatting switched on. Index 6
        // gives the red that inspect counts, and index 1 takes matches out of it.
        format = 1;
        basic.EditReplaceFont(o.makeRed ? 6 : 1);
        replaceText = term;
        replaceAll = 1;
        basic.EditReplace(term, replaceText, 0, matchCase, wholeWord, wildcards, soundsLike, zero1,
                          zero2, replaceAll, format, zero3);
    } else if (o.replace) {
        // An empty replacement is passed on as it is and deletes the matches, whereas
        // objectModelTermSearch falls back to the term.
        replaceText = replacement;
        replaceAll = 1;
        basic.EditReplace(term, replaceText, 0, matchCase, wholeWord, wildcards, soundsLike, zero1,
                          zero2, replaceAll, format, zero3);
    }
    // Counted before any replacement, so this is how many matches there were, not how many are
    // left.
    return count;
}

// Word 97 term search; true when the term was found.
bool objectModelTermSearch(word::Global& global, const QString& term, const QString& replacement,
                           const Options& o) {
    // The replace-all goes through find, which holds the criteria and the replacement, while the
    // plain search below goes through range->Find() with findArgs. Both work on this one range,
    // and a successful search narrows it to the match.
    const auto range = global.ActiveDocument()->Content();
    const auto find = range->Find();
    find->ClearFormatting();
    find->setText(term);
    find->setMatchCase(false);
    find->setMatchWildcards(false);
    find->setMatchSoundsLike(false);
    find->setMatchWholeWord(o.wholeWord);
    find->setMatchAllWordForms(false);
    auto replacementObject = find->Replacement();
    replacementObject->ClearFormatting();
    // Only makeRed avoids the bold setting. A plain search, a replacement and clearRed all write
    // bold off here.
    if (o.makeRed)
        replacementObject->Font()->setColorIndex(6);
    else
        replacementObject->Font()->setBold(false);
    replacementObject->setText(o.replace && !replacement.isEmpty() ? replacement : term);
    // Only this handle is let go. The settings made through it stay with find and take effect when
    // it executes below.
    replacementObject.reset();
    word::ExecuteArgs findArgs;
    findArgs.FindText = term;
    findArgs.Forward = true;
    range->Find()->Execute(findArgs);
    // Read before the replace-all, so the result tells whether the term was there beforehand. For
    // an absent term the replace-all still runs and has nothing to change.
    const bool found = range->Find()->Found();
    word::ExecuteArgs replaceArgs;
    replaceArgs.Replace = 2;
    replaceArgs.Format = true;
    // A null ReplaceWith leaves the text to the replacement object, which holds the term, so
    // matches are reformatted and not deleted.
    replaceArgs.ReplaceWith = o.replace && !replacement.isEmpty() ? replacement : QString();
    find->Execute(replaceArgs);
    // Clearing takes a second replace-all, because the first one has set bold off and no colour.
    // ReplaceWith is null again since only the colour is to change.
    if (o.clearRed) {
        const auto second = range->Find();
        auto r = second->Replacement();
        r->ClearFormatting();
        r->Font()->setColorIndex(1);
        r.reset();
        range->Find()->Execute(findArgs);
        replaceArgs.ReplaceWith = QString();
        second->Execute(replaceArgs);
    }
    return found;
}

// What the saved file holds at the term's occurrences.
struct Seen {
    int count = 0;
    int red = 0;
    int notBold = 0;
};

// Loads the file afresh from disk, so edits not yet saved do not show and a test must save before
// it looks.
Seen inspect(const QString& path, const QString& term) {
    const auto document = OpenDocument::load(path);
    const Story& story = document->story();
    Seen seen;
    qsizetype at = 0;
    // Case is ignored, as in the searches, which switch case matching off. Moving on by the term's
    // length counts matches without overlap: "aa" in "aaaa" is found at 0 and 2. The term must not
    // be empty, or the position would not advance.
    while ((at = story.text.indexOf(term, at, Qt::CaseInsensitive)) >= 0) {
        ++seen.count;
        for (const StoryRun& run : story.runs) {
            // Only the run that holds the match's first character counts, and runs do not overlap,
            // so a match adds at most one to red. An unset colour compares unequal to the value
            // and adds nothing.
            if (run.start <= at && at < run.start + run.length) {
                seen.red += run.format.color == 0xFF0000u;
            }
        }
        at += term.size();
    }
    return seen;
}

// dir comes first because path's initializer copies the fixture into it, and because members are
// destroyed in reverse order, so the word processor goes before the folder. GoogleTest builds a
// new fixture object for each test, so edits to the copy do not carry over.
class Dialects : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = copyFixture(dir, "poi_delins.docx");
    WordProcessor word;
};

TEST_F(Dialects, WordBasicCountsHighlightsReplacesAndSaves) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    const int occurrences = inspect(path, "Tika").count;
    EXPECT_EQ(basicTermSearch(*basic, "Tika", {}, {}), occurrences);
    // An absent term must count 0, and its replace-all must pass without an error and leave
    // nothing that upsets the next search.
    EXPECT_EQ(basicTermSearch(*basic, "nowhere-to-be-seen", {}, {.makeRed = true}), 0);
    EXPECT_EQ(basicTermSearch(*basic, "Tika", {}, {.makeRed = true}), occurrences);
    basic->FileSave();
    Seen seen = inspect(path, "Tika");
    EXPECT_EQ(seen.count, occurrences);
    EXPECT_EQ(seen.red, occurrences);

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
    basicTermSearch(*basic, "Apache", {}, {.replace = true});
    basic->FileSave();
    EXPECT_EQ(inspect(path, "Apache").count, 0);
}

// The search works on the active document, so the file is opened through the collection first.
// Only the saved file is inspected, hence a Save before each group of checks.
TEST_F(Dialects, Word97FindsHighlightsAndLeavesNotBoldMatches) {
    auto bound = word.bindToFile(path);
    auto global = word.global();
    global->Documents()->Open(path);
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
    // The story cannot show this, since CharFormat has the same false for text that is explicitly
    // not bold and for text with no setting. So the raw XML is searched for the stored value.
    QByteArray xml;
    for (const auto& [name, content] : zipEntries(readBytes(path)))
        if (name == QStringLiteral("word/document.xml"))
            xml = content;
    EXPECT_TRUE(xml.contains("<w:b w:val=\"0\"/>"));
}

TEST_F(Dialects, DocumentsCollectionActiveDocumentAndRestarts) {
    const QString second = copyFixture(dir, "pydocx_par-hyperlinks.docx");
    auto global = word.global();
    EXPECT_THROW(global->Documents(), word::AutomationError); // not running yet
    // Creating a document starts the word processor, after which the global object obtained
    // earlier works. The blank document is the first of the three counted below.
    auto blank = word.createDocument();
    auto documents = global->Documents();
    documents->Open(path);
    documents->Open(second);
    EXPECT_EQ(documents->Count(), 3);
    // Items are numbered from 1 with the latest opened document first, so with three documents 4
    // is out of range.
    EXPECT_EQ(documents->Item(1)->FullName(), second);
    documents->Open(path); // activated, not reloaded
    EXPECT_EQ(documents->Count(), 3);
    EXPECT_EQ(global->ActiveDocument()->FullName(), path);
    EXPECT_THROW(documents->Item(4), word::AutomationError);
    EXPECT_THROW(blank->Compare(second), word::AutomationError);

    // Quitting makes the handles already given out fail, both the collection and the document. The
    // next instance starts with no documents, so the blank one does not come back.
    blank->Application()->Quit(0);
    EXPECT_THROW(documents->Count(), word::AutomationError);
    EXPECT_THROW(blank->Content(), word::AutomationError);
    word.createWordBasic(); // starts afresh
    EXPECT_EQ(word.global()->Documents()->Count(), 0);
}

TEST_F(Dialects, FailingCallsAreAutomationErrors) {
    auto basic = word.createWordBasic();
    EXPECT_THROW(basic->StartOfDocument(), word::AutomationError); // no document
    EXPECT_THROW(basic->FileOpen(dir.filePath("missing.docx"), 0), word::AutomationError);
    EXPECT_THROW(basic->CountMacros(0), word::AutomationError);
    EXPECT_THROW(basic->ToolsCompareVersions(path), word::AutomationError);
    basic->FileOpen(path, 0);
    QString bad = QStringLiteral("(unclosed");
    QString empty;
    int16_t zero = 0, one = 1;
    // Wildcards is the sixth argument, and only with it on is the open bracket an invalid pattern
    // and not plain text to look for.
    EXPECT_THROW(
        basic->EditFind(bad, empty, 0, zero, zero, one, zero, zero, zero, zero, zero, zero),
        word::AutomationError);

    auto document = word.bindToFile(path);
    auto find = document->Content()->Find();
    find->setMatchWildcards(true);
    word::ExecuteArgs args;
    // A character range that runs backwards is an invalid pattern too. The wildcard setting made
    // on find must still hold when Execute is given only the text.
    args.FindText = QStringLiteral("[z-a]");
    EXPECT_THROW(find->Execute(args), word::AutomationError);
}

TEST_F(Dialects, SuccessfulFindNarrowsTheRangeAndTheNextGoesOn) {
    auto document = word.bindToFile(path);
    auto range = document->Content();
    word::ExecuteArgs args;
    args.FindText = QStringLiteral("Tika");
    args.Forward = true;
    // The same range serves both searches: the first shrinks it to the match, and the second has
    // to go on from there instead of finding that match again.
    ASSERT_TRUE(range->Find()->Execute(args));
    EXPECT_EQ(range->Text(), QStringLiteral("Tika"));
    const int32_t first = range->Start();
    ASSERT_TRUE(range->Find()->Execute(args));
    EXPECT_GT(range->Start(), first);
}

TEST_F(Dialects, WindowShowsDocumentsAndClosingThereInvalidatesTheDocument) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->AppShow();
    WordWindow* window = word.runningInstance()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->documentList()->count(), 1);
    EXPECT_TRUE(window->documentView()->toPlainText().contains(QStringLiteral("Tika can be:")));
    EXPECT_TRUE(window->documentView()->isReadOnly());

    // Nothing is saved here, so the red in the view comes from the edited story and not from the
    // file.
    basicTermSearch(*basic, "Tika", {}, {.makeRed = true});
    EXPECT_TRUE(window->documentView()->toHtml().contains(QStringLiteral("#ff0000")));

    // This handle is taken before the window closes the document, to show that handles held by
    // automation callers then fail instead of reaching a closed document.
    auto document = word.global()->ActiveDocument();
    window->closeActive();
    EXPECT_EQ(window->documentList()->count(), 0);
    EXPECT_THROW(document->Content(), word::AutomationError);
    EXPECT_THROW(basic->FileSave(), word::AutomationError);
    window->hideWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(word.global()->Application()->Visible());
}

TEST_F(Dialects, AFindThatFailsHasFoundNothing) {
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
    word.runningInstance()->window()->closeActive();
    EXPECT_THROW(basic->EditFind(), word::AutomationError);
    EXPECT_EQ(basic->EditFindFound(), 0);

    // The second way to fail is an invalid pattern with the document still open. A successful find
    // comes first, so that there is an earlier match which the failure must wipe out.
    basic->FileOpen(path, 0);
    basic->EditFind(term, empty, 0, zero, zero, zero, zero, zero, zero, zero, zero, zero);
    ASSERT_NE(basic->EditFindFound(), 0);
    QString bad = QStringLiteral("(unclosed");
    int16_t one = 1;
    EXPECT_THROW(
        basic->EditFind(bad, empty, 0, zero, zero, one, zero, zero, zero, zero, zero, zero),
        word::AutomationError);
    EXPECT_EQ(basic->EditFindFound(), 0);
}

} // namespace

namespace {

TEST_F(Dialects, SaveAllSavesEveryChangedDocumentKeepingPermissions) {
    const QString second = copyFixture(dir, "pydocx_par-hyperlinks.docx");
    // The group's read permission differs from what copyFixture sets, so a save that recreated the
    // file with other permissions would show. They are read back because Qt may report more flags
    // than were set.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(path);
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basicTermSearch(*basic, "Tika", {}, {.makeRed = true});
    basic->FileOpen(second, 0);
    basicTermSearch(*basic, "hyperlink", {}, {.makeRed = true});
    // The first document is no longer the active one by now, so its red on disk shows that the
    // save reaches beyond the active document.
    basic->FileSaveAll(1);
    EXPECT_GT(inspect(path, "Tika").red, 0);
    EXPECT_GT(inspect(second, "hyperlink").red, 0);
    EXPECT_EQ(QFile::permissions(path), permissions);

    basicTermSearch(*basic, "hyperlink", {}, {.clearRed = true});
    word.global()->Documents()->Save();
    EXPECT_EQ(inspect(second, "hyperlink").red, 0);
}

TEST_F(Dialects, DocumentOpenedReadOnlyIsNotSavedOver) {
    const QByteArray original = readBytes(path);
    // Something has to be running before Documents() can be used, and this blank document sees to
    // that.
    word.createDocument();
    word::OpenArgs args;
    args.ReadOnly = true;
    auto document = word.global()->Documents()->Open(path, args);
    // The read-only document takes the edit in memory. Only saving is refused, and the bytes on
    // disk must stay exactly the same.
    objectModelTermSearch(*word.global(), "Tika", {}, {.makeRed = true});
    EXPECT_THROW(document->Save(), word::AutomationError);
    EXPECT_EQ(readBytes(path), original);
}

TEST_F(Dialects, WindowSaveWritesTheActiveDocument) {
    auto basic = word.createWordBasic();
    basic->FileOpen(path, 0);
    basic->AppShow();
    basicTermSearch(*basic, "Tika", {}, {.makeRed = true});
    // The trailing " *" marks a document with unsaved changes, and it must go once the window has
    // saved it.
    EXPECT_TRUE(word.runningInstance()->window()->documentList()->item(0)->text().endsWith(" *"));
    word.runningInstance()->window()->saveActive();
    EXPECT_GT(inspect(path, "Tika").red, 0);
    EXPECT_FALSE(word.runningInstance()->window()->documentList()->item(0)->text().endsWith(" *"));
}

} // namespace

namespace {

TEST_F(Dialects, ExecuteBackwardWrapAndReplaceOne) {
    auto document = word.bindToFile(path);
    const QString text = document->Content()->Text();
    // Story positions are indices into the text, so plain string searches give the values expected
    // of Start.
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
    // The new text itself contains "Tika" once, so one replacement leaves that count as it was and
    // raises the count of "Apache Tika" by one. This needs a first match without "Apache " before
    // it, since "Apache Apache Tika" still counts as one.
    EXPECT_EQ(after.count(QStringLiteral("Tika")), text.count(QStringLiteral("Tika")));
    EXPECT_EQ(after.count(QStringLiteral("Apache Tika")),
              text.count(QStringLiteral("Apache Tika")) + 1);
}

} // namespace
