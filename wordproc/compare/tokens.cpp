/*
 * Cuts a paragraph into tokens in one pass from left to right. The code point at the start of a
 * token sets its class, and a word or space token grows while the following code points share that
 * class.
 */
#include "wordproc/compare/tokens.h"

#include <QChar>

namespace wordproc {

namespace {

enum class TokenClass { Word, Space, Other };

TokenClass classOf(char32_t codePoint) {
    if (QChar::isLetterOrNumber(codePoint) || QChar::isMark(codePoint))
        return TokenClass::Word;
    if (QChar::isSpace(codePoint))
        return TokenClass::Space;
    return TokenClass::Other;
}

// The code point at `index` and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype index) {
    const QChar first = text[index];
    if (first.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(first, text[index + 1]), 2};
    // An unpaired surrogate comes back as itself with width 1, so the scan still moves forward.
    return {first.unicode(), 1};
}

} // namespace

std::vector<QStringView> compareTokens(QStringView paragraph) {
    std::vector<QStringView> tokens;
    qsizetype start = 0;
    while (start < paragraph.size()) {
        const auto [first, firstWidth] = codePointAt(paragraph, start);
        const TokenClass kind = classOf(first);
        qsizetype end = start + firstWidth;
        // "Hi, 2x" gives "Hi", ",", " " and "2x"; "..." gives three tokens, because the class
        // Other never grows.
        if (kind != TokenClass::Other) {
            while (end < paragraph.size()) {
                const auto [next, width] = codePointAt(paragraph, end);
                if (classOf(next) != kind)
                    break;
                end += width;
            }
        }
        tokens.push_back(paragraph.mid(start, end - start));
        start = end;
    }
    return tokens;
}

} // namespace wordproc
