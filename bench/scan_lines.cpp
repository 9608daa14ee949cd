// scan_lines FOLDER highlight|replace [WORKERS]: Scan Documents as the main window runs it
// (through the built-in word processor, saves written behind, WORKERS read-ahead workers, 4 by
// default) over every file of FOLDER in name order, with the bench's hundred terms, Highlight
// Matches Red or Search/ Replace, and Save; prints the result list's lines. same-results.sh
// builds it, from this source, in both trees it compares.
#include "bench/scan_run.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 ||
        (args[2] != QStringLiteral("highlight") && args[2] != QStringLiteral("replace"))) {
        std::fprintf(stderr, "usage: scan_lines FOLDER highlight|replace [WORKERS]\n");
        return 2;
    }
    const QDir folder(args[1]);
    QStringList paths;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        paths.append(folder.absoluteFilePath(name));
    const int workers = args.size() > 3 ? args[3].toInt() : 4;
    QTemporaryDir scratch; // the term file and the report log
    const bench::ScanRun run =
        bench::runScan(scratch, paths,
                       args[2] == QStringLiteral("replace") ? bench::ScanWork::ReplaceAndSave
                                                            : bench::ScanWork::HighlightAndSave,
                       workers);
    for (const QString& line : run.listLines)
        std::printf("%s\n", line.toLocal8Bit().constData());
    if (!run.failure.isEmpty()) {
        std::fprintf(stderr, "scan_lines: %s\n", qPrintable(run.failure));
        return 1;
    }
    return 0;
}
