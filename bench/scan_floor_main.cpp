// scan_floor FILE...: rewrites each .docx in place as the floor does (see scan_floor.h) and
// prints the time per document.
#include "bench/scan_floor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: scan_floor FILE...\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const int failed = bench::floorRewrite(paths);
    std::printf("floor: %.2f ms per document (%lld documents, %d failed)\n",
                double(timer.nsecsElapsed()) / 1e6 / double(paths.size()),
                static_cast<long long>(paths.size()), failed);
    return failed == 0 ? 0 : 1;
}
