/*
 * Tests opening and saving the "search" file directly, without a window. Each test prepares the
 * file or folder on disk, calls openSearchFile or saveSearchFile with the fake message box and
 * pointer, and then compares the returned value, the bytes on disk and the messages. A failed open
 * gives no value and a failed save gives false, each with one message; a successful open is
 * silent, while a successful save reports itself. Failed saves must leave what was on disk as it
 * was.
 */
#include "editor/search_file.h"

#include "search_file_fixture.h"

#include <QFile>
#include <sys/stat.h>

namespace editor {
namespace {

using platform::Icon;
using platform::fakes::ShownMessage;

// Messages are compared whole, so the blank at the end of this text counts, as do the caption and
// the icon.
const ShownMessage kCannotOpen{QStringLiteral("Can't open variable file. "),
                               QStringLiteral("Verbex"), Icon::Exclamation};
const ShownMessage kSaved{QStringLiteral("Search File Saved"), QStringLiteral("Verbex"),
                          Icon::Information};
const ShownMessage kSaveFailed{QStringLiteral("Error in saving search file"),
                               QStringLiteral("Verbex"), Icon::Exclamation};

// Bytes that a text box would normally change: lone CR and LF, empty lines, trailing
// blanks, a tab and a non-ASCII letter in the locale's encoding.
const QByteArray kAwkwardFile("apple pear\r\n\r\ncr\ronly\nlf  \t\r\r\n" +
                              QString::fromUtf8("caf\u00e9").toLocal8Bit() + "\r\n");

// Both helpers ask for searchFilePath() at each call, so a test may change the program folder
// before calling them. They pass no encoding, which leaves the default in use.
class SearchFileTest : public testing::ProgramFolderTest {
protected:
    std::optional<QString> open() {
        return openSearchFile(searchFilePath(), fakes_.messageBox, fakes_.pointer);
    }
    bool save(const QString& text) {
        return saveSearchFile(searchFilePath(), text, fakes_.messageBox, fakes_.pointer);
    }
};

// The other tests depend on this: the fixture writes and reads at searchPath(), the tested
// functions are given searchFilePath(), and both must be the same file.
TEST_F(SearchFileTest, LivesInTheProgramFolder) {
    EXPECT_EQ(searchFilePath(), searchPath());
}

TEST_F(SearchFileTest, OpenReadsTheWholeFileUnchanged) {
    writeSearch(kAwkwardFile);
    const std::optional<QString> text = open();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QString::fromLocal8Bit(kAwkwardFile));
    EXPECT_TRUE(fakes_.messageBox.shown.isEmpty());
    EXPECT_FALSE(fakes_.pointer.busy);
}

// An empty file is a success with an empty text, which callers must be able to tell from a failed
// open.
TEST_F(SearchFileTest, OpenOfAnEmptyFileGivesAnEmptyText) {
    writeSearch(QByteArray());
    const std::optional<QString> text = open();
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->isEmpty());
}

TEST_F(SearchFileTest, OpenOfAMissingFileTellsTheUser) {
    EXPECT_FALSE(open().has_value());
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kCannotOpen});
    EXPECT_FALSE(fakes_.pointer.busy);
}

// Opening a FIFO for reading normally blocks until a writer appears, so a broken check shows up
// here as a test that hangs, not as a failed expectation.
TEST_F(SearchFileTest, OpenOfAFifoOrDeviceIsRefusedWithoutWaiting) {
    // A FIFO nobody writes would hold the open for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(searchPath()).constData(), 0600), 0);
    EXPECT_FALSE(open());
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kCannotOpen});
    // /dev/zero never ends.
    fakes_.messageBox.shown.clear();
    // Opening this device succeeds, so the refusal has to come from the kind of file, before its
    // content is read to the end.
    EXPECT_FALSE(openSearchFile(QStringLiteral("/dev/zero"), fakes_.messageBox, fakes_.pointer));
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kCannotOpen});
}

TEST_F(SearchFileTest, OpenThenSaveAddsOneLineEnd) {
    writeSearch(kAwkwardFile);
    const std::optional<QString> text = open();
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(save(*text));
    EXPECT_EQ(readSearch(), kAwkwardFile + "\r\n");
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kSaved});
    // Two complete pairs, one for the open and one for the save: the pointer goes back to normal
    // after each operation.
    EXPECT_EQ(fakes_.pointer.events, (QStringList{"hourglass", "normal", "hourglass", "normal"}));
}

// The open stores in how that the file is 8-bit text, and the save gets it back. A character with
// no byte there must fail the whole save, so that no substitute is written and the old file stays.
TEST_F(SearchFileTest, EightBitTextThatCannotHoldANewCharacterIsNotSaved) {
    const QByteArray file("caf\xE9\r\n");
    writeSearch(file);
    platform::TextEncoding how;
    const std::optional<QString> text =
        openSearchFile(searchFilePath(), fakes_.messageBox, fakes_.pointer, &how);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QString::fromUtf8("caf\u00e9\r\n"));
    // The Polish l with stroke has no byte in Windows-1252.
    EXPECT_FALSE(saveSearchFile(searchFilePath(), *text + QString::fromUtf8("\u0142"),
                                fakes_.messageBox, fakes_.pointer, how));
    EXPECT_EQ(fakes_.messageBox.shown.last(), kSaveFailed);
    EXPECT_EQ(readSearch(), file);
}

TEST_F(SearchFileTest, SaveOfAnEmptyTextWritesOneLineEnd) {
    writeSearch("old terms\r\n");
    EXPECT_TRUE(save(QString()));
    // Two bytes remain of the eleven before, so the old content is replaced and not partly
    // overwritten.
    EXPECT_EQ(readSearch(), QByteArray("\r\n"));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(folderEntries(), QStringList{"search"});
}

TEST_F(SearchFileTest, SaveCreatesAMissingFile) {
    EXPECT_TRUE(save(QStringLiteral("apple pear\r\nplum")));
    EXPECT_EQ(readSearch(), QByteArray("apple pear\r\nplum\r\n"));
}

// A save that cannot complete leaves the old file byte for byte and says so.
TEST_F(SearchFileTest, FailedSaveKeepsTheOldFile) {
    writeSearch(kAwkwardFile);
    // Only the file is read-only; its folder can still be written. On POSIX, renaming a new file
    // over an old one needs write access to the folder alone, so the save must respect the file's
    // own permissions.
    ASSERT_TRUE(
        QFile::setPermissions(searchPath(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    EXPECT_FALSE(save(QStringLiteral("new terms")));
    EXPECT_EQ(readSearch(), kAwkwardFile);
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kSaveFailed});
    EXPECT_FALSE(fakes_.pointer.busy);
    // A temporary file left by the failed save would appear here, even a hidden one.
    EXPECT_EQ(folderEntries(), QStringList{"search"});
}

TEST_F(SearchFileTest, SaveIntoAReadOnlyFolderFails) {
    writeSearch(kAwkwardFile);
    // Read and execute let the folder be listed and entered, but no entry can be created or
    // renamed in it.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), readOnly));
    // Asked while the restriction is in force; permission bits do not hold back a superuser.
    const bool stillWritable = QFileInfo(folder_.path()).isWritable();
    const bool saved = save(QStringLiteral("new terms"));
    // Write access is restored before any check can end the test, because the temporary folder
    // could not be emptied otherwise. The outcome of the save is already held in saved.
    QFile::setPermissions(folder_.path(), readOnly | QFileDevice::WriteOwner);
    if (stillWritable)
        GTEST_SKIP() << "a superuser may write into a read-only folder; the other failing "
                        "saves cover this user";
    EXPECT_FALSE(saved);
    EXPECT_EQ(readSearch(), kAwkwardFile);
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kSaveFailed});
}

TEST_F(SearchFileTest, SaveOverAFolderFails) {
    // A folder named "search" cannot be replaced by a file, whoever runs the test.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("search")));
    // Renaming a file over a directory fails for every user, so this case needs no skip.
    EXPECT_FALSE(save(QStringLiteral("new terms")));
    EXPECT_TRUE(QFileInfo(searchPath()).isDir());
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kSaveFailed});
    EXPECT_EQ(folderEntries(), QStringList{"search"});
}

TEST_F(SearchFileTest, SaveIntoAMissingFolderFails) {
    // The override lasts until the next test's SetUp sets a new folder. The save must report the
    // missing folder and not create it.
    platform::setProgramFolderForTesting(folder_.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(save(QStringLiteral("new terms")));
    EXPECT_FALSE(QFileInfo::exists(folder_.filePath(QStringLiteral("gone"))));
    EXPECT_EQ(fakes_.messageBox.shown, QList<ShownMessage>{kSaveFailed});
    EXPECT_FALSE(fakes_.pointer.busy);
}

} // namespace
} // namespace editor
