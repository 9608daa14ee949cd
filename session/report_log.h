// The report log "excprt": the lines the scans and compares report, kept for printing.
#pragma once

#include "platform/text_files.h"

#include <QString>

namespace session {

class ReportLog {
public:
    // Creates or empties the file and keeps it open for writing.
    bool open(const QString& path);
    // Reopens the file for appending, keeping what it holds.
    bool openForAppend();
    bool isOpen() const { return file_.isOpen(); }
    // Writes the line and CR LF; a log that is not open takes nothing, silently.
    void writeLine(const QString& text);
    void close();
    const QString& path() const { return path_; }

private:
    QString path_;
    platform::TextWriter file_;
};

} // namespace session
