// Small helpers of the compare tests: files written into a temporary folder, a clock that
// stands still, and a sink that keeps the reported lines.
#pragma once

#include "compare/report_sink.h"
#include "platform/paths.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace compare::testing {

class TestFolder {
public:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
        return path;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

class FixedClock : public platform::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(1998, 5, 27), QTime(17, 42)); }
};

// The time stamp of FixedClock's moment in the test's locale.
inline QString fixedStamp() {
    return platform::timeStamp(FixedClock().now());
}

class RecordingSink : public ReportSink {
public:
    void report(const QString& text) override { reported.append(text); }
    void logOnly(const QString& text) override { logged.append(text); }
    QStringList reported;
    QStringList logged;
};

} // namespace compare::testing
