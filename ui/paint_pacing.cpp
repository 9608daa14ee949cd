/*
 * Times each paint and derives the earliest moment for the next one, so slow paints become rarer.
 */
#include "ui/paint_pacing.h"

#include <QElapsedTimer>
#include <algorithm>

namespace ui {

namespace {

constexpr qint64 kShortestPauseMs = 100;
constexpr qint64 kPauseToPaintCost = 20;

qint64 steadyMilliseconds() {
    // Started once, at the first call, and shared by every pacing without its own clock.
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

} // namespace

PaintPacing::PaintPacing(Clock clock) : clock_(clock ? std::move(clock) : steadyMilliseconds) {}

bool PaintPacing::due() const {
    return !painted_ || clock_() >= nextPaintAt_;
}

void PaintPacing::paint(const std::function<void()>& paint) {
    const qint64 started = clock_();
    paint();
    const qint64 ended = clock_();
    painted_ = true;
    // A 3 ms paint gives the minimum pause of 100 ms; a 10 ms paint gives 200.
    nextPaintAt_ = ended + std::max(kShortestPauseMs, kPauseToPaintCost * (ended - started));
}

} // namespace ui
