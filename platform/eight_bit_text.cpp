/*
 * Decoding tries the locale's encoding strictly, or UTF-8 after a byte-order mark, and falls back
 * to a 256-entry table that has a character for every byte, so decoding itself has no failure
 * result. decodeFileText reports the path it took in a TextEncoding, and encodeFileText needs that
 * same record to reverse it. decodeLineText makes the same choice without reporting it. Encoding
 * can fail, since edited text may hold characters the chosen encoding lacks.
 */
#include "platform/eight_bit_text.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace platform {

namespace {

constexpr QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

// Windows-1252 as the system's converter reads each byte. A byte the converter has no
// character for, or none that it turns back into that byte, stands for the character with
// its own number, so that every byte survives the way there and back.
class Windows1252 {
public:
    // Fills both directions together. Byte 0x80 decodes to U+20AC and encodes back to 0x80, so
    // that pair is stored; bytes below 0x80 keep their own number, as do all the others when the
    // converter is unavailable.
    Windows1252() {
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        QStringEncoder encoder("windows-1252", QStringEncoder::Flag::Stateless);
        for (int byte = 0; byte < 256; ++byte) {
            char16_t character = char16_t(byte);
            if (byte >= 0x80 && decoder.isValid() && encoder.isValid()) {
                const char single = char(byte);
                const QString decoded = decoder.decode(QByteArrayView(&single, 1));
                if (!decoder.hasError() && decoded.size() == 1 &&
                    encoder.encode(decoded) == QByteArray(1, single))
                    character = decoded[0].unicode();
                // Clears the error flag, or one undefined byte would make the later ones look
                // undefined too.
                decoder.resetState();
                encoder.resetState();
            }
            characters_[byte] = character;
            bytes_.insert(character, char(byte));
        }
    }

    QString decode(QByteArrayView bytes) const {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (const char byte : bytes)
            *out++ = QChar(characters_[static_cast<unsigned char>(byte)]);
        return text;
    }

    std::optional<QByteArray> encode(const QString& text) const {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (const QChar c : text) {
            const auto found = bytes_.constFind(c.unicode());
            // One character without a byte fails the whole text; nothing is substituted.
            if (found == bytes_.constEnd())
                return std::nullopt;
            bytes.append(*found);
        }
        return bytes;
    }

private:
    std::array<char16_t, 256> characters_{};
    QHash<char16_t, char> bytes_;
};

// Built on the first call, then shared and only read.
const Windows1252& windows1252() {
    static const Windows1252 codec;
    return codec;
}

std::optional<QString> decodeInLocale(QByteArrayView bytes) {
    // Stateless: bytes that stop inside a character are an error, not a character to come.
    QStringDecoder decoder(QStringConverter::System, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
    // The conversion runs when the result becomes a QString, so hasError() means something only
    // after this line. ConvertInitialBom keeps a leading mark as U+FEFF instead of dropping it.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString decodeFileText(QByteArrayView bytes, TextEncoding* how) {
    TextEncoding encoding;
    if (bytes.startsWith(kUtf8ByteOrderMark)) {
        encoding.byteOrderMark = true;
        bytes = bytes.sliced(kUtf8ByteOrderMark.size());
    }
    QString text;
    if (encoding.byteOrderMark) {
        // The mark says UTF-8, whatever the locale; bytes that are not fall back as below.
        QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            // Both flags can be set: EF BB BF 63 61 66 E9 reads as "café", and encodeFileText then
            // writes the mark followed by single bytes.
            encoding.windows1252 = true;
            text = windows1252().decode(bytes);
        }
    } else if (std::optional<QString> inLocale = decodeInLocale(bytes)) {
        text = std::move(*inLocale);
    } else {
        encoding.windows1252 = true;
        text = windows1252().decode(bytes);
    }
    if (how)
        *how = encoding;
    return text;
}

QString decodeLineText(QByteArrayView bytes) {
    if (std::optional<QString> inLocale = decodeInLocale(bytes))
        return *inLocale;
    return windows1252().decode(bytes);
}

std::optional<QByteArray> encodeFileText(const QString& text, const TextEncoding& how) {
    QByteArray bytes;
    if (how.byteOrderMark)
        bytes = kUtf8ByteOrderMark.toByteArray();
    if (how.windows1252) {
        std::optional<QByteArray> encoded = windows1252().encode(text);
        if (!encoded)
            return std::nullopt;
        return bytes + *encoded;
    }
    // The encoder is not asked to write a mark, so the one already in `bytes` is not doubled.
    QStringEncoder encoder(how.byteOrderMark ? QStringConverter::Utf8 : QStringConverter::System);
    const QByteArray encoded = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes + encoded;
}

} // namespace platform
