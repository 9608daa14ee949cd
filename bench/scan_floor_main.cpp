// scan_floor [--safe] FILE...: rewrites each .docx in place as the floor does (see
// scan_floor.h), with --safe as Verbex saves (flushed temporary renamed over the file), and
// prints the time per document. It tunes the C library as Verbex's programs do.
#include "bench/scan_floor.h"
#include "platform/process_tuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    platform::tuneForManyDocuments();
    QCoreApplication app(argc, argv);
    QStringList paths = app.arguments().mid(1);
    const bool safe = !paths.isEmpty() && paths.first() == QStringLiteral("--safe");
    if (safe)
        paths.removeFirst();
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: scan_floor [--safe] FILE...\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const int failed =
        bench::floorRewrite(paths, safe ? bench::FloorWrite::Safe : bench::FloorWrite::Plain);
    std::printf("floor: %.2f ms per document (%lld documents, %d failed)\n",
                double(timer.nsecsElapsed()) / 1e6 / double(paths.size()),
                static_cast<long long>(paths.size()), failed);
    return failed == 0 ? 0 : 1;
}
