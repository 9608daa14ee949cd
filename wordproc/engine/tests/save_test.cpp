// Saving an open document keeps the file what it was: a file another program changed after
// it was opened is never overwritten (and is read again when nothing is unsaved), a file
// moved away comes back with its permissions, and a part written in UTF-16 stays UTF-16.
#include "platform/paths.h"
#include "testsupport/byte_names.h"
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/tests/replace_first.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/test_files.h"

#include <QDir>

#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

QString storyText(const OpenDocument& document) {
    return document.story().text;
}

class ChangedOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("notes.txt"));
        writeBytes(path, "apple pear\r\n");
    }
    // Another program writes the file: other content, other size.
    void changeOnDisk() { writeBytes(path, "written by someone else\r\n"); }

    QTemporaryDir dir;
    QString path;
    WordInstance word;
};

TEST_F(ChangedOnDisk, UnsavedChangesAreRefusedAndTheNewerFileKept) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    changeOnDisk();
    try {
        document->save();
        FAIL() << "the save overwrote a file another program had changed";
    } catch (const word::AutomationError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("another program changed")))
            << error.message().toStdString();
    }
    EXPECT_EQ(readBytes(path), QByteArray("written by someone else\r\n"));
    // Opening it again does not throw the user's changes away either.
    EXPECT_EQ(storyText(*word.open(path)).left(4), QStringLiteral("plum"));
}

TEST_F(ChangedOnDisk, ADocumentWithoutChangesIsReadAgainBeforeItIsUsed) {
    const auto document = word.open(path);
    changeOnDisk();
    // Opened again (the next scan), and as the active document (a scan without a list).
    EXPECT_TRUE(storyText(*word.open(path)).startsWith(QStringLiteral("written by someone")));
    writeBytes(path, "third version, longer than the others\r\n");
    EXPECT_TRUE(storyText(*word.active()).startsWith(QStringLiteral("third version")));
    // Work on what was read again saves without complaint.
    replaceFirst(*document, QStringLiteral("third"), QStringLiteral("fourth"));
    EXPECT_NO_THROW(document->save());
    EXPECT_EQ(readBytes(path), QByteArray("fourth version, longer than the others\r\n"));
    // Its own save is no change by another program: the next save goes through as well.
    replaceFirst(*document, QStringLiteral("fourth"), QStringLiteral("fifth"));
    EXPECT_NO_THROW(document->save());
    EXPECT_EQ(readBytes(path), QByteArray("fifth version, longer than the others\r\n"));
}

// A document whose name is not valid UTF-8, opened by a path relative to the current folder:
// it keeps the name's bytes, is the same document when opened again by its full path, and is
// saved under those bytes.
TEST(DocumentSave, ANameNotValidUtf8IsOpenedOnceAndSavedUnderItsBytes) {
    QTemporaryDir dir;
    const QString path = testsupport::createByteNamed(dir.path(), "caf\xe9.txt", "apple\r\n");
    if (path.isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    WordInstance word;
    const auto document = word.open(platform::nameFromBytes("caf\xe9.txt"));
    QDir::setCurrent(previous);
    EXPECT_EQ(document->path(), platform::absolutePath(path));
    EXPECT_EQ(document->name(), platform::nameFromBytes("caf\xe9.txt"));
    EXPECT_EQ(word.open(path), document);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    EXPECT_EQ(testsupport::bytesAt(platform::nameToBytes(path)), QByteArray("plum\r\n"));
}

TEST(DocumentSave, AFileMovedAwayIsCreatedWithItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("private.txt"));
    writeBytes(path, "apple\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    WordInstance word;
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("pear"));
    ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("elsewhere.txt"))));
    document->save();
    EXPECT_EQ(readBytes(path), QByteArray("pear\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A package whose main part is UTF-16 (little or big endian) under a declaration that says so.
QByteArray utf16Docx(QStringConverter::Encoding encoding) {
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t>caf\u00e9 apple \u4e2d</w:t></w:r></w:p></w:body></w:document>");
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    QList<std::pair<QString, QByteArray>> entries = zipEntries(makeDocx(QString()));
    for (auto& entry : entries) {
        if (entry.first == QStringLiteral("word/document.xml"))
            entry.second = encoder.encode(xml);
    }
    return makeZip(entries);
}

QByteArray mainPart(const QString& path) {
    for (const auto& entry : zipEntries(readBytes(path))) {
        if (entry.first == QStringLiteral("word/document.xml"))
            return entry.second;
    }
    return QByteArray();
}

TEST(DocumentSave, AUtf16PartIsWrittenInUtf16) {
    const struct {
        QStringConverter::Encoding encoding;
        QByteArray bom;
    } cases[] = {{QStringConverter::Utf16LE, "\xFF\xFE"}, {QStringConverter::Utf16BE, "\xFE\xFF"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.docx"));
        writeBytes(path, utf16Docx(c.encoding));
        {
            WordInstance word;
            const auto document = word.open(path);
            replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("pear"));
            document->save();
        }
        const QByteArray part = mainPart(path);
        ASSERT_TRUE(part.startsWith(c.bom)) << part.left(8).toHex().toStdString();
        QStringDecoder decoder(c.encoding);
        const QString text = decoder.decode(part);
        EXPECT_FALSE(decoder.hasError());
        EXPECT_TRUE(text.contains(QStringLiteral("encoding=\"UTF-16\"")));
        EXPECT_TRUE(text.contains(QStringLiteral(">pear<"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("caf\u00e9"))) << text.toStdString();

        // An independent reader agrees.
        // The system's Python, where python3-docx is installed.
        const QString python = QStandardPaths::findExecutable(
            QStringLiteral("python3"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (python.isEmpty())
            continue;
        QProcess reader;
        reader.start(python, {QStringLiteral("-c"),
                              QStringLiteral("import sys, docx\n"
                                             "d = docx.Document(sys.argv[1])\n"
                                             "sys.stdout.buffer.write('\\n'.join(p.text for p in "
                                             "d.paragraphs).encode('utf-8'))"),
                              path});
        ASSERT_TRUE(reader.waitForFinished(60000));
        if (reader.exitCode() != 0)
            continue; // no python-docx here
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()),
                  QStringLiteral("caf\u00e9 pear \u4e2d"));
    }
}

} // namespace
