// Open and Save of the search-term file "search", as the editor's File menu runs them.
#pragma once

#include "platform/eight_bit_text.h"
#include "platform/services.h"

#include <QString>
#include <optional>

namespace editor {

// The search-term file in the program's folder.
QString searchFilePath();

// Reads the whole file, line ends included, nothing added or removed. When it cannot be
// opened the user is told and nothing is returned, so the editor keeps its text. `how` gets
// the way the bytes were read (8-bit text, a byte-order mark), for the save.
std::optional<QString> openSearchFile(const QString& path, platform::MessageBox& messages,
                                      platform::Pointer& pointer,
                                      platform::TextEncoding* how = nullptr);

// Writes the text followed by one CR LF, encoded as `how` says, so that what was opened is
// written back as it was. The old file is replaced only once the new one is complete; on
// failure (also a character that 8-bit text cannot hold) it stays as it was and the user is
// told. Returns true when saved.
bool saveSearchFile(const QString& path, const QString& text, platform::MessageBox& messages,
                    platform::Pointer& pointer, const platform::TextEncoding& how = {});

} // namespace editor
