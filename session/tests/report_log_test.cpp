/*
 * Checks that addLine keeps the message line, the list and the log file in step, using a real file
 * in a temporary folder that each test creates afresh.
 */
#include "session/report_log.h"
#include "session/result_list.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportLineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log.open(dir.filePath(QStringLiteral("excprt")))); }
    // Reads through a second handle while the log is still open, which works because writeLine
    // flushes every line.
    QByteArray onDisk() const {
        QFile file(dir.filePath(QStringLiteral("excprt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the log, so the folder is removed only after the log is destroyed.
    QTemporaryDir dir;
    session::ReportLog log;
};

TEST_F(ReportLineTest, LinesEndInCrLfInTheOrderWritten) {
    session::StringResultList list;
    QString messageLine;
    session::addLine(messageLine, list, log,
                     QStringLiteral("Verbex Processing Begun at  5/27/1998 5:42 p"));
    session::addLine(messageLine, list, log, QString());
    session::addLine(messageLine, list, log, QStringLiteral("Please pick a file to process"),
                     session::ToLog::No);
    session::addLine(messageLine, list, log, QStringLiteral(" "));
    EXPECT_EQ(messageLine, QStringLiteral(" "));
    EXPECT_EQ(
        list.lines,
        (QStringList{QStringLiteral("Verbex Processing Begun at  5/27/1998 5:42 p"), QString(),
                     QStringLiteral("Please pick a file to process"), QStringLiteral(" ")}));
    // The prompt is absent, the empty line is a bare CR LF, and the single space is kept.
    EXPECT_EQ(onDisk(), QByteArray("Verbex Processing Begun at  5/27/1998 5:42 p\r\n\r\n \r\n"));
}

} // namespace
