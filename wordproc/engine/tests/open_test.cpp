// Opening documents in one running copy: a file already open is the same document however its
// path is spelt (a link, "..", another folder name), also among hundreds of open documents;
// a closed one opens afresh.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

class OpenDocuments : public ::testing::Test {
protected:
    QString textFile(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        writeBytes(path, text);
        return path;
    }

    QTemporaryDir dir;
    WordInstance word;
};

TEST_F(OpenDocuments, AFileOpenAlreadyIsTheSameDocumentUnderEverySpelling) {
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString path = textFile(QStringLiteral("notes.txt"), "apple\r\n");
    const QString link = dir.filePath(QStringLiteral("sub/link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    const auto document = word.open(path);
    const QString other = textFile(QStringLiteral("other.txt"), "pear\r\n");
    word.open(other);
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
    QList<std::shared_ptr<OpenDocument>> opened;
    for (const QString& path : paths)
        opened.append(word.open(path));
    EXPECT_EQ(word.open(paths[150]), opened[150]);
    EXPECT_EQ(word.open(paths[0]), opened[0]);
    EXPECT_EQ(word.documents().size(), 300);

    word.close(opened[150]);
    const auto again = word.open(paths[150]);
    EXPECT_NE(again, opened[150]);
    EXPECT_EQ(again->story().text, QStringLiteral("text 150\r"));
    EXPECT_EQ(word.documents().size(), 300);
}

TEST_F(OpenDocuments, AFileReplacedByAnotherUnderItsNameIsReadAgain) {
    const QString path = textFile(QStringLiteral("notes.txt"), "apple\r\n");
    const auto first = word.open(path);
    // Moved away and another file put in its place: the open document still names the path,
    // and the file there is the one opening it must show.
    ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("moved.txt"))));
    textFile(QStringLiteral("notes.txt"), "a different file\r\n");
    EXPECT_EQ(word.open(path)->story().text, QStringLiteral("a different file\r"));
}

// ---- Documents the scan has left: their parsed form goes, what they show stays ---------------

class RestingDocuments : public OpenDocuments {
protected:
    QString docx(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        writeBytes(path, makeDocx(QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(text)));
        return path;
    }
    // Colours the first occurrence of `word` red, as a highlight does.
    static void highlight(OpenDocument& document, const QString& word) {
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
    const Story before = first->story();
    word.open(docx(QStringLiteral("b.docx"), QStringLiteral("plum")));
    EXPECT_FALSE(first->isResident()) << "a saved document the scan has left stays in memory";
    EXPECT_FALSE(first->isModified());
    EXPECT_EQ(first->story().text, before.text);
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
    ASSERT_FALSE(first->isResident());
    writeBytes(path, makeDocx(QStringLiteral("<w:p><w:r><w:t>written by someone else, "
                                             "longer</w:t></w:r></w:p>")));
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
    EXPECT_THROW(first->story(), word::AutomationError);
}

} // namespace
