/*
 * Finds the character set for a code page number or a web label, and converts single characters to
 * bytes and back. Both lookups end in one cache keyed by converter name, so a page is built once
 * and then shared between threads. A caller measures a character with characterLength and passes
 * that many bytes to decode. Single-byte pages answer from a 256-entry table filled by the
 * constructor, while double-byte pages go through a converter under its lock. encode decodes its
 * own result again before returning it.
 */
#include "wordproc/formats/shared/code_page.h"

#include <QHash>

namespace wordproc {

namespace {

constexpr int doubleByteCodePages[] = {932, 936, 949, 950};

bool isDoubleByte(int number) {
    for (const int page : doubleByteCodePages)
        if (page == number)
            return true;
    return false;
}

// Gives the name the converter is looked up by: 1251 becomes "windows-1251" and 850 becomes
// "IBM850". An empty result marks an unknown number, which windows() replaces with Latin-1 and
// windowsNumberOfLabel() treats as no match.
QByteArray converterNameOf(int number) {
    if ((number >= 1250 && number <= 1258) || number == 874 || isDoubleByte(number))
        return "windows-" + QByteArray::number(number);
    switch (number) {
    case 10000:
        return "macintosh";
    case 437:
    case 737:
    case 775:
    case 850:
    case 852:
    case 855:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869:
        return "IBM" + QByteArray::number(number);
    default:
        return {};
    }
}

// Web pages' labels for the double-byte sets, as browsers read them.
int windowsNumberOfLabel(const QByteArray& label) {
    // Keys are in lower case, so the label must already be trimmed and lowered, as named() does.
    // Latin-1 and ASCII labels lead to 1252, which differs from Latin-1 in the bytes 0x80 to 0x9F.
    static const QHash<QByteArray, int> labels = {
        {"shift_jis", 932},   {"shift-jis", 932},  {"sjis", 932},        {"x-sjis", 932},
        {"windows-31j", 932}, {"cp932", 932},      {"windows-932", 932}, {"ms_kanji", 932},
        {"gbk", 936},         {"gb2312", 936},     {"x-gbk", 936},       {"cp936", 936},
        {"windows-936", 936}, {"gb18030", 936},    {"euc-cn", 936},      {"big5", 950},
        {"big5-hkscs", 950},  {"cp950", 950},      {"windows-950", 950}, {"x-x-big5", 950},
        {"euc-kr", 949},      {"cp949", 949},      {"windows-949", 949}, {"ks_c_5601-1987", 949},
        {"iso-8859-1", 1252}, {"iso8859-1", 1252}, {"latin1", 1252},     {"l1", 1252},
        {"us-ascii", 1252},   {"ascii", 1252},     {"cp1252", 1252},     {"x-cp1252", 1252},
        {"iso_8859-1", 1252}, {"cp819", 1252},     {"ibm819", 1252},
    };
    if (const auto it = labels.constFind(label); it != labels.constEnd())
        return *it;
    // Serves labels outside the table: "windows-1251" loses its eight-character prefix and 1251 is
    // accepted because converterNameOf knows it, while "windows-5" ends in 0.
    if (label.startsWith("windows-")) {
        bool ok = false;
        const int number = label.mid(8).toInt(&ok);
        if (ok && !converterNameOf(number).isEmpty())
            return number;
    }
    return 0;
}

} // namespace

CodePage::CodePage(QByteArray name, QByteArray converterName, Kind kind)
    : name_(std::move(name)), kind_(kind) {
    // UTF-8 needs neither converters nor table, since decode and encode use QString's own
    // functions for it.
    if (kind_ == Kind::Utf8) {
        supported_ = true;
        return;
    }
    decoder_ = QStringDecoder(converterName.constData(), QStringDecoder::Flag::Stateless);
    encoder_ = QStringEncoder(converterName.constData(), QStringEncoder::Flag::Stateless);
    supported_ = decoder_.isValid() && encoder_.isValid();
    // Each byte first stands for its own value, which is Latin-1 and remains so without a
    // converter. In a supported single-byte page the upper half is then replaced: 0x80 in
    // windows-1252 becomes U+20AC, and a byte that does not give exactly one UTF-16 unit becomes
    // U+FFFD.
    for (int byte = 0; byte < 256; ++byte) {
        singleBytes_[byte] = char16_t(byte);
        if (supported_ && byte >= 0x80 && kind_ == Kind::SingleByte) {
            const char single = char(byte);
            const QString decoded = decoder_.decode(QByteArrayView(&single, 1));
            if (decoded.size() == 1)
                singleBytes_[byte] = decoded[0].unicode();
            else
                singleBytes_[byte] = u'\uFFFD';
        }
    }
    if (kind_ == Kind::DoubleByte) {
        if (!supported_) {
            // Pairs cannot be read without a converter, so the page falls back to one byte per
            // character and the Latin-1 table filled above.
            kind_ = Kind::SingleByte;
            return;
        }
        // Lead bytes of the four Windows double-byte sets (Shift-JIS has two ranges).
        for (int byte = 0x81; byte <= 0xFE; ++byte)
            leads_[byte] = true;
        // These bytes are not lead bytes in Shift-JIS: 0xB1 is a half-width katakana by itself,
        // while 0x82 begins a pair.
        if (name_ == "windows-932")
            for (int byte = 0xA0; byte <= 0xDF; ++byte)
                leads_[byte] = false;
    }
}

std::shared_ptr<CodePage> CodePage::cached(const QByteArray& converterName, Kind kind) {
    // Documents are read on several threads at once (read-ahead, batch scans).
    static std::mutex lock;
    static QHash<QByteArray, std::shared_ptr<CodePage>> pages;
    const std::lock_guard guard(lock);
    // A new name gets an empty pointer here, and the page is built with the lock still held, so
    // two threads asking at once receive the same object. The table keeps its own reference, so
    // pages outlive their users. The kind is not part of the key; a name has to come with the same
    // kind each time.
    std::shared_ptr<CodePage>& page = pages[converterName];
    if (!page)
        page.reset(new CodePage(converterName, converterName, kind));
    return page;
}

std::shared_ptr<CodePage> CodePage::windows(int number) {
    if (number == 65001)
        return utf8();
    QByteArray converterName = converterNameOf(number);
    if (converterName.isEmpty())
        converterName = "ISO-8859-1";
    return cached(converterName, isDoubleByte(number) ? Kind::DoubleByte : Kind::SingleByte);
}

std::shared_ptr<CodePage> CodePage::named(const QByteArray& name) {
    const QByteArray label = name.trimmed().toLower();
    if (label == "utf-8" || label == "utf8" || label == "unicode-1-1-utf-8")
        return utf8();
    if (const int number = windowsNumberOfLabel(label))
        return windows(number);
    // Any other single-byte set the system knows (ISO-8859-x, KOI8-R, ...).
    QStringDecoder probe(label.constData(), QStringDecoder::Flag::Stateless);
    if (!probe.isValid())
        return nullptr;
    // Turns away multi-byte sets: there some upper byte takes the 'A' as its second byte, and the
    // two bytes no longer give two UTF-16 units.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const char pair[2] = {char(byte), 'A'};
        if (QString(probe.decode(QByteArrayView(pair, 2))).size() != 2)
            return nullptr;
    }
    return cached(label, Kind::SingleByte);
}

std::shared_ptr<CodePage> CodePage::utf8() {
    return cached("UTF-8", Kind::Utf8);
}

// Gives 0 only when nothing is available, so a loop advancing by the result also gets past damaged
// bytes.
int CodePage::characterLength(const char* bytes, qsizetype available) const {
    if (available <= 0)
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (kind_ == Kind::SingleByte || lead < 0x80)
        return 1;
    if (kind_ == Kind::DoubleByte)
        return leads_[lead] && available >= 2 ? 2 : 1;
    // Bytes that cannot start a UTF-8 sequence keep length 0 and count as one damaged byte. E2 82
    // AC gives 3, but E2 82 41 fails at its third byte and gives 1, so the 41 can still be read as
    // 'A'.
    int length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || available < length)
        return 1;
    for (int i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

QString CodePage::decode(const char* bytes, int length) const {
    // Table and ASCII lookups need no converter and therefore take no lock.
    if (length == 1 && (kind_ == Kind::SingleByte || static_cast<unsigned char>(bytes[0]) < 0x80))
        return QString(QChar(kind_ == Kind::SingleByte
                                 ? singleBytes_[static_cast<unsigned char>(bytes[0])]
                                 : char16_t(bytes[0])));
    if (kind_ == Kind::Utf8)
        return QString::fromUtf8(bytes, length);
    QString decoded;
    {
        const std::lock_guard guard(decoderLock_);
        decoded = decoder_.decode(QByteArrayView(bytes, length));
    }
    return decoded.isEmpty() ? QString(QChar(u'\uFFFD')) : decoded;
}

std::optional<QByteArray> CodePage::encode(QStringView character) const {
    if (kind_ == Kind::Utf8) {
        // Half of a surrogate pair has no UTF-8 form.
        if (character.size() == 1 && character[0].isSurrogate())
            return std::nullopt;
        return character.toUtf8();
    }
    if (!supported_) {
        // Mirrors the Latin-1 table used for reading: U+00E9 becomes the byte E9.
        if (character.size() == 1 && character[0].unicode() < 0x100)
            return QByteArray(1, char(character[0].unicode()));
        return std::nullopt;
    }
    QByteArray bytes;
    {
        const std::lock_guard guard(encoderLock_);
        // Clears an error left by an earlier character, which hasError() would otherwise report
        // for this one.
        encoder_.resetState();
        bytes = encoder_.encode(character);
        if (encoder_.hasError())
            return std::nullopt;
    }
    if (bytes.isEmpty())
        return std::nullopt;
    // Best-fit mappings (an accented letter written as the plain one) are not the character.
    int position = 0;
    // The bytes are split and decoded as a reader would do it. If U+0101 were written as a plain
    // 'a', the way back would give 'a' and the result is refused. The encoder's lock is already
    // released when decode takes the decoder's.
    QString back;
    while (position < bytes.size()) {
        const int length = characterLength(bytes.constData() + position, bytes.size() - position);
        back += decode(bytes.constData() + position, length);
        position += length;
    }
    if (back != character)
        return std::nullopt;
    return bytes;
}

} // namespace wordproc
