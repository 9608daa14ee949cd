/*
 * Turns the state of the extension boxes into a pattern, then a folder and pattern into full
 * paths, joined by the same pickerPath that serves a double-clicked file.
 */
#include "select/multifile/copy_all.h"

#include "platform/file_system.h"
#include "platform/paths.h"

namespace selection {

QString copyAllPattern(const std::function<bool(int box)>& isChecked) {
    // Table order decides: with docCheck and txtCheck both checked, index 0 answers first and
    // gives "*.txt".
    for (int i = 0; i < int(kExtensionBoxes.size()); ++i) {
        if (isChecked(i))
            return QString::fromLatin1(kExtensionBoxes[i].pattern);
    }
    return QStringLiteral("*.doc");
}

QString pickerPath(const QString& folder, const QString& name) {
    return platform::joinPath(folder, name);
}

QStringList copyAllPaths(const QString& folder, const QString& pattern) {
    QStringList paths;
    for (const QString& name : platform::listFiles(folder, pattern))
        paths.append(pickerPath(folder, name));
    return paths;
}

} // namespace selection
