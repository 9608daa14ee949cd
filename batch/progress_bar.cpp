/*
 * Draws a one-line progress bar by rewriting the same terminal line. The constructor decides once
 * whether the bar is shown and starts the clock from which each update works out rate and time
 * left. The last count is kept so that a repeated one draws nothing, and finish erases the line.
 */
#include "batch/progress_bar.h"

#include <QString>
#include <unistd.h>

namespace batch {

namespace {

QString duration(qint64 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Requiring a positive total also keeps update from dividing by zero.
ProgressBar::ProgressBar(int total, std::FILE* stream)
    : total_(total), stream_(stream), shown_(isatty(fileno(stream)) == 1 && total > 0) {
    clock_.start();
}

void ProgressBar::update(int done) {
    if (!shown_ || done == last_)
        return;
    last_ = done;
    constexpr int width = 30;
    // Multiplied in 64 bits before dividing: 1 of 4 gives 30 / 4 = 7 marks.
    const int filled = int(qint64(done) * width / total_);
    const double seconds = std::max<qint64>(1, clock_.elapsed()) / 1000.0;
    const double rate = done / seconds;
    const QString left = rate > 0 ? duration(qint64((total_ - done) / rate)) : QStringLiteral("?");
    const QString line = QStringLiteral("\r[%1%2] %3 of %4  %5 documents/s  %6 left ")
                             .arg(QString(filled, u'#'), QString(width - filled, u' '))
                             .arg(done)
                             .arg(total_)
                             .arg(rate, 0, 'f', 1)
                             .arg(left);
    std::fputs(line.toLocal8Bit().constData(), stream_);
    std::fflush(stream_);
}

void ProgressBar::finish() {
    if (!shown_)
        return;
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
}

} // namespace batch
