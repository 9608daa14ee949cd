/*
 * Hands one report line to the caller's variable, the window's list and, unless ToLog::No is
 * given, the log file.
 */
#include "session/result_list.h"

#include "session/report_log.h"

namespace session {

void addLine(QString& messageLine, ResultList& list, ReportLog& log, const QString& text,
             ToLog toLog) {
    messageLine = text;
    list.append(messageLine);
    if (toLog == ToLog::Yes)
        log.writeLine(messageLine);
}

} // namespace session
