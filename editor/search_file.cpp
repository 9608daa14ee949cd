/*
 * Reads and writes the search-term file, showing the hourglass during the file work. Both
 * functions set the pointer back to normal before a message box appears. Opening speaks up only on
 * failure, while saving reports success as well.
 */
#include "editor/search_file.h"

#include "platform/paths.h"
#include "platform/text_files.h"

namespace editor {
namespace {
const QString kTitle = QStringLiteral("Verbex");
}

QString searchFilePath() {
    return platform::programFile(QStringLiteral("search"));
}

std::optional<QString> openSearchFile(const QString& path, platform::MessageBox& messages,
                                      platform::Pointer& pointer, platform::TextEncoding* how) {
    pointer.hourglass();
    std::optional<QString> text = platform::readWholeText(path, how);
    pointer.normal();
    if (!text)
        messages.show(QStringLiteral("Can't open variable file. "), kTitle,
                      platform::Icon::Exclamation);
    return text;
}

bool saveSearchFile(const QString& path, const QString& text, platform::MessageBox& messages,
                    platform::Pointer& pointer, const platform::TextEncoding& how) {
    pointer.hourglass();
    const std::optional<QByteArray> bytes =
        platform::encodeFileText(text + QStringLiteral("\r\n"), how);
    // `bytes` is empty when the text cannot be encoded as `how` says. The && then skips the write,
    // so the old file is not touched, and a failed encoding and a failed write share one message.
    const bool saved = bytes && platform::writeFileAtomically(path, *bytes);
    pointer.normal();
    if (!saved) {
        messages.show(QStringLiteral("Error in saving search file"), kTitle,
                      platform::Icon::Exclamation);
        return false;
    }
    messages.show(QStringLiteral("Search File Saved"), kTitle, platform::Icon::Information);
    return true;
}

} // namespace editor
