/*
 * Prints the report log line by line and reopens it, and shows the help and about texts.
 * printReport closes the log before reading its file, keeps a copy of the lines, and uses one
 * flag, printed, to choose between an emptied log and one that goes on.
 */
#include "app/commands/report_printing.h"

#include "platform/paths.h"
#include "platform/text_files.h"

#include <QCoreApplication>

namespace app {

namespace {

// Restores the lines of a print that failed after the log was emptied.
void restoreLines(session::ReportLog& log, const QStringList& lines) {
    log.open(log.path());
    for (const QString& line : lines)
        log.writeLine(line);
}

} // namespace

void printReport(session::ReportLog& log, platform::Printer& printer, platform::Pointer& pointer,
                 PrintOrder order) {
    pointer.hourglass();
    log.close();

    QStringList lines;
    bool printed = true;
    platform::TextReader reader;
    if (reader.open(log.path())) {
        while (auto line = reader.readLine()) {
            lines.append(*line);
            // printLine comes first in the condition, so after a failure the remaining lines are
            // still sent.
            printed = printer.printLine(*line) && printed;
        }
    }
    reader.close();

    auto reopen = [&] {
        if (printed)
            log.open(log.path());
        else
            log.openForAppend(); // the lines stay for the next print
    };
    if (order == PrintOrder::ReopenThenEndJob) {
        reopen();
        // When printed is true the log has just been emptied, so a failed endDoc has to write the
        // lines back; when it is false the file still holds them.
        if (!printer.endDoc() && printed)
            restoreLines(log, lines);
    } else {
        // The job is ended even when a line failed, and its result decides how reopen treats the
        // log.
        printed = printer.endDoc() && printed;
        reopen();
    }
    pointer.normal();
}

void showHelpFile(platform::HelpViewer& help, platform::Pointer& pointer) {
    pointer.hourglass();
    help.showTopics(platform::programFile(QStringLiteral("VERBEX.hlp")));
    pointer.normal();
}

void showAbout(platform::MessageBox& box) {
    box.show(QStringLiteral("Verbex %1\n\nRuns a list of search terms against many documents at "
                            "once: finds, highlights, clears and replaces them, and reports "
                            "what it found.")
                 .arg(QCoreApplication::applicationVersion()),
             QStringLiteral("Verbex"), platform::Icon::Information);
}

} // namespace app
