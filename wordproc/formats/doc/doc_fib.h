// The file information block at the start of a Word 97-2003 document's WordDocument stream:
// the version, the flags that decide whether the file can be read at all, the lengths of
// the document's stories and the table of (offset, length) pairs that locate every other
// structure in the table stream.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace wordproc::doc {

// Indices into the FIB's table of (offset, length) pairs, in the order the format fixes.
namespace fcLcb {
inline constexpr int plcffndRef = 2, plcfandRef = 4, plcfSed = 6, plcPad = 7, plcfPhe = 8;
inline constexpr int plcfBteChpx = 12, plcfBtePapx = 13, plcfSea = 14, plcfFldMom = 16;
inline constexpr int plcfBkf = 22, plcfBkl = 23, clx = 33, plcSpaMom = 40;
inline constexpr int plcfAtnBkf = 42, plcfAtnBkl = 43, plcfendRef = 46, plcfWkb = 54;
inline constexpr int plcfSpl = 55, plcfBteLvc = 86, plcfAsumy = 89, plcfGram = 90;
} // namespace fcLcb

struct Fib {
    std::uint16_t nFib = 0;
    std::uint16_t flags = 0;
    // Story lengths in characters: main text, footnotes, headers, comments, endnotes,
    // text boxes, header text boxes.
    std::int32_t ccpText = 0, ccpFtn = 0, ccpHdd = 0, ccpAtn = 0, ccpEdn = 0, ccpTxbx = 0,
                 ccpHdrTxbx = 0;
    qint64 rgLwOffset = 0;    // where FibRgLw97 starts in the stream
    qint64 rgFcLcbOffset = 0; // where the (offset, length) pairs start
    int fcLcbCount = 0;

    bool usesTable1() const { return flags & 0x0200; }
    QString tableStreamName() const {
        return usesTable1() ? QStringLiteral("1Table") : QStringLiteral("0Table");
    }
    // The pair at `index`, read from `wordDocument` (zero when the FIB is shorter).
    std::uint32_t fc(const QByteArray& wordDocument, int index) const;
    std::uint32_t lcb(const QByteArray& wordDocument, int index) const;
    qint64 pairOffset(int index) const { return rgFcLcbOffset + 8ll * index; }
    // Every story's characters together, plus the final mark Word adds when any story
    // besides the main text is present.
    qint64 storiesLength() const;
};

// Reads the FIB; refuses Word 6.0/95 documents, encrypted or obfuscated ones and anything
// that is not a Word binary document with a FormatError saying which it is.
Fib readFib(const QByteArray& wordDocument);

} // namespace wordproc::doc
