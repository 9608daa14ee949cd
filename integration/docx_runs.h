// The text runs of a saved WordprocessingML document's body with their colours, so that a
// test can see what a scan did to the file on disk.
#pragma once

#include <QList>
#include <QString>

namespace scan::testing {

struct Run {
    QString text;
    QString color; // w:color's value, e.g. "FF0000"; empty when the run sets none
};

// Empty when the file is no readable package.
QList<Run> documentRuns(const QString& path);

// Colours of the runs whose text contains `term` (letter case ignored).
QStringList colorsOfRunsWith(const QList<Run>& runs, const QString& term);

} // namespace scan::testing
