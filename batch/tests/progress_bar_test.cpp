// The progress bar of a run: drawn on a terminal, in place, with documents done of the total,
// the rate and the time left; nothing at all when standard error is a file or a pipe.
#include "batch/progress_bar.h"

#include <QByteArray>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

// What the terminal's other side receives until it has `last` (or, with no `last`, within a
// short wait). The kernel hands a terminal's output over a moment after it was written.
QByteArray received(int fd, const QByteArray& last = {}) {
    QByteArray got;
    char buffer[4096];
    const int waitMs = last.isEmpty() ? 100 : 5000;
    pollfd in{fd, POLLIN, 0};
    while ((last.isEmpty() || !got.endsWith(last)) && poll(&in, 1, waitMs) > 0) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

class ProgressBarOnATerminal : public ::testing::Test {
protected:
    void SetUp() override {
        int follower = -1;
        if (openpty(&leader_, &follower, nullptr, nullptr, nullptr) != 0)
            GTEST_SKIP() << "no pseudo-terminal can be opened here";
        fcntl(leader_, F_SETFL, fcntl(leader_, F_GETFL) | O_NONBLOCK);
        stream_ = fdopen(follower, "w");
        ASSERT_NE(stream_, nullptr);
    }
    void TearDown() override {
        if (stream_)
            std::fclose(stream_);
        if (leader_ >= 0)
            close(leader_);
    }
    int leader_ = -1;
    std::FILE* stream_ = nullptr;
};

TEST_F(ProgressBarOnATerminal, TheBarShowsDoneOfTotalRateAndTimeLeftAndIsClearedAtTheEnd) {
    batch::ProgressBar bar(4, stream_);
    QThread::msleep(20);
    bar.update(1);
    const QByteArray first = received(leader_, " left ");
    EXPECT_TRUE(first.startsWith('\r')) << first.constData(); // redrawn in place
    EXPECT_TRUE(first.contains(" 1 of 4 ")) << first.constData();
    EXPECT_TRUE(first.contains(" documents/s ")) << first.constData();
    EXPECT_TRUE(first.contains(" left")) << first.constData();
    // A quarter of a 30-wide bar is filled.
    EXPECT_TRUE(first.contains("[#######" + QByteArray(23, ' ') + ']')) << first.constData();

    bar.update(1); // nothing new: not drawn again
    EXPECT_TRUE(received(leader_).isEmpty());

    bar.update(4);
    const QByteArray last = received(leader_, " left ");
    EXPECT_TRUE(last.contains(" 4 of 4 ")) << last.constData();
    EXPECT_TRUE(last.contains("[" + QByteArray(30, '#') + ']')) << last.constData();
    EXPECT_TRUE(last.contains(" 0:00 left")) << last.constData();

    bar.finish();
    EXPECT_EQ(received(leader_, "\033[K"), QByteArray("\r\033[K")); // the line is left clean
}

TEST(ProgressBar, NothingIsWrittenWhereStandardErrorIsNoTerminal) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    batch::ProgressBar bar(3, file);
    bar.update(1);
    bar.update(3);
    bar.finish();
    std::fflush(file);
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

} // namespace
