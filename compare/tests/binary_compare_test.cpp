/*
 * Checks the binary compare at two levels: the byte comparison on real files in a test folder, and
 * the whole command with fake services and a fixed clock. The byte tests look only at the returned
 * result. The command tests run it once, then compare the list, the log file, the message boxes
 * and the pointer with what that path through the command should leave behind.
 */
#include "compare/binary_compare.h"

#include "compare/tests/test_files.h"
#include "platform/fakes/fake_services.h"
#include "platform/text_files.h"
#include "session/report_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace compare {
namespace {

using testing::FixedClock;
using testing::TestFolder;

// The stamp can be part of an expected line because the command gets its time from the fixture's
// fixed clock. The two spaces after "at" belong to the text.
const QString kBegun = QStringLiteral("Verbex Binary Compare Begun at  ") + testing::fixedStamp();
const QString kEnded = QStringLiteral("Verbex Binary Compare Ended at  ") + testing::fixedStamp();

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BytesCase {
    const char* name;
    QByteArray first;
    QByteArray second;
    ByteCompare expected;
};

class BinaryBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(BinaryBytes, ComparesWholeFilesAcrossBlocks) {
    const BytesCase& c = GetParam();
    TestFolder folder;
    const QString a = folder.write(QStringLiteral("a"), c.first);
    const QString b = folder.write(QStringLiteral("b"), c.second);
    // Blocks of 4 bytes make the block boundaries part of every case.
    EXPECT_EQ(compareFileBytes(a, b, 4), c.expected);
    // The default block is far larger than these files, so here each non-empty file fits in one
    // read. With blocks of 4, "abcdefghij" is read as 4, 4 and 2 bytes.
    EXPECT_EQ(compareFileBytes(a, b), c.expected);
}

// The empty pair matches without a read, and the two cases of unequal length are settled before
// one. The zero bytes need an explicit size, as a plain literal would end at the first of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryBytes,
    ::testing::Values(
        BytesCase{"two_empty_files", "", "", ByteCompare::Match},
        BytesCase{"empty_and_one_zero_byte", "", QByteArray(1, '\0'), ByteCompare::NoMatch},
        BytesCase{"trailing_bytes", "abcdefgh", QByteArray("abcdefgh\0\0", 10),
                  ByteCompare::NoMatch},
        BytesCase{"same_bytes_whole_blocks", "abcdefgh", "abcdefgh", ByteCompare::Match},
        BytesCase{"same_bytes_part_block", "abcdefghij", "abcdefghij", ByteCompare::Match},
        BytesCase{"differ_in_last_byte", "abcdefghij", "abcdefghiJ", ByteCompare::NoMatch},
        BytesCase{"differ_in_first_block", "Xbcdefghij", "abcdefghij", ByteCompare::NoMatch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryBytesFiles, FileWithItselfMatchesAndMissingFileFails) {
    TestFolder folder;
    const QString a = folder.write(QStringLiteral("a"), QByteArray(10000, 'x'));
    // Two readers on one path each keep their own position. 10,000 bytes in blocks of 64 make 156
    // full blocks and a last one of 16.
    EXPECT_EQ(compareFileBytes(a, a, 64), ByteCompare::Match);
    EXPECT_EQ(compareFileBytes(a, folder.path(QStringLiteral("gone"))), ByteCompare::Failed);
    EXPECT_EQ(compareFileBytes(folder.path(QStringLiteral("gone")), a), ByteCompare::Failed);
}

TEST(BinaryBytesFiles, OnlyRegularFilesAreCompared) {
    TestFolder folder;
    const QString a = folder.write(QStringLiteral("a"), "x");
    const QString fifo = folder.path(QStringLiteral("fifo"));
    // Stops the test if the pipe can't be made; otherwise the later checks would get Failed for a
    // missing file and prove nothing about pipes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A device without end and a pipe without writer would keep the compare going or waiting.
    EXPECT_EQ(compareFileBytes(QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero")),
              ByteCompare::Failed);
    EXPECT_EQ(compareFileBytes(fifo, a), ByteCompare::Failed);
    EXPECT_EQ(compareFileBytes(a, fifo), ByteCompare::Failed);
    EXPECT_EQ(compareFileBytes(folder.path(QString()), a), ByteCompare::Failed);
}

// Member order matters: the sink refers to the list and the log, so it comes after them, and the
// folder comes first so that it outlives the log file opened in it.
class BinaryCommand : public ::testing::Test {
protected:
    BinaryCommand() { log.open(folder.path(QStringLiteral("excprt"))); }

    void run(const QString& a, const QString& b) {
        binaryCompare(a, b, fakes.messageBox, fakes.pointer, sink, clock);
    }
    // Closes the log before reading it, so call it after the last run of a test. Splitting leaves
    // an empty piece after the final line end, which is dropped; the blank line that ends a
    // complete report is kept.
    QStringList logLines() {
        log.close();
        QStringList lines = platform::readWholeText(log.path())->split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last line end
        return lines;
    }

    TestFolder folder;
    platform::fakes::FakeServices fakes;
    FixedClock clock;
    session::ReportLog log;
    session::StringResultList list;
    ListAndLog sink{list, log};
};

TEST_F(BinaryCommand, MatchGoesToListAndLogAndComparingLineToLogOnly) {
    const QString a = folder.write(QStringLiteral("a"), "same");
    const QString b = folder.write(QStringLiteral("b"), "same");
    run(a, b);
    const QStringList listed{kBegun, QStringLiteral("Match"), kEnded, QString()};
    EXPECT_EQ(list.lines, listed);
    QStringList logged = listed;
    // The log differs from the list by this one line, which the command writes between the begin
    // line and the result.
    logged.insert(1, QStringLiteral("Comparing ") + a + QStringLiteral(" and ") + b);
    EXPECT_EQ(logLines(), logged);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(BinaryCommand, DifferentFilesReportNoMatch) {
    // Both files have three bytes, so the contents decide and not the length.
    run(folder.write(QStringLiteral("a"), "one"), folder.write(QStringLiteral("b"), "two"));
    ASSERT_EQ(list.lines.size(), 4);
    EXPECT_EQ(list.lines[1], QStringLiteral("No Match"));
}

TEST_F(BinaryCommand, NoFilesChosenLeavesTheBeginLineAlone) {
    run(QString(), QString());
    const QStringList begun{kBegun};
    EXPECT_EQ(list.lines, begun);
    // The paths are checked before the "Comparing" line is written, so here list and log are the
    // same.
    EXPECT_EQ(logLines(), begun);
    const platform::fakes::ShownMessage expected{QStringLiteral("Files have not be selected"),
                                                 QStringLiteral("Verbex"),
                                                 platform::Icon::Exclamation};
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0], expected);
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(BinaryCommand, UnreadableFileShowsTheErrorWithoutResultOrEndLine) {
    const QString a = folder.write(QStringLiteral("a"), "x");
    const QString gone = folder.path(QStringLiteral("gone"));
    run(a, gone);
    // The failure comes after the "Comparing" line, so the log has two lines and the list just the
    // begin line.
    EXPECT_EQ(list.lines.size(), 1);
    EXPECT_EQ(logLines(), (QStringList{kBegun, QStringLiteral("Comparing ") + a +
                                                   QStringLiteral(" and ") + gone}));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("Error on binary compare"));
    EXPECT_FALSE(fakes.pointer.busy);
}

} // namespace
} // namespace compare
