/*
 * Converts between code page bytes and QString one character at a time, with CodePage supplying
 * the tables. Decoding always returns a text, while encoding gives up at the first character the
 * code page lacks, so the caller never receives partial bytes.
 */
#include "wordproc/macros/project_text.h"

#include "wordproc/formats/shared/code_page.h"

namespace wordproc::vba {

QString decodeText(const QByteArray& bytes, int codePage) {
    const std::shared_ptr<CodePage> page = CodePage::windows(codePage);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const auto byte = quint8(bytes[at]);
        if (page->decodesAlone(byte)) {
            text.append(QChar(page->decodeByte(byte)));
            ++at;
            continue;
        }
        // A byte that does not decode alone starts a longer character, whose length also depends
        // on how many bytes are left.
        const int length = page->characterLength(bytes.constData() + at, bytes.size() - at);
        text.append(page->decode(bytes.constData() + at, length));
        at += length;
    }
    return text;
}

std::optional<QByteArray> encodeText(const QString& text, int codePage) {
    const std::shared_ptr<CodePage> page = CodePage::windows(codePage);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        // A surrogate pair is passed on as two units, since neither half is a character by itself.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        if (text[at].unicode() < 0x80) {
            bytes.append(char(text[at].unicode()));
        } else {
            const std::optional<QByteArray> character =
                page->encode(QStringView(text).mid(at, length));
            if (!character)
                return std::nullopt;
            bytes.append(*character);
        }
        at += length;
    }
    return bytes;
}

} // namespace wordproc::vba
