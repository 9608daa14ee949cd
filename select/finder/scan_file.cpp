/*
 * Writes the result list to a text file and prints that file back line by line. Printing reads the
 * file, not the list, so the paper shows what was last saved even if the list has changed since.
 * Messages, pointer and printer are reached through the services passed in.
 */
#include "select/finder/scan_file.h"

#include "platform/paths.h"
#include "platform/text_files.h"

namespace selection {

namespace {
const QString kTitle = QStringLiteral("Trovex");
}

QString scanFilePath() {
    return platform::programFile(QStringLiteral("scan.txt"));
}

QByteArray scanFileContent(const QStringList& entries) {
    QString text;
    for (const QString& entry : entries)
        text += entry + QStringLiteral("\r\n");
    return platform::encodeText(text);
}

void saveMatches(const QStringList& entries, const QString& path, platform::Services& services) {
    services.pointer.hourglass();
    // An empty list is written too, leaving an empty file; only the message differs.
    const bool written = platform::writeFileAtomically(path, scanFileContent(entries));
    // The pointer is restored before any message is shown, whether or not the write succeeded.
    services.pointer.normal();
    if (!written)
        services.messageBox.show(QStringLiteral("Could not write scan.txt"), kTitle,
                                 platform::Icon::Exclamation);
    else if (entries.isEmpty())
        services.messageBox.show(QStringLiteral("Nothing to save"), kTitle,
                                 platform::Icon::Information);
    else
        services.messageBox.show(QStringLiteral("File saved to scan.txt"), kTitle,
                                 platform::Icon::Information);
}

void printFile(const QString& path, platform::Printer& printer) {
    platform::TextReader reader(path);
    // An empty line still counts as a line and is printed; only a missing value ends the loop.
    while (const std::optional<QString> line = reader.readLine())
        printer.printLine(*line);
    reader.close();
    printer.endDoc();
}

void printMatches(bool listIsEmpty, const QString& path, platform::Services& services) {
    services.pointer.hourglass();
    if (listIsEmpty) {
        services.messageBox.show(QStringLiteral("File is empty"), kTitle,
                                 platform::Icon::Information);
    } else {
        printFile(path, services.printer);
        services.messageBox.show(QStringLiteral("File sent to printer"), kTitle,
                                 platform::Icon::Information);
    }
    services.pointer.normal();
}

} // namespace selection
