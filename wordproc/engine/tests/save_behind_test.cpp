// Saves written behind: save() returns once its checks pass, a writer thread makes the file's
// new content and puts it on disk, and every call that touches the document (or the file, by
// another name) waits for the write first, so each behaves as if the save had finished when it
// returned. The writes under way hold a bounded amount of memory.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/save_writer.h"
#include "wordproc/engine/tests/replace_first.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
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

TEST_F(SaveBehind, AContentTheFileCannotTakeFailsInTheOutcomeAsTheSaveItselfWould) {
    // Not valid UTF-8: read byte for byte, and written back the same way, so a character with
    // no byte of its own cannot go into the file.
    writeBytes(path, "caf\xE9 apple\r\n");
    auto euroFor = [](OpenDocument& document) {
        replaceFirst(document, QStringLiteral("apple"), QStringLiteral("\u20ACuro"));
    };
    WordInstance direct;
    const auto before = direct.open(path);
    euroFor(*before);
    QString refusal;
    try {
        before->save();
        ADD_FAILURE() << "saved a character the file has no byte for";
    } catch (const word::AutomationError& error) {
        refusal = error.message();
    }
    direct.quit(0);

    const auto document = word.open(path);
    euroFor(*document);
    EXPECT_NO_THROW(document->save()) << "the content is made on the writer";
    const QString why = writer->takeLatest()->wait();
    EXPECT_TRUE(why.startsWith(QStringLiteral("Word cannot save ") + path)) << why.toStdString();
    EXPECT_EQ(why, refusal);
    EXPECT_EQ(readBytes(path), QByteArray("caf\xE9 apple\r\n"));
    EXPECT_TRUE(document->isModified());
}

TEST_F(SaveBehind, AFormatThatIsNeverWrittenRefusesAtOnce) {
    for (const QString& name :
         {QStringLiteral("poi_ShortLastBlock.wps"), QStringLiteral("poi_MSWriteOld.wri"),
          QStringLiteral("poi_Word6.doc")}) {
        SCOPED_TRACE(name.toStdString());
        const QString copy = copyFixture(dir, name);
        const QByteArray bytes = readBytes(copy);
        const auto document = word.open(copy);
        const qsizetype at =
            document->story().text.indexOf(QRegularExpression(QStringLiteral("\\w")));
        ASSERT_GE(at, 0);
        document->apply({StoryEdit{at, at + 1, std::nullopt, {0xFF0000, std::nullopt}}});
        EXPECT_THROW(document->save(), word::AutomationError);
        EXPECT_FALSE(writer->takeLatest()) << "nothing was handed to the writer";
        EXPECT_EQ(readBytes(copy), bytes);
        word.close(document);
    }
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
    // Whether `save`, run on another thread, was still waiting when the held write was let go
    // after a while; it has returned when this does.
    bool waitsForTheHeldWrite(const std::function<void()>& save) {
        std::atomic<bool> returned{false};
        std::jthread saving([&] {
            save();
            returned = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const bool waited = !returned;
        letGo();
        saving.join();
        return waited;
    }
    std::latch go{1};
    std::atomic<bool> released{false};
    std::atomic<bool> letGone{false};
};

TEST_F(HeldWrite, AnEditAfterTheSaveWaitsAndTheFileGetsWhatWasSaved) {
    const auto document = word.open(path);
    replaceFirst(*document, QStringLiteral("apple"), QStringLiteral("plum"));
    document->save();
    std::jthread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        letGo();
    });
    // The content is not made yet: the edit waits for it, and is no part of it.
    replaceFirst(*document, QStringLiteral("pear"), QStringLiteral("fig"));
    EXPECT_EQ(writer->takeLatest()->wait(), QString());
    EXPECT_EQ(readBytes(path), QByteArray("plum pear\r\n"));
    EXPECT_TRUE(document->isModified()) << "the later edit is not saved";
    EXPECT_TRUE(document->story().text.startsWith(QStringLiteral("plum fig")));
}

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

namespace {

// A writer with room for `budget` bytes, its first write held back.
template <qint64 budget> class BudgetOf : public HeldWrite {
protected:
    void SetUp() override {
        HeldWrite::SetUp();
        writer = std::make_shared<SaveWriter>(
            2,
            [this] {
                if (!released.exchange(true))
                    go.wait();
            },
            budget);
        word.setSaveWriter(writer);
    }
};

using TightBudget = BudgetOf<16>; // room for one small file at a time
using MarkupBudget = BudgetOf<256 * 1024>;

TEST_F(TightBudget, ASaveBeyondTheBudgetWaitsForTheWritesUnderWay) {
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    writeBytes(second, "apple pear\r\n");
    const auto first = word.open(path);
    replaceFirst(*first, QStringLiteral("apple"), QStringLiteral("plum"));
    first->save(); // held back, and the budget is full
    const auto other = word.open(second);
    replaceFirst(*other, QStringLiteral("apple"), QStringLiteral("fig"));
    EXPECT_TRUE(waitsForTheHeldWrite([&] { other->save(); }))
        << "the second save went past the budget";
    EXPECT_EQ(writer->takeLatest()->wait(), QString());
    EXPECT_EQ(readBytes(path), QByteArray("plum pear\r\n"));
    EXPECT_EQ(readBytes(second), QByteArray("fig pear\r\n"));
}

// A package is weighed by the markup its document holds parsed, not by its compressed file: a
// file of a few kilobytes that holds a megabyte of XML fills a budget of a few hundred.
TEST_F(MarkupBudget, ADocumentIsWeighedByItsParsedMarkup) {
    const QString large = dir.filePath(QStringLiteral("large.docx"));
    writeBytes(large, makeRepetitiveDocx(20000, QStringLiteral("apple pear again")));
    const QString small = dir.filePath(QStringLiteral("small.docx"));
    writeBytes(small, makeDocx(QStringLiteral("<w:p><w:r><w:t>apple pear</w:t></w:r></w:p>")));
    ASSERT_LT(QFileInfo(large).size() + QFileInfo(small).size(), 256 * 1024);
    const auto first = word.open(large);
    replaceFirst(*first, QStringLiteral("apple"), QStringLiteral("plum"));
    first->save(); // held back, its markup over the budget
    const auto other = word.open(small);
    replaceFirst(*other, QStringLiteral("apple"), QStringLiteral("fig"));
    EXPECT_TRUE(waitsForTheHeldWrite([&] { other->save(); }))
        << "the second save went past the budget";
    EXPECT_EQ(writer->takeLatest()->wait(), QString());
    EXPECT_FALSE(first->isModified());
    EXPECT_TRUE(word.open(small)->story().text.startsWith(QStringLiteral("fig pear")));
}

// Each save under way holds its document in memory until its content is made: a writer takes
// two per thread at once, however small the files.
TEST_F(HeldWrite, AThirdSaveForOneWriterWaitsForTheFirst) {
    QList<std::shared_ptr<OpenDocument>> documents;
    for (int i = 0; i < 3; ++i) {
        const QString file = dir.filePath(QStringLiteral("n%1.txt").arg(i));
        writeBytes(file, "apple pear\r\n");
        documents.append(word.open(file));
        replaceFirst(*documents.last(), QStringLiteral("apple"), QStringLiteral("plum"));
    }
    documents[0]->save(); // held back
    documents[1]->save();
    EXPECT_TRUE(waitsForTheHeldWrite([&] { documents[2]->save(); }))
        << "a third save went to the one writer";
    for (const auto& document : documents)
        EXPECT_FALSE(document->isModified()) << document->path().toStdString();
}

} // namespace
