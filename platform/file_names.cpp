#include "platform/file_names.h"

namespace platform {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

bool isEscapeUnit(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

// Whether the unit at `i` is an escaped byte: an escape unit that is not the second half of
// a surrogate pair (U+10080, for one, ends in the unit 0xDC80).
bool isEscapeAt(QStringView name, qsizetype i) {
    return isEscapeUnit(name[i].unicode()) && (i == 0 || !name[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at the start of `bytes` and its code point, or 0
// when it is invalid: a stray continuation byte, a cut sequence, an overlong form, an encoded
// surrogate or a code point beyond U+10FFFF.
int validSequence(QByteArrayView bytes, char32_t& codePoint) {
    const uchar lead = uchar(bytes[0]);
    int length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0; // a continuation byte, C0/C1 (always overlong) or F5..FF (never valid)
    }
    if (bytes.size() < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(uchar(bytes[i])))
            return 0;
        codePoint = (codePoint << 6) | (uchar(bytes[i]) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

QString nameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar byte = uchar(bytes[i]);
        if (byte < 0x80) {
            name += QChar(byte);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const int length = validSequence(bytes.sliced(i), codePoint);
        if (length == 0) {
            name += QChar(char16_t(kEscapeBase + byte));
            ++i;
            continue;
        }
        if (codePoint >= 0x10000) {
            name += QChar(QChar::highSurrogate(codePoint));
            name += QChar(QChar::lowSurrogate(codePoint));
        } else {
            name += QChar(char16_t(codePoint));
        }
        i += length;
    }
    return name;
}

QByteArray nameToBytes(QStringView name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (isEscapeAt(name, i)) {
            bytes += char(unit - kEscapeBase);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
                   QChar::isLowSurrogate(name[i + 1].unicode())) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(bytes, kReplacement);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

bool hasEscapedBytes(QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscapeAt(name, i))
            return true;
    }
    return false;
}

QString displayName(QStringView name) {
    QString shown = name.toString();
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscapeAt(name, i))
            shown[i] = QChar(kReplacement);
    }
    return shown;
}

} // namespace platform
