#include "wordproc/formats/doc/doc_pieces.h"

#include "wordproc/formats/doc/doc_bytes.h"
#include "wordproc/formats/format_backend.h"

namespace wordproc::doc {

namespace {

constexpr std::uint8_t prcMarker = 0x01;
constexpr std::uint8_t pcdtMarker = 0x02;
constexpr qint64 pieceDescriptorSize = 8;
constexpr std::uint32_t compressedBit = 0x40000000;

FormatError damagedPieceTable() {
    return FormatError(QStringLiteral("The document is damaged: its piece table cannot be read."));
}

std::vector<Piece> readPieces(const QByteArray& table, qint64 at, qint64 length) {
    if (length < 4 || (length - 4) % (4 + pieceDescriptorSize) != 0)
        throw damagedPieceTable();
    const qint64 count = (length - 4) / (4 + pieceDescriptorSize);
    std::vector<Piece> pieces;
    pieces.reserve(count);
    const qint64 descriptors = at + 4 * (count + 1);
    for (qint64 i = 0; i < count; ++i) {
        Piece piece;
        piece.cpStart = std::int32_t(u32At(table, at + 4 * i));
        piece.cpEnd = std::int32_t(u32At(table, at + 4 * (i + 1)));
        const qint64 descriptor = descriptors + pieceDescriptorSize * i;
        piece.flags = u16At(table, descriptor);
        const std::uint32_t fc = u32At(table, descriptor + 2);
        piece.compressed = fc & compressedBit;
        piece.fc = piece.compressed ? (fc & 0x3FFFFFFF) / 2 : fc & 0x3FFFFFFF;
        piece.prm = u16At(table, descriptor + 6);
        const std::int32_t expectedStart = pieces.empty() ? 0 : pieces.back().cpEnd;
        if (piece.cpStart != expectedStart || piece.cpEnd < piece.cpStart)
            throw damagedPieceTable();
        pieces.push_back(piece);
    }
    return pieces;
}

// Word's mapping of 8-bit piece bytes 0x80-0x9F; bytes outside it stand for themselves.
char16_t decodeCompressed(std::uint8_t byte) {
    static constexpr char16_t high[32] = {
        0x0080, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

// The byte that decodes to `c`, or -1.
int compressedByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int byte = 0x80; byte < 0xA0; ++byte)
        if (decodeCompressed(std::uint8_t(byte)) == c)
            return byte;
    return -1;
}

} // namespace

PieceTable readPieceTable(const QByteArray& table, std::uint32_t fcClx, std::uint32_t lcbClx) {
    requireRange(table, fcClx, lcbClx, "piece table");
    PieceTable result;
    qint64 at = fcClx;
    const qint64 end = qint64(fcClx) + lcbClx;
    while (at < end && byteAt(table, at) == prcMarker) {
        const std::int16_t size = std::int16_t(u16At(table, at + 1));
        if (size < 0 || at + 3 + size > end)
            throw damagedPieceTable();
        result.groups.push_back(table.mid(at + 3, size));
        at += 3 + size;
    }
    result.propertyGroups = table.mid(fcClx, at - fcClx);
    if (at >= end || byteAt(table, at) != pcdtMarker)
        throw damagedPieceTable();
    const qint64 length = u32At(table, at + 1);
    if (at + 5 + length > end)
        throw damagedPieceTable();
    result.pieces = readPieces(table, at + 5, length);
    if (result.pieces.empty())
        throw damagedPieceTable();
    return result;
}

QString readPieceText(const QByteArray& stream, const std::vector<Piece>& pieces) {
    const qint64 total = pieces.empty() ? 0 : pieces.back().cpEnd;
    if (total > maxExpandedSize / 2)
        throw FormatError(QStringLiteral("The document's text is too large to be opened."));
    QString text;
    text.reserve(total);
    for (const Piece& piece : pieces) {
        const qint64 count = piece.cpEnd - piece.cpStart;
        requireRange(stream, piece.fc, count * piece.charSize(), "text");
        const char* bytes = stream.constData() + piece.fc;
        if (piece.compressed) {
            for (qint64 i = 0; i < count; ++i)
                text.append(QChar(decodeCompressed(std::uint8_t(bytes[i]))));
        } else {
            for (qint64 i = 0; i < count; ++i)
                text.append(QChar(
                    char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8)));
        }
    }
    return text;
}

std::optional<QByteArray> encodeCompressed(QStringView text) {
    QByteArray bytes(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = compressedByte(text[i].unicode());
        if (byte < 0)
            return std::nullopt;
        bytes[i] = char(byte);
    }
    return bytes;
}

QByteArray writePieceTable(const QByteArray& propertyGroups, const std::vector<Piece>& pieces) {
    QByteArray plc;
    for (const Piece& piece : pieces)
        appendU32(plc, std::uint32_t(piece.cpStart));
    appendU32(plc, pieces.empty() ? 0 : std::uint32_t(pieces.back().cpEnd));
    for (const Piece& piece : pieces) {
        appendU16(plc, piece.flags);
        appendU32(plc, piece.compressed ? (piece.fc * 2) | compressedBit : piece.fc);
        appendU16(plc, piece.prm);
    }
    QByteArray clx = propertyGroups;
    clx.append(char(pcdtMarker));
    appendU32(clx, std::uint32_t(plc.size()));
    clx.append(plc);
    return clx;
}

} // namespace wordproc::doc
