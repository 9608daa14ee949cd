/*
 * Runs app::printReport and two help commands against fake desktop services. The fixture opens a
 * real log file in a temporary folder. The report tests write lines, print them, then compare the
 * fake printer's jobs with what is left on disk. Printing is tried in both orders of ending the
 * job and reopening the log, since failures and late writes can behave differently in each.
 */
#include "app/commands/report_printing.h"
#include "app/tests/test_folder.h"
#include "platform/fakes/fake_services.h"
#include "session/report_log.h"

#include <gtest/gtest.h>

using app::PrintOrder;
using platform::fakes::FakePointer;
using platform::fakes::FakePrinter;
using session::ReportLog;

namespace {

class ReportLogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log.open(folder.file("excprt"))); }
    QByteArray onDisk() const { return folder.read("excprt"); }

    // Declared before the log, so it is destroyed after it and the folder outlives the log that
    // writes there.
    app::testing::TestProgramFolder folder;
    session::ReportLog log;
    FakePrinter printer;
    FakePointer pointer;
};

TEST_F(ReportLogTest, PrintPrintsEveryLineThenEmptiesTheLog) {
    for (PrintOrder order : {PrintOrder::ReopenThenEndJob, PrintOrder::EndJobThenReopen}) {
        log.writeLine(QStringLiteral("first"));
        log.writeLine(QString());
        log.writeLine(QStringLiteral("last"));
        printer.jobs.clear();
        app::printReport(log, printer, pointer, order);
        ASSERT_EQ(printer.jobs.size(), 1);
        EXPECT_EQ(printer.jobs[0],
                  (QStringList{QStringLiteral("first"), QString(), QStringLiteral("last")}));
        // A file that cannot be read also gives an empty array here, so the write of "next" below
        // is what shows that the log works again.
        EXPECT_EQ(onDisk(), QByteArray());
        EXPECT_FALSE(pointer.busy);
        // Writing goes on into the emptied log.
        log.writeLine(QStringLiteral("next"));
        EXPECT_EQ(onDisk(), QByteArray("next\r\n"));
        // Prints "next" away, so the second order starts with an empty log; its job is dropped by
        // the clear at the top of the loop.
        app::printReport(log, printer, pointer, order);
    }
}

TEST_F(ReportLogTest, PrintRightAfterStartPrintsNothing) {
    app::printReport(log, printer, pointer, PrintOrder::ReopenThenEndJob);
    // An empty log must give no job at all, not one job without lines.
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(onDisk(), QByteArray());
}

TEST_F(ReportLogTest, TheTwoPrintCommandsEndTheJobBeforeOrAfterReopening) {
    log.writeLine(QStringLiteral("a line"));
    QByteArray atEndDoc;
    printer.onEndDoc = [&] {
        // Writing a marker shows whether the log is open again when the job ends.
        log.writeLine(QStringLiteral("marker"));
        atEndDoc = onDisk();
    };
    app::printReport(log, printer, pointer, PrintOrder::ReopenThenEndJob);
    EXPECT_EQ(atEndDoc, QByteArray("marker\r\n"));

    // The first print's marker is still in the log, so this one starts with two lines, "marker"
    // and "a line". Both are still on disk when the job ends, without a second marker.
    log.writeLine(QStringLiteral("a line"));
    app::printReport(log, printer, pointer, PrintOrder::EndJobThenReopen);
    // The log was still closed when the job ended: the marker went nowhere.
    EXPECT_EQ(atEndDoc, QByteArray("marker\r\na line\r\n"));
    EXPECT_EQ(onDisk(), QByteArray());
}

TEST_F(ReportLogTest, AFailedPrintKeepsTheLinesAndGoesOnAppending) {
    for (PrintOrder order : {PrintOrder::ReopenThenEndJob, PrintOrder::EndJobThenReopen}) {
        // Opening again must empty the file: the lines kept by the first pass would otherwise
        // stand before those expected in the second.
        ASSERT_TRUE(log.open(folder.file("excprt")));
        printer.available = false;
        log.writeLine(QStringLiteral("kept 1"));
        log.writeLine(QStringLiteral("kept 2"));
        app::printReport(log, printer, pointer, order);
        log.writeLine(QStringLiteral("after"));
        EXPECT_EQ(onDisk(), QByteArray("kept 1\r\nkept 2\r\nafter\r\n"));
        EXPECT_FALSE(pointer.busy);
    }
}

TEST_F(ReportLogTest, AJobThatFailsAtItsEndKeepsTheLines) {
    // The lines print, but handing the job to the printer fails.
    struct FailingAtEnd : FakePrinter {
        // The fake's own ending still runs and only the result is changed, so the failure comes
        // after the lines have gone to the printer.
        bool endDoc() override {
            FakePrinter::endDoc();
            return false;
        }
    } failing;
    for (PrintOrder order : {PrintOrder::ReopenThenEndJob, PrintOrder::EndJobThenReopen}) {
        ASSERT_TRUE(log.open(folder.file("excprt")));
        log.writeLine(QStringLiteral("kept"));
        app::printReport(log, failing, pointer, order);
        log.writeLine(QStringLiteral("after"));
        EXPECT_EQ(onDisk(), QByteArray("kept\r\nafter\r\n"));
    }
}

TEST_F(ReportLogTest, AClosedLogTakesLinesWithoutFailing) {
    session::ReportLog closed;
    closed.writeLine(QStringLiteral("nowhere"));
    EXPECT_FALSE(closed.isOpen());
    // A log that cannot be reopened after a print: later writers go on.
    log.writeLine(QStringLiteral("x"));
    // A folder under the log's name cannot be opened as a file, so the reopening after the print
    // has to fail.
    QFile::remove(folder.file("excprt"));
    ASSERT_TRUE(QDir().mkdir(folder.file("excprt")));
    app::printReport(log, printer, pointer, PrintOrder::ReopenThenEndJob);
    log.writeLine(QStringLiteral("lost quietly"));
    EXPECT_FALSE(log.isOpen());
}

TEST(HelpAndAbout, HelpOpensTheHelpFileOfTheProgramFolder) {
    app::testing::TestProgramFolder folder;
    platform::fakes::FakeHelpViewer help;
    FakePointer pointer;
    app::showHelpFile(help, pointer);
    EXPECT_EQ(help.opened, QStringList{folder.file("VERBEX.hlp")});
    // The whole list is compared, so a pointer left as an hourglass, or changed once too often,
    // fails the test.
    EXPECT_EQ(pointer.events, (QStringList{QStringLiteral("hourglass"), QStringLiteral("normal")}));

    platform::fakes::FakeMessageBox box;
    app::showAbout(box);
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("Verbex")));
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Verbex")); // as every box of the program
    EXPECT_EQ(box.shown[0].icon, platform::Icon::Information);
}

} // namespace
