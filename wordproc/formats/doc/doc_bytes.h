// Little-endian reading and writing inside the streams of a Word binary document. Every read
// is checked against the stream's length: a damaged offset becomes a FormatError, never a
// read beyond the buffer.
#pragma once

#include "wordproc/formats/format_backend.h"

#include <QByteArray>
#include <cstdint>

namespace wordproc::doc {

inline void requireRange(const QByteArray& bytes, qint64 offset, qint64 length, const char* what) {
    // Subtracting from the size avoids the overflow that offset + length could cause with a huge
    // damaged value, and the earlier tests keep the difference from going negative. With 10 bytes,
    // offset 8 and length 4 throw because only 2 remain; offset 10 with length 0 passes.
    if (offset < 0 || length < 0 || offset > bytes.size() || length > bytes.size() - offset)
        throw FormatError(QStringLiteral("The document is damaged: its %1 lies outside its stream.")
                              .arg(QLatin1StringView(what)));
}

inline std::uint8_t byteAt(const QByteArray& bytes, qint64 offset) {
    requireRange(bytes, offset, 1, "data");
    return std::uint8_t(bytes[offset]);
}

inline std::uint16_t u16At(const QByteArray& bytes, qint64 offset) {
    requireRange(bytes, offset, 2, "data");
    // Plain char may be signed, so each byte is made unsigned first; otherwise a byte of 0x80 or
    // more would spread its sign bits over the result. Bytes 34 12 give 0x1234.
    return std::uint16_t(std::uint8_t(bytes[offset]) | std::uint8_t(bytes[offset + 1]) << 8);
}

inline std::uint32_t u32At(const QByteArray& bytes, qint64 offset) {
    requireRange(bytes, offset, 4, "data");
    // The upper half is widened before the shift so that its top bit never lands in a signed int.
    return std::uint32_t(u16At(bytes, offset)) | std::uint32_t(u16At(bytes, offset + 2)) << 16;
}

// Overwrites bytes that must already exist; appendU16() is the one that grows the array.
inline void putU16(QByteArray& bytes, qint64 offset, std::uint16_t value) {
    requireRange(bytes, offset, 2, "data");
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

inline void putU32(QByteArray& bytes, qint64 offset, std::uint32_t value) {
    putU16(bytes, offset, std::uint16_t(value & 0xFFFF));
    putU16(bytes, offset + 2, std::uint16_t(value >> 16));
}

inline void appendU16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

inline void appendU32(QByteArray& bytes, std::uint32_t value) {
    appendU16(bytes, std::uint16_t(value & 0xFFFF));
    appendU16(bytes, std::uint16_t(value >> 16));
}

} // namespace wordproc::doc
