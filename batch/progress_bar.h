// The progress of a run on standard error, when that is a terminal: documents done of the
// total, the rate and the time left, redrawn in place.
#pragma once

#include <QElapsedTimer>
#include <cstdio>

namespace batch {

class ProgressBar {
public:
    ProgressBar(int total, std::FILE* stream);
    void update(int done);
    // Clears the bar's line so what follows starts clean.
    void finish();

private:
    int total_;
    std::FILE* stream_;
    bool shown_;
    int last_ = -1;
    QElapsedTimer clock_;
};

} // namespace batch
