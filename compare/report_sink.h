// Where the compares send their report lines: the compare window's list and the report log.
#pragma once

#include "session/result_list.h"

#include <QString>

namespace app {
class ReportLog;
}

namespace compare {

class ReportSink {
public:
    virtual ~ReportSink() = default;
    // A report line: appended to the result list, then written to the report log.
    virtual void report(const QString& text) = 0;
    // A line for the report log alone.
    virtual void logOnly(const QString& text) = 0;
};

// The compare window's way of reporting: list first, log second.
class ListAndLog : public ReportSink {
public:
    ListAndLog(session::ResultList& list, session::ReportLog& log) : list_(list), log_(log) {}
    void report(const QString& text) override;
    void logOnly(const QString& text) override;

private:
    session::ResultList& list_;
    session::ReportLog& log_;
    QString messageLine_;
};

} // namespace compare
