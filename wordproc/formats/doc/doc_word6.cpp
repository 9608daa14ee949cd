#include "wordproc/formats/doc/doc_word6.h"

#include "wordproc/formats/doc/doc_bytes.h"
#include "wordproc/formats/doc/doc_pieces.h"
#include "wordproc/formats/doc/doc_text.h"
#include "wordproc/formats/shared/code_page.h"

namespace wordproc::doc {

namespace {

// Where the fields of the Word 6.0/95 FIB are in the WordDocument stream.
constexpr qint64 identAt = 0, nFibAt = 2, lidAt = 6, flagsAt = 10, chseAt = 20;
constexpr qint64 fcMinAt = 24, ccpTextAt = 0x34, fcClxAt = 0x160, lcbClxAt = 0x164;
constexpr qint64 fibLength = 0x168;

constexpr std::uint16_t word6Identifier = 0xA5DC, wordIdentifier = 0xA5EC;
constexpr std::uint16_t firstWord6Version = 101, lastWord6Version = 105;
constexpr std::uint16_t complexFlag = 0x0004, encryptedFlag = 0x0100;
constexpr std::uint16_t macintoshCharacterSet = 256;

FormatError damaged(const char* what) {
    return FormatError(QStringLiteral("The document is damaged: %1.").arg(QLatin1StringView(what)));
}

// The Windows code page of 8-bit text written by a Word of the install language `lid`.
int codePageOfLanguage(std::uint16_t lid) {
    switch (lid & 0x3FF) {
    case 0x05: // Czech
    case 0x0E: // Hungarian
    case 0x15: // Polish
    case 0x18: // Romanian
    case 0x1B: // Slovak
    case 0x1C: // Albanian
    case 0x24: // Slovenian
        return 1250;
    case 0x1A: // Croatian and Serbian: Serbian in Cyrillic script is 0x0C1A
        return lid == 0x0C1A ? 1251 : 1250;
    case 0x02: // Bulgarian
    case 0x19: // Russian
    case 0x22: // Ukrainian
    case 0x23: // Belarusian
    case 0x2F: // Macedonian
        return 1251;
    case 0x08: // Greek
        return 1253;
    case 0x1F: // Turkish
        return 1254;
    case 0x0D: // Hebrew
        return 1255;
    case 0x01: // Arabic
    case 0x20: // Urdu
    case 0x29: // Farsi
        return 1256;
    case 0x25: // Estonian
    case 0x26: // Latvian
    case 0x27: // Lithuanian
        return 1257;
    case 0x2A: // Vietnamese
        return 1258;
    case 0x1E: // Thai
        return 874;
    case 0x11: // Japanese
        return 932;
    case 0x12: // Korean
        return 949;
    case 0x04: // Chinese: simplified in the PRC and Singapore, traditional elsewhere
        return lid == 0x0804 || lid == 0x1004 ? 936 : 950;
    default:
        return 1252;
    }
}

// The bytes of the main story's characters: one piece from fcMin when the file was saved in
// full, else the pieces of the piece table, each 8-bit.
QByteArray mainStoryBytes(const QByteArray& stream, std::uint16_t flags, std::int32_t ccpText) {
    const std::uint32_t fcClx = u32At(stream, fcClxAt);
    const std::uint32_t lcbClx = u32At(stream, lcbClxAt);
    if (lcbClx == 0) {
        if (flags & complexFlag)
            throw damaged("its piece table is missing");
        const std::uint32_t fcMin = u32At(stream, fcMinAt);
        requireRange(stream, fcMin, ccpText, "text");
        return stream.mid(fcMin, ccpText);
    }
    const PieceTable table = readPieceTable(stream, fcClx, lcbClx);
    QByteArray bytes;
    for (const Piece& piece : table.pieces) {
        if (piece.cpStart >= ccpText)
            break;
        // The older format has no 16-bit pieces, so no piece offset carries the bit that
        // marks an 8-bit piece in Word 97's.
        if (piece.compressed)
            throw damaged("its piece table cannot be read");
        const qint64 count = std::min(piece.cpEnd, ccpText) - piece.cpStart;
        requireRange(stream, piece.fc, count, "text");
        bytes.append(stream.constData() + piece.fc, count);
    }
    if (bytes.size() < ccpText)
        throw damaged("its text is shorter than its header says");
    return bytes;
}

QString decode(const QByteArray& bytes, const CodePage& page) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const auto byte = std::uint8_t(bytes[at]);
        if (page.decodesAlone(byte)) {
            text.append(QChar(page.decodeByte(byte)));
            ++at;
            continue;
        }
        const int length = page.characterLength(bytes.constData() + at, bytes.size() - at);
        text.append(page.decode(bytes.constData() + at, length));
        at += length;
    }
    return text;
}

} // namespace

bool isWord6Stream(const QByteArray& stream) {
    if (stream.size() < 32)
        return false;
    const std::uint16_t ident = u16At(stream, identAt);
    const std::uint16_t nFib = u16At(stream, nFibAt);
    return (ident == word6Identifier || ident == wordIdentifier) && nFib >= firstWord6Version &&
           nFib <= lastWord6Version;
}

QList<FormattedLine> readWord6Paragraphs(const QByteArray& stream) {
    if (!isWord6Stream(stream))
        throw FormatError(QStringLiteral("The file is not a Word 6.0/95 document."));
    if (stream.size() < fibLength)
        throw FormatError(QStringLiteral("The document's header is too short to be read."));
    const std::uint16_t flags = u16At(stream, flagsAt);
    if (flags & encryptedFlag)
        throw FormatError(QStringLiteral("The document is encrypted (password-protected); "
                                         "it cannot be opened without being decrypted in Word."));
    const std::int32_t ccpText = std::int32_t(u32At(stream, ccpTextAt));
    if (ccpText < 0)
        throw damaged("a story has a negative length");
    if (ccpText > maxExpandedSize / 2)
        throw FormatError(QStringLiteral("The document's text is too large to be opened."));

    const int codePage = u16At(stream, chseAt) == macintoshCharacterSet
                             ? 10000
                             : codePageOfLanguage(u16At(stream, lidAt));
    // Marks and field characters are below 0x80 and decode alone in every code page, so the
    // main story reads as the Word 97-2003 one does from text without property pages.
    DocText text;
    text.text = decode(mainStoryBytes(stream, flags, ccpText), *CodePage::windows(codePage));
    text.ccpText = std::int32_t(text.text.size());
    text.pieces = {Piece{0, text.ccpText, 0, true, 0, 0}};
    text.characters = {CharacterRun{0, text.ccpText, {}}};
    const Story story = makeMainStory(text).story;

    QList<FormattedLine> paragraphs;
    for (const QString& paragraph : story.text.split(QChar(paragraphMark)))
        paragraphs.append(FormattedLine(paragraph));
    paragraphs.removeLast(); // after the last mark
    return paragraphs;
}

} // namespace wordproc::doc
