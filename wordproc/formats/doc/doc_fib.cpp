#include "wordproc/formats/doc/doc_fib.h"

#include "wordproc/formats/doc/doc_bytes.h"

#include <algorithm>

namespace wordproc::doc {

namespace {

constexpr std::uint16_t wordIdentifier = 0xA5EC;
constexpr std::uint16_t word6Identifier = 0xA5DC;    // Word 6.0 and Word 95
constexpr std::uint16_t firstWord97Version = 0x00C0; // Word 97 writes 0x00C1
constexpr std::uint16_t encryptedFlag = 0x0100;
constexpr std::uint16_t obfuscatedFlag = 0x8000;
constexpr int fibRgLw97Count = 22;
constexpr int fcLcb97Count = 93;

void refuseUnreadable(const QByteArray& stream, std::uint16_t nFib, std::uint16_t flags) {
    if (stream.size() >= 32 && u16At(stream, 0) == word6Identifier)
        nFib = std::min<std::uint16_t>(nFib, u16At(stream, 2));
    else if (stream.size() < 32 || u16At(stream, 0) != wordIdentifier)
        throw FormatError(QStringLiteral("The file is a compound file but not a Word document."));
    if (nFib < firstWord97Version)
        throw FormatError(QStringLiteral("The file is a Word 6.0/95 document (format version %1); "
                                         "only Word 97-2003 documents can be opened.")
                              .arg(nFib));
    if (flags & obfuscatedFlag)
        throw FormatError(QStringLiteral("The document is encrypted (obfuscated with a password); "
                                         "it cannot be opened without being decrypted in Word."));
    if (flags & encryptedFlag)
        throw FormatError(QStringLiteral("The document is encrypted (password-protected); "
                                         "it cannot be opened without being decrypted in Word."));
}

} // namespace

std::uint32_t Fib::fc(const QByteArray& wordDocument, int index) const {
    return index < fcLcbCount ? u32At(wordDocument, pairOffset(index)) : 0;
}

std::uint32_t Fib::lcb(const QByteArray& wordDocument, int index) const {
    return index < fcLcbCount ? u32At(wordDocument, pairOffset(index) + 4) : 0;
}

qint64 Fib::storiesLength() const {
    const qint64 others = qint64(ccpFtn) + ccpHdd + ccpAtn + ccpEdn + ccpTxbx + ccpHdrTxbx;
    return qint64(ccpText) + others + (others > 0 ? 1 : 0);
}

Fib readFib(const QByteArray& stream) {
    Fib fib;
    fib.nFib = u16At(stream, 2);
    fib.flags = u16At(stream, 10);
    refuseUnreadable(stream, fib.nFib, fib.flags);

    const qint64 csw = u16At(stream, 32);
    const qint64 cslwAt = 34 + 2 * csw;
    const qint64 cslw = u16At(stream, cslwAt);
    fib.rgLwOffset = cslwAt + 2;
    if (cslw < fibRgLw97Count)
        throw FormatError(QStringLiteral("The document's header is too short to be read."));
    const qint64 cbRgFcLcbAt = fib.rgLwOffset + 4 * cslw;
    fib.fcLcbCount = u16At(stream, cbRgFcLcbAt);
    fib.rgFcLcbOffset = cbRgFcLcbAt + 2;
    if (fib.fcLcbCount < fcLcb97Count)
        throw FormatError(QStringLiteral("The document's header is too short to be read."));
    requireRange(stream, fib.rgFcLcbOffset, 8ll * fib.fcLcbCount, "header");

    const auto lengthAt = [&](int index) {
        const std::int32_t value = std::int32_t(u32At(stream, fib.rgLwOffset + 4 * index));
        if (value < 0)
            throw FormatError(QStringLiteral("The document is damaged: a story has a negative "
                                             "length."));
        return value;
    };
    fib.ccpText = lengthAt(3);
    fib.ccpFtn = lengthAt(4);
    fib.ccpHdd = lengthAt(5);
    fib.ccpAtn = lengthAt(7);
    fib.ccpEdn = lengthAt(8);
    fib.ccpTxbx = lengthAt(9);
    fib.ccpHdrTxbx = lengthAt(10);
    return fib;
}

} // namespace wordproc::doc
