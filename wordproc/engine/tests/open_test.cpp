// Opening documents in one running copy: a file already open is the same document however its
// path is spelt (a link, "..", another folder name), also among hundreds of open documents;
// a closed one opens afresh.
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

} // namespace
