// Text of a VBA project in its code page: module names, the PROJECT stream and module
// source are 8-bit (or double-byte) text in the code page the dir stream declares.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace wordproc::vba {

QString decodeText(const QByteArray& bytes, int codePage);
// Nothing when a character has no encoding in the code page.
std::optional<QByteArray> encodeText(const QString& text, int codePage);

} // namespace wordproc::vba
