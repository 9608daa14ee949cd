// The bytes of a text file as text, and back. Bytes valid in the locale's encoding are read
// in it. Bytes that are not (an 8-bit file on a UTF-8 desktop: "café" written by an old
// program) are read as Windows-1252, one character per byte; the five bytes Windows-1252
// leaves undefined stand for the control characters of the same number. Written back in the
// way they were read, the characters give the same bytes again, and a UTF-8 byte-order mark
// that began the file begins it again.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// How a file's bytes were read, so that the text can be written the same way.
struct TextEncoding {
    bool windows1252 = false;   // not valid in the locale's encoding
    bool byteOrderMark = false; // began with a UTF-8 byte-order mark
};

// The bytes as text, and how they were read. A byte-order mark is not part of the text.
QString decodeFileText(QByteArrayView bytes, TextEncoding* how = nullptr);

// The bytes of one line (or any part of a file after its start): the locale's encoding when
// valid in it, else Windows-1252.
QString decodeLineText(QByteArrayView bytes);

// The text as the encoding says, byte-order mark included; nothing when a character has no
// byte in Windows-1252.
std::optional<QByteArray> encodeFileText(const QString& text, const TextEncoding& how);

} // namespace platform
