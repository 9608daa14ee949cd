// How a document's report leaves verbex-scan: the report lines on standard output (or one
// JSON object per document), the report-log lines in the log file.
#pragma once

#include "batch/document_scan.h"

#include <QByteArray>

namespace batch {

// The List1 lines, each ended by a line feed, in the locale's encoding.
QByteArray reportLines(const DocumentReport& report);

// One line of JSON: {"path", "found": [{"term", "count"}], "saved", "failures": [...]}.
// "saved" is null when no save was asked for.
QByteArray reportJson(const DocumentReport& report);

} // namespace batch
