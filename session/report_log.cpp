#include "session/report_log.h"

namespace session {

bool ReportLog::open(const QString& path) {
    path_ = path;
    return file_.open(path, platform::TextWriter::Mode::Truncate);
}

bool ReportLog::openForAppend() {
    return file_.open(path_, platform::TextWriter::Mode::Append);
}

void ReportLog::writeLine(const QString& text) {
    if (capture_)
        capture_->append(text);
    if (!file_.isOpen())
        return;
    file_.writeLine(text);
    // Each line reaches the disk at once, so a report survives whatever happens next.
    file_.flush();
}

void ReportLog::close() {
    file_.close();
}

} // namespace session
