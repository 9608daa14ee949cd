// Save Matches and Print: the result list kept in "scan.txt" in the program's folder.
#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace selection {

QString scanFilePath();

// One line per entry, each ended by CR LF, in the locale's 8-bit encoding; no entries, no bytes.
QByteArray scanFileContent(const QStringList& entries);

// Rewrites the file whole (atomically: a failed write leaves the old file as it was) and tells
// the user "File saved to scan.txt", "Nothing to save", or that the file could not be written.
void saveMatches(const QStringList& entries, const QString& path, platform::Services& services);

// Sends each line of the file to the printer and ends the job; a file that cannot be opened
// prints nothing. Printer failures are ignored.
void printFile(const QString& path, platform::Printer& printer);

// The Print command: refuses with "File is empty" when the on-screen list is empty, otherwise
// prints the saved file and says "File sent to printer".
void printMatches(bool listIsEmpty, const QString& path, platform::Services& services);

} // namespace selection
