// Saves written behind: save() returns once the file's new content is made, a writer thread
// puts it on disk, and every call that touches the document (or the file, by another name)
// waits for the write first, so each behaves as if the save had finished when it returned.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/save_writer.h"
#include "wordproc/engine/tests/replace_first.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <unistd.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

class SaveBehind : public ::testing::Test {
protected:
    void SetUp() override {
        word.setSaveWriter(writer);
        path = dir.filePath(QStringLiteral("notes.txt"));
        writeBytes(path, "apple pear\r\n");
    }
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<SaveWriter> writer = std::make_shared<SaveWriter>(2);
    WordInstance word;
};

TEST_F(SaveBehind, TheOutcomeSaysWrittenAndTheDocumentIsSavedWhenTouched) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    const std::shared_ptr<word::SaveOutcome> outcome = writer->takeLatest();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->wait(), QString());
    EXPECT_FALSE(writer->takeLatest()) << "each outcome is handed out once";
    EXPECT_EQ(readBytes(path), QByteArray("plum pear\r\n"));
    EXPECT_FALSE(document->isModified());
    // Its own write is no change by another program: the next save goes through as well.
    replaceFirst(*document, QStringLiteral("plum"), QStringLiteral("fig"));
    document->save();
    ASSERT_EQ(writer->takeLatest()->wait(), QString());
    EXPECT_EQ(readBytes(path), QByteArray("fig pear\r\n"));
}

TEST_F(SaveBehind, AFailedWriteKeepsTheChangesAndSaysWhy) {
    const QString folder = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inside = folder + QStringLiteral("/notes.txt");
    writeBytes(inside, "apple pear\r\n");
    const auto document = word.open(inside);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    // The folder goes between opening and saving: the write cannot recreate the file.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_NO_THROW(document->save()) << "the failure is the write's outcome";
    const QString why = writer->takeLatest()->wait();
    EXPECT_TRUE(why.startsWith(QStringLiteral("Word cannot save ") + inside)) << why.toStdString();
    EXPECT_TRUE(document->isModified()) << "a failed save keeps the changes unsaved";
    EXPECT_EQ(document->story().text.left(4), QStringLiteral("plum"));
}

TEST_F(SaveBehind, ARefusalStillComesFromTheSaveItself) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->readOnly = true;
    EXPECT_THROW(document->save(), word::AutomationError);
    EXPECT_FALSE(writer->takeLatest()) << "nothing was handed to the writer";
    EXPECT_EQ(readBytes(path), QByteArray("apple pear\r\n"));
}

// A writer whose first write waits until the test lets it go.
class HeldWrite : public SaveBehind {
protected:
    void SetUp() override {
        writer = std::make_shared<SaveWriter>(1, [this] {
            if (!released.exchange(true))
                go.wait();
        });
        SaveBehind::SetUp();
    }
    void TearDown() override { letGo(); }
    void letGo() {
        if (!letGone.exchange(true))
            go.count_down();
    }
    std::latch go{1};
    std::atomic<bool> released{false};
    std::atomic<bool> letGone{false};
};

TEST_F(HeldWrite, TheFileByAnotherNameIsReadOnceWritten) {
    const QString link = dir.filePath(QStringLiteral("other name.txt"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    EXPECT_EQ(readBytes(path), QByteArray("apple pear\r\n")) << "the write is held back";
    // The hard link is another document of the same file, read once the write is done.
    std::jthread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        letGo();
    });
    const auto byLink = word.open(link);
    EXPECT_TRUE(byLink->story().text.startsWith(QStringLiteral("plum"))) << "read before written";
    EXPECT_EQ(word.open(path), document);
    EXPECT_TRUE(document->story().text.startsWith(QStringLiteral("plum")));
    EXPECT_EQ(writer->takeLatest()->wait(), QString());
}

TEST_F(HeldWrite, AFileChangedByAnotherProgramBeforeTheWriteIsKept) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    // Another program saves its own version while the write waits its turn.
    writeBytes(path, "a newer version\r\n");
    letGo();
    const QString why = writer->takeLatest()->wait();
    EXPECT_TRUE(why.contains(QStringLiteral("another program changed the file")))
        << why.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("a newer version\r\n"));
    EXPECT_TRUE(document->isModified()) << "the refused save keeps the changes unsaved";
}

TEST_F(HeldWrite, ADocumentThatGaveWayWhileWrittenLetsItsParsedFormGoOnceWritten) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    writeBytes(second, "second\r\n");
    word.open(second); // the first gives way while its write is under way
    EXPECT_TRUE(document->isResident()) << "whether it holds changes is not known yet";
    letGo();
    writer->takeLatest()->wait();
    const QString third = dir.filePath(QStringLiteral("third.txt"));
    writeBytes(third, "third\r\n");
    word.open(third);
    EXPECT_FALSE(document->isResident()) << "a long scan keeps only its current documents";
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(document->story().text.startsWith(QStringLiteral("plum")));
}

TEST_F(SaveBehind, ClosingAndQuittingWaitForTheWrites) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    word.close(document);
    EXPECT_EQ(readBytes(path), QByteArray("plum pear\r\n"));
    const auto again = word.open(path);
    replaceFirst(*again, QStringLiteral("plum"), QStringLiteral("fig"));
    again->save();
    word.quit(0);
    EXPECT_EQ(readBytes(path), QByteArray("fig pear\r\n"));
}

} // namespace
