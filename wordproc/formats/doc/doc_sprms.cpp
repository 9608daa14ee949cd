/*
 * Walks the property modifiers packed end to end in a byte group, to read colour, bold and
 * deletion marks or to rebuild the group with new values. The two readers and the rewriter share
 * one walker, which steps by the operand size held in each code. No state outlives a call: the
 * readers fold what they meet in order, and the rewriter copies the byte ranges it keeps into a
 * new array.
 */
#include "wordproc/formats/doc/doc_sprms.h"

#include "wordproc/story/color_index.h"

#include <optional>

namespace wordproc::doc {

namespace {

struct Sprm {
    std::uint16_t code = 0;
    qsizetype start = 0;   // of the whole sprm
    qsizetype operand = 0; // of its operand
    qsizetype end = 0;
};

// The operand's length from the sprm's size code; variable-length operands start with a
// length byte.
std::optional<qsizetype> operandLength(std::uint16_t code, const QByteArray& bytes,
                                       qsizetype operand) {
    // The top three bits choose the size: 0x6870 >> 13 is 3, so four operand bytes follow; 0x0835
    // gives 0, so one.
    switch (code >> 13) {
    case 0:
    case 1:
        return 1;
    case 2:
    case 4:
    case 5:
        return 2;
    case 3:
        return 4;
    case 7:
        return 3;
    default:
        if (operand >= bytes.size())
            return std::nullopt;
        return 1 + qsizetype(std::uint8_t(bytes[operand]));
    }
}

// Visits a sprm only when its whole operand lies inside the group, so visitors may read the
// operand without a bounds check. A cut-off operand ends the walk, and a lone last byte is not
// visited.
template <typename Visit> void forEachSprm(const QByteArray& bytes, Visit visit) {
    qsizetype at = 0;
    while (at + 2 <= bytes.size()) {
        const std::uint16_t code =
            std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
        const std::optional<qsizetype> length = operandLength(code, bytes, at + 2);
        if (!length || at + 2 + *length > bytes.size())
            return;
        visit(Sprm{code, at, at + 2, at + 2 + *length});
        at += 2 + *length;
    }
}

std::optional<QRgb> colorFromRgbOperand(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return std::uint8_t(bytes[at + i]); };
    if (byte(3) == 0xFF) // fAuto: the automatic colour
        return std::nullopt;
    // qRgb sets the alpha byte to 0xFF; the mask removes it, leaving 0xRRGGBB.
    return qRgb(byte(0), byte(1), byte(2)) & 0xFFFFFF;
}

// The colour index naming exactly `color`, or 0 when none does.
std::uint8_t indexOfColor(QRgb color) {
    for (int index = 1; index <= 16; ++index)
        if (colorOfIndex(index) == (color & 0xFFFFFF))
            return std::uint8_t(index);
    return 0;
}

void appendSprm(QByteArray& bytes, std::uint16_t code, const QByteArray& operand) {
    // Low byte first, as forEachSprm reads it: 0x2A42 is stored as 42 2A.
    bytes.append(char(code & 0xFF));
    bytes.append(char(code >> 8));
    bytes.append(operand);
}

} // namespace

void applyCharacterSprms(const QByteArray& grpprl, CharFormat& format) {
    forEachSprm(grpprl, [&](const Sprm& s) {
        const std::uint8_t first = std::uint8_t(grpprl[s.operand]);
        if (s.code == sprm::cFBold) {
            // 0 off, 1 on, 0x80 as the style says, 0x81 the style's opposite; only direct
            // formatting is shown, so the style is taken as not bold.
            format.bold = first == 1 || first == 0x81;
        } else if (s.code == sprm::cIco) {
            format.color = colorOfIndex(first);
        } else if (s.code == sprm::cCv) {
            format.color = colorFromRgbOperand(grpprl, s.operand);
        }
    });
}

// The last deletion sprm decides, and only the operand 1 counts as deleted.
bool marksDeletion(const QByteArray& grpprl) {
    bool deleted = false;
    forEachSprm(grpprl, [&](const Sprm& s) {
        if (s.code == sprm::cFRMarkDel)
            deleted = std::uint8_t(grpprl[s.operand]) == 1;
    });
    return deleted;
}

QByteArray withFormatChange(const QByteArray& grpprl, const FormatChange& change) {
    QByteArray result;
    qsizetype parsedEnd = 0;
    forEachSprm(grpprl, [&](const Sprm& s) {
        // Stays 0 when nothing parses, so the whole group is then copied as the tail.
        parsedEnd = s.end;
        const bool replaced = (change.color && (s.code == sprm::cIco || s.code == sprm::cCv)) ||
                              (change.bold && s.code == sprm::cFBold);
        if (!replaced)
            result.append(grpprl.mid(s.start, s.end - s.start));
    });
    result.append(grpprl.mid(parsedEnd)); // an unparsable tail stays as it was
    if (change.color) {
        const QRgb color = *change.color & 0xFFFFFF;
        appendSprm(result, sprm::cIco, QByteArray(1, char(indexOfColor(color))));
        // The fourth byte must not be 0xFF, which reads back as automatic: 0x123456 becomes 12 34
        // 56 00.
        const char rgb[4] = {char(qRed(color)), char(qGreen(color)), char(qBlue(color)), 0};
        // Follows the index because the later sprm wins on reading, so a colour with no index,
        // written there as 0, keeps its exact value.
        appendSprm(result, sprm::cCv, QByteArray(rgb, 4));
    }
    if (change.bold)
        appendSprm(result, sprm::cFBold, QByteArray(1, char(*change.bold ? 1 : 0)));
    return result;
}

} // namespace wordproc::doc
