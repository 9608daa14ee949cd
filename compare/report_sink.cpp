/*
 * Sends report lines to both list and log, and log-only lines straight to the log.
 */
#include "compare/report_sink.h"

#include "session/report_log.h"

namespace compare {

void ListAndLog::report(const QString& text) {
    session::addLine(messageLine_, list_, log_, text);
}

void ListAndLog::logOnly(const QString& text) {
    log_.writeLine(text);
}

} // namespace compare
