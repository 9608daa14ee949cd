// When a list that grows while a command runs may be painted again. A paint of the list
// costs far more than adding a line to it (the list lays out its lines and draws the visible
// ones), so painting after every line makes a long run spend nearly all its time painting.
// Paints are spaced so that they take at most a twentieth of the run's time, and at least a
// tenth of a second apart: the list still moves while the command runs, and what a line
// costs does not depend on how long the list is.
#pragma once

#include <QtGlobal>
#include <functional>

namespace ui {

class PaintPacing {
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;
    explicit PaintPacing(Clock clock = {});

    // True when no paint has been made yet or the pause after the last one is over.
    bool due() const;
    // Runs the paint and sets the pause after it from what it cost.
    void paint(const std::function<void()>& paint);

private:
    Clock clock_;
    bool painted_ = false;
    qint64 nextPaintAt_ = 0;
};

} // namespace ui
