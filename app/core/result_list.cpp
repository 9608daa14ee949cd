/*
 * Hands one text to the caller's messageLine, to the result list and, on ToLog::Yes, to the log.
 */
#include "app/core/result_list.h"

#include "app/core/report_log.h"

namespace app {

void addLine(QString& messageLine, ResultList& list, ReportLog& log, const QString& text,
             ToLog toLog) {
    messageLine = text;
    list.append(messageLine);
    if (toLog == ToLog::Yes)
        log.writeLine(messageLine);
}

} // namespace app
