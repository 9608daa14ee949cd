/*
 * Turns one document's report into bytes for standard output, as plain lines or as one compact
 * JSON object. Neither function writes anything itself; the caller does.
 */
#include "batch/report_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>

namespace batch {

// A report with no list lines gives an empty array, without even a line feed.
QByteArray reportLines(const DocumentReport& report) {
    QStringEncoder encoder(QStringConverter::System);
    QByteArray out;
    for (const QString& line : report.listLines) {
        out += encoder.encode(line);
        out += '\n';
    }
    return out;
}

QByteArray reportJson(const DocumentReport& report) {
    QJsonArray found;
    for (const FoundTerm& f : report.found)
        found.append(
            QJsonObject{{QStringLiteral("term"), f.term}, {QStringLiteral("count"), f.count}});
    QJsonObject object{{QStringLiteral("path"), report.path},
                       {QStringLiteral("found"), found},
                       {QStringLiteral("failures"), QJsonArray::fromStringList(report.failures)}};
    // When a save was asked for, any state that failed() counts as a failure makes this false.
    object.insert(QStringLiteral("saved"),
                  report.saveAsked ? QJsonValue(!report.failed()) : QJsonValue(QJsonValue::Null));
    // Compact form has no line breaks of its own, so one line is one document.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace batch
