// Times the file finder's folder walk on one tree: finder_walk DIR PATTERN [RUNS].
// Prints the number of matching files and the best wall time in seconds of RUNS walks,
// each collecting paths, lengths, count and total exactly as a search does.
#include "select/finder/folder_walk.h"
#include "select/finder/found_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <limits>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: finder_walk DIR PATTERN [RUNS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString pattern = QString::fromLocal8Bit(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    double best = std::numeric_limits<double>::max();
    qsizetype matches = 0;
    for (int run = 0; run < runs; ++run) {
        // No room limit: the benchmark measures the walk, not the list's capacity.
        selection::FoundFiles found(0, {}, std::numeric_limits<int>::max());
        QElapsedTimer timer;
        timer.start();
        selection::walkFolder(folder, pattern, found);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        matches = found.paths().size();
    }
    std::printf("%lld %.6f\n", static_cast<long long>(matches), best);
    return 0;
}
