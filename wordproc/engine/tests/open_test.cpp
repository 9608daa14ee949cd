// Opening documents in one running copy: a file already open is the same document however its
// path is spelt (a link, "..", another folder name), also among hundreds of open documents;
// a closed one opens afresh.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/read_ahead.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// One WordInstance is driven over real files in a temporary folder, and the tests compare the
// document objects it returns, their story text and whether their parsed form is in memory. The
// fixtures build on one another: plain text files, then .docx files that can be highlighted, then
// a ReadAhead given to the instance before anything is opened. Opening a second document makes the
// first give way, and a later story() reads it from disk again. With read-ahead, schedule() names
// the files and open() takes them; the last test checks the size by which they are weighed.
class OpenDocuments : public ::testing::Test {
protected:
    QString textFile(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        writeBytes(path, text);
        return path;
    }

    // Declared before the instance, so destroyed after it: the folder is still there while the
    // documents go.
    QTemporaryDir dir;
    WordInstance word;
};

TEST_F(OpenDocuments, AFileOpenAlreadyIsTheSameDocumentUnderEverySpelling) {
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString path = textFile(QStringLiteral("notes.txt"), "apple\r\n");
    const QString link = dir.filePath(QStringLiteral("sub/link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    const auto document = word.open(path);
    // Another document becomes active first, so the first active() check in the loop proves that
    // reopening switched back.
    const QString other = textFile(QStringLiteral("other.txt"), "pear\r\n");
    word.open(other);
    // The last spelling comes out as the folder followed by "/./notes.txt". The comparison is of
    // pointers, so an equal document loaded a second time would fail.
    for (const QString& spelling :
         {path, link, dir.filePath(QStringLiteral("sub/../notes.txt")),
          QDir(dir.path()).relativeFilePath(path).prepend(dir.path() + QStringLiteral("/./"))}) {
        EXPECT_EQ(word.open(spelling), document) << spelling.toStdString();
        EXPECT_EQ(word.active(), document) << "the document opened again becomes the active one";
    }
    EXPECT_EQ(word.documents().size(), 2);
}

TEST_F(OpenDocuments, AmongHundredsTheOneAskedForIsFoundAndAClosedOneOpensAfresh) {
    QStringList paths;
    for (int i = 0; i < 300; ++i)
        paths.append(textFile(QStringLiteral("doc%1.txt").arg(i), "text " + QByteArray::number(i)));
    // These pointers keep the closed document alive as well, so the new one cannot get its address
    // and the inequality below means a different object.
    QList<std::shared_ptr<OpenDocument>> opened;
    for (const QString& path : paths)
        opened.append(word.open(path));
    EXPECT_EQ(word.open(paths[150]), opened[150]);
    EXPECT_EQ(word.open(paths[0]), opened[0]);
    EXPECT_EQ(word.documents().size(), 300);

    word.close(opened[150]);
    const auto again = word.open(paths[150]);
    EXPECT_NE(again, opened[150]);
    // The file has no line end, yet the story closes with a paragraph mark.
    EXPECT_EQ(again->story().text, QStringLiteral("text 150\r"));
    // Closing took the count to 299 and the fresh document brings it back to 300.
    EXPECT_EQ(word.documents().size(), 300);
}

TEST_F(OpenDocuments, AFileReplacedByAnotherUnderItsNameIsReadAgain) {
    const QString path = textFile(QStringLiteral("notes.txt"), "apple\r\n");
    const auto first = word.open(path);
    // Moved away and another file put in its place: the open document still names the path,
    // and the file there is the one opening it must show.
    ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("moved.txt"))));
    // The old file lives on under its new name, so this creates a separate file and does not
    // overwrite the one that was opened.
    textFile(QStringLiteral("notes.txt"), "a different file\r\n");
    // Matching by path alone would show the old text. Just the text is checked; whether the same
    // object is used again is left open.
    EXPECT_EQ(word.open(path)->story().text, QStringLiteral("a different file\r"));
}

// ---- Documents the scan has left: their parsed form goes, what they show stays ---------------

class RestingDocuments : public OpenDocuments {
protected:
    // The text goes into the XML unescaped, so callers must pass none with markup characters such
    // as & or <.
    QString docx(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        writeBytes(path, makeDocx(QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(text)));
        return path;
    }
    // Colours the first occurrence of `word` red, as a highlight does.
    static void highlight(OpenDocument& document, const QString& word) {
        // The range is half open: "pear" in "apple pear" gives 6 to 10. With no replacement text
        // the edit changes the format and leaves the characters alone. When the word is missing,
        // the assertion ends this helper but not the test that called it.
        const qsizetype at = document.story().text.indexOf(word);
        ASSERT_GE(at, 0);
        document.apply({StoryEdit{at, at + word.size(), std::nullopt, {0xFF0000, std::nullopt}}});
    }
};

TEST_F(RestingDocuments, ASavedDocumentIsReadAgainWhenNextTouchedAndShowsWhatWasSaved) {
    const auto first = word.open(docx(QStringLiteral("a.docx"), QStringLiteral("apple pear")));
    highlight(*first, QStringLiteral("pear"));
    first->save();
    const QByteArray saved = readBytes(first->path());
    // A copy, taken while the document is still in memory, to compare with what is read back
    // later.
    const Story before = first->story();
    word.open(docx(QStringLiteral("b.docx"), QStringLiteral("plum")));
    // Asked before story(), which reads the file again and would make the document resident.
    EXPECT_FALSE(first->isResident()) << "a saved document the scan has left stays in memory";
    EXPECT_FALSE(first->isModified());
    EXPECT_EQ(first->story().text, before.text);
    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(first->story().runs.size(), before.runs.size());
    for (qsizetype i = 0; i < before.runs.size(); ++i) {
        EXPECT_EQ(first->story().runs[i].start, before.runs[i].start);
        EXPECT_EQ(first->story().runs[i].format, before.runs[i].format);
    }
    EXPECT_TRUE(first->isResident());
    // Working on it again goes on from what was saved.
    highlight(*first, QStringLiteral("apple"));
    first->save();
    EXPECT_NE(readBytes(first->path()), saved);
    // Letting go, reading again and saving twice leave it the same document to the instance.
    EXPECT_EQ(word.open(first->path()), first);
}

TEST_F(RestingDocuments, ADocumentWithUnsavedChangesKeepsThem) {
    const auto changed = word.open(docx(QStringLiteral("a.docx"), QStringLiteral("apple pear")));
    highlight(*changed, QStringLiteral("pear"));
    word.open(docx(QStringLiteral("b.docx"), QStringLiteral("plum")));
    EXPECT_TRUE(changed->isResident());
    EXPECT_TRUE(changed->isModified());
    word.activate(changed);
    changed->save();
    // The highlight is looked for in the saved package, since the document in memory could look
    // right while the file lacks it.
    const QList<std::pair<QString, QByteArray>> entries = zipEntries(readBytes(changed->path()));
    bool red = false;
    for (const auto& [name, content] : entries)
        red = red || (name == QStringLiteral("word/document.xml") && content.contains("FF0000"));
    EXPECT_TRUE(red) << "the unsaved highlight was lost";
}

TEST_F(RestingDocuments, AFileChangedOnDiskMeanwhileIsNoticedAsForAnyOpenDocument) {
    const QString path = docx(QStringLiteral("a.docx"), QStringLiteral("apple pear"));
    const auto first = word.open(path);
    word.open(docx(QStringLiteral("b.docx"), QStringLiteral("plum")));
    // The parsed form has to be gone at this point, or the test would only cover a document still
    // in memory.
    ASSERT_FALSE(first->isResident());
    writeBytes(path, makeDocx(QStringLiteral("<w:p><w:r><w:t>written by someone else, "
                                             "longer</w:t></w:r></w:p>")));
    // Moved off 0 on purpose: the check for 0 at the end then shows that reading again reset the
    // selection.
    first->selectionStart = first->selectionEnd = 3;
    EXPECT_EQ(word.open(path), first);
    EXPECT_EQ(first->story().text, QStringLiteral("written by someone else, longer\r"));
    EXPECT_EQ(first->selectionStart, 0) << "read again as any changed file is";
}

TEST_F(RestingDocuments, AFileThatCannotBeReadAgainIsAnAutomationError) {
    const QString path = docx(QStringLiteral("a.docx"), QStringLiteral("apple pear"));
    const auto first = word.open(path);
    word.open(docx(QStringLiteral("b.docx"), QStringLiteral("plum")));
    ASSERT_TRUE(QFile::remove(path));
    // The parsed form went when b.docx was opened, so story() has to go to the file, which is no
    // longer there.
    EXPECT_THROW(first->story(), word::AutomationError);
}

// ---- Files read ahead on worker threads ------------------------------------------------------

class ReadAheadOpen : public RestingDocuments {
protected:
    // Replacing the member later does not reach the instance: a test that makes its own ReadAhead
    // has to hand it over again.
    void SetUp() override { word.setReadAhead(ahead); }
    // There is no time limit. A path that was never scheduled, or that the budget holds back,
    // would keep the test here for good.
    void waitUntilRead(const QString& path) {
        while (!ahead->isRead(path))
            std::this_thread::yield();
    }
    std::shared_ptr<ReadAhead> ahead = std::make_shared<ReadAhead>(3, 6);
};

TEST_F(ReadAheadOpen, TheListedFilesOpenInOrderWithWhatTheyHold) {
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths.append(docx(QStringLiteral("d%1.docx").arg(i), QStringLiteral("text %1").arg(i)));
    const QString unlisted = docx(QStringLiteral("other.docx"), QStringLiteral("other"));
    // The unlisted file is left out on purpose. It is opened between d4 and d5, and must neither
    // take a listed file's content nor upset the ones that follow.
    ahead->schedule(paths);
    for (int i = 0; i < 12; ++i) {
        if (i == 5) { // one that is not on the list, between two that are
            EXPECT_EQ(word.open(unlisted)->story().text, QStringLiteral("other\r"));
        }
        EXPECT_EQ(word.open(paths[i])->story().text, QStringLiteral("text %1\r").arg(i));
    }
    EXPECT_EQ(word.documents().size(), 13);
}

TEST_F(ReadAheadOpen, AFileChangedAfterItWasReadAheadIsReadAsItIsNow) {
    const QString path = docx(QStringLiteral("a.docx"), QStringLiteral("apple pear"));
    ahead->schedule({path});
    // Makes sure the old content is what was read ahead. Without the wait a worker might read the
    // new file, and the test would pass without proving anything.
    waitUntilRead(path);
    writeBytes(path, makeDocx(QStringLiteral("<w:p><w:r><w:t>written by someone else, "
                                             "longer</w:t></w:r></w:p>")));
    const auto document = word.open(path);
    EXPECT_EQ(document->story().text, QStringLiteral("written by someone else, longer\r"));
    // A save refuses a file that changed since it was read, so the edit and save show that the
    // document goes by the new file and not by the one read ahead.
    highlight(*document, QStringLiteral("someone"));
    EXPECT_NO_THROW(document->save()) << "the file it shows is the one on disk";
}

TEST_F(ReadAheadOpen, AFileThatCannotBeReadFailsAsItDoesWithoutReadAhead) {
    const QString missing = dir.filePath(QStringLiteral("missing.docx"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.docx"));
    // Starts with the signature of a zip entry, so it looks like a package until its contents are
    // read.
    writeBytes(damaged, "PK\x03\x04 not really a zip");
    const QString fine = docx(QStringLiteral("fine.docx"), QStringLiteral("fine"));
    ahead->schedule({missing, damaged, fine});
    // A failed read counts as read too, or this wait would not end. The error comes out when the
    // file is opened.
    waitUntilRead(missing);
    for (const QString& path : {missing, damaged}) {
        try {
            word.open(path);
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const word::AutomationError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Word cannot open ") + path))
                << error.message().toStdString();
        }
    }
    // The two failures before it on the list do not keep the third file from being read and
    // opened.
    EXPECT_EQ(word.open(fine)->story().text, QStringLiteral("fine\r"));
}

// The same documents highlighted and saved with and without read-ahead give the same files;
// the formats are parsed on the workers meanwhile (code pages too).
TEST_F(ReadAheadOpen, SavedFilesAreTheSameAsWithoutReadAhead) {
    const QStringList fixtures{QStringLiteral("mixed.docx"),
                               QStringLiteral("mixed.rtf"),
                               QStringLiteral("mixed.odt"),
                               QStringLiteral("mixed.htm"),
                               QStringLiteral("poi_hmef-message.rtf"),
                               QStringLiteral("poi_58067.docx")};
    // Each run works on copies in a folder of its own: three of every fixture, 18 files, with the
    // copy number in front of the name to keep them apart.
    auto run = [&](WordInstance& instance, const QString& folder, bool readAhead) {
        QDir(dir.path()).mkdir(folder);
        QStringList paths;
        for (int copy = 0; copy < 3; ++copy)
            for (const QString& name : fixtures) {
                const QString path = dir.filePath(folder + QStringLiteral("/%1-").arg(copy) + name);
                writeBytes(path, readBytes(fixture(name)));
                paths.append(path);
            }
        if (readAhead)
            ahead->schedule(paths);
        QList<QByteArray> saved;
        for (const QString& path : paths) {
            const auto document = instance.open(path);
            const QString text = document->story().text;
            // A word of at least three letters or digits, so the three characters coloured below
            // lie inside it. A text without one gives -1 and is saved without an edit.
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("\\w{3,}")));
            if (at >= 0)
                document->apply({StoryEdit{at, at + 3, std::nullopt, {0xFF0000, std::nullopt}}});
            document->save();
            saved.append(readBytes(path));
        }
        return saved;
    };
    // This instance gets no ReadAhead, while the fixture's word was given one in SetUp.
    WordInstance plain;
    const QList<QByteArray> without = run(plain, QStringLiteral("plain"), false);
    const QList<QByteArray> with = run(word, QStringLiteral("ahead"), true);
    // Without this a run that returned fewer files would lead the loop past the end of the other
    // list.
    ASSERT_EQ(with.size(), without.size());
    for (qsizetype i = 0; i < with.size(); ++i)
        EXPECT_EQ(with[i], without[i]) << "file " << i;
}

// Files read and not yet taken stop the workers once they hold the budget: a list of large
// documents does not fill the memory however wide the window.
TEST_F(ReadAheadOpen, TheFilesWaitingToBeTakenHoldNoMoreThanTheBudget) {
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths.append(docx(QStringLiteral("b%1.docx").arg(i), QStringLiteral("text %1").arg(i)));
    const qint64 oneFile = QFileInfo(paths[0]).size();
    // Room for two files: the third is read only once the first is taken.
    ahead = std::make_shared<ReadAhead>(3, 10, 2 * oneFile);
    word.setReadAhead(ahead);
    ahead->schedule(paths);
    waitUntilRead(paths[0]);
    waitUntilRead(paths[1]);
    // Gives the workers time to go too far. A slow machine can only hide an overrun, not report
    // one that did not happen.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ahead->isRead(paths[2])) << "read past the budget";
    EXPECT_EQ(word.open(paths[0])->story().text, QStringLiteral("text 0\r"));
    waitUntilRead(paths[2]);
    // Taking b0 made room for b2; b1 and b2 now fill the budget, so b3 still waits.
    EXPECT_FALSE(ahead->isRead(paths[3]));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(word.open(paths[i])->story().text, QStringLiteral("text %1\r").arg(i));
}

// A package's XML is counted as it is parsed, not as it is compressed: a document of a few
// kilobytes that holds a megabyte of markup fills a budget of a few hundred.
TEST_F(ReadAheadOpen, AFileIsWeighedByTheMarkupItHoldsParsed) {
    const QString large = dir.filePath(QStringLiteral("large.docx"));
    writeBytes(large, makeRepetitiveDocx(20000, QStringLiteral("the same paragraph again")));
    // The large file comes first, so paths[1] to paths[3] are s0 to s2 and the text to expect at
    // index i is i - 1.
    QStringList paths{large};
    for (int i = 0; i < 3; ++i)
        paths.append(docx(QStringLiteral("s%1.docx").arg(i), QStringLiteral("text %1").arg(i)));
    qint64 files = 0;
    for (const QString& path : paths)
        files += QFileInfo(path).size();
    const qint64 budget = 256 * 1024;
    // Were files weighed by their length, all four would be read at once, so what holds the small
    // ones back below can only be the parsed size. The text alone is 20,000 paragraphs of 24
    // characters, 480,000 bytes against a budget of 262,144.
    ASSERT_LT(files, budget) << "every file fits by its length";
    ahead = std::make_shared<ReadAhead>(1, 10, budget);
    word.setReadAhead(ahead);
    ahead->schedule(paths);
    // A file heavier than the whole budget is still read when nothing else is waiting; otherwise
    // it could never be opened from the list.
    waitUntilRead(large);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ahead->isRead(paths[1])) << "read past the budget";
    EXPECT_EQ(word.open(large)->story().text.count(u'\r'), 20000);
    // With the large file taken, the three small ones fit together, so the last is read though
    // none of them has been opened.
    waitUntilRead(paths[3]);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(word.open(paths[i])->story().text, QStringLiteral("text %1\r").arg(i - 1));
}

// The parsed markup of each format, against the entry's length as a zip reader gives it.
TEST(ParsedMarkup, IsTheLengthOfThePartsAFormatHoldsParsed) {
    const struct {
        const char* fixture;
        const char* part; // null: the format holds no more than its file
    } cases[] = {
        {"mixed.docx", "word/document.xml"},
        {"mixed.odt", "content.xml"},
        {"mixed.rtf", nullptr},
        {"mixed.htm", nullptr},
    };
    for (const auto& c : cases) {
        const QString path = fixture(QString::fromLatin1(c.fixture));
        // Stays 0 for the formats without a part, which is what they must report.
        qint64 expected = 0;
        if (c.part)
            for (const auto& [name, content] : zipEntries(readBytes(path)))
                if (name == QLatin1String(c.part))
                    expected = content.size();
        // Catches a part that was not found in the package: expected would stay 0, and a count of
        // 0 would then pass as right.
        EXPECT_TRUE(!c.part || expected > 0) << c.fixture;
        EXPECT_EQ(readFile(path).content->parsedMarkupBytes(), expected) << c.fixture;
    }
}

} // namespace
