// The report log "excprt": the lines the scans and compares report, kept for printing.
#pragma once

#include "platform/text_files.h"

#include <QString>
#include <QStringList>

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
    // Every line written from now on is also appended to `lines` (null: no longer), whether
    // or not the file is open; a caller that reports elsewhere reads them there.
    void captureInto(QStringList* lines) { capture_ = lines; }

private:
    QString path_;
    QStringList* capture_ = nullptr;
    platform::TextWriter file_;
};

} // namespace session
