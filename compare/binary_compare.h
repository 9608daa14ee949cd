// Binary compare: are two files the same bytes? Reports "Match" or "No Match".
#pragma once

#include "compare/report_sink.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QString>

namespace compare {

enum class ByteCompare { Match, NoMatch, Failed };

// Compares by length first, then block by block, stopping at the first differing block,
// so files of any size are compared in constant memory. Failed when either file cannot
// be opened or read. Blocks of 256 KiB read from the page cache as fast as larger ones and
// stay in the processor's cache while they are compared.
ByteCompare compareFileBytes(const QString& path1, const QString& path2,
                             qint64 blockSize = 1 << 18);

// The "&Binary Compare" command: the begin line, the log-only "Comparing " line, the
// result and the end line; a message box when a path is missing or a file fails.
void binaryCompare(const QString& file1Path, const QString& file2Path, platform::MessageBox& box,
                   platform::Pointer& pointer, ReportSink& sink, const platform::Clock& clock);

} // namespace compare
