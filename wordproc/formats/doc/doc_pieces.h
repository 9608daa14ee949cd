// The piece table (the CLX in the table stream): which stretch of the WordDocument stream
// holds each stretch of the document's characters, 8-bit or UTF-16, and the property
// modifiers that Word's fast save attaches to whole pieces.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace wordproc::doc {

struct Piece {
    std::int32_t cpStart = 0;
    std::int32_t cpEnd = 0;
    std::uint32_t fc = 0; // byte offset in the WordDocument stream
    bool compressed = false;
    std::uint16_t flags = 0; // the descriptor's first two bytes, kept as they were
    std::uint16_t prm = 0;
    int charSize() const { return compressed ? 1 : 2; }
};

struct PieceTable {
    QByteArray propertyGroups;      // the CLX's leading Prc entries, byte for byte
    std::vector<QByteArray> groups; // the same, one grpprl each, for reading piece modifiers
    std::vector<Piece> pieces;
};

PieceTable readPieceTable(const QByteArray& table, std::uint32_t fcClx, std::uint32_t lcbClx);

// The characters of every piece in character-position order. 8-bit pieces are decoded with
// the fixed mapping Word uses for them (Windows-1252's printable characters).
QString readPieceText(const QByteArray& wordDocument, const std::vector<Piece>& pieces);

// The 8-bit form of `text` that readPieceText decodes back to it, or nothing when a
// character has none.
std::optional<QByteArray> encodeCompressed(QStringView text);

// A CLX of `propertyGroups` and pieces, written as the table stream stores it.
QByteArray writePieceTable(const QByteArray& propertyGroups, const std::vector<Piece>& pieces);

} // namespace wordproc::doc
