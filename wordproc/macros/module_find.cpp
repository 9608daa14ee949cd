/*
 * Searches a range of lines for plain text or a wildcard pattern and reports the first match
 * through the same four position arguments that gave the range. A pattern is translated once into
 * a regular expression, then the lines are tried one at a time, so a match never spans two lines.
 * Positions are 1-based for the caller and 0-based inside, with the end column just past the
 * match.
 */
#include "wordproc/macros/module_find.h"

#include <QRegularExpression>
#include <optional>

namespace wordproc::vba {

namespace {

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The pattern's "[...]" list at `at` (just past "["), as a regular expression class; the
// index past its "]" goes to `at`. Nothing when the list is not closed.
std::optional<QString> listClass(const QString& pattern, qsizetype& at) {
    const qsizetype close = pattern.indexOf(u']', at + (pattern.mid(at, 1) == u"!" ? 1 : 0));
    if (close < 0)
        return std::nullopt;
    QString body = pattern.mid(at, close - at);
    QString result = QStringLiteral("[");
    if (body.startsWith(u'!')) {
        result += u'^';
        body.remove(0, 1);
    }
    for (const QChar c : body) {
        // These characters can have a meaning of their own inside a class. A hyphen is left alone
        // so that ranges work: "[!a-f]" becomes "[^a-f]".
        if (c == u'\\' || c == u'^' || c == u'[' || c == u']')
            result += u'\\';
        result += c;
    }
    at = close + 1;
    // An empty list becomes an expression that never matches, because a "]" directly after the
    // opening bracket would be read as a member of the class.
    return body.isEmpty() ? QStringLiteral("(?!)") : result + u']';
}

QRegularExpression patternExpression(const QString& pattern, bool matchCase) {
    QString expression;
    for (qsizetype at = 0; at < pattern.size();) {
        const QChar c = pattern[at++];
        if (c == u'?') {
            expression += u'.';
        } else if (c == u'*') {
            // Takes as few characters as it can: "a*b" in "xaabb" matches "aab", not "aabb". At
            // the end of a pattern it adds nothing, so "a*" matches just "a".
            expression += QStringLiteral(".*?");
        } else if (c == u'#') {
            expression += QStringLiteral("[0-9]");
        } else if (c == u'[') {
            const std::optional<QString> list = listClass(pattern, at);
            // An unclosed "[" stands for itself. The index has not moved in that case, so the
            // characters after it are still read as pattern.
            expression += list ? *list : QStringLiteral("\\[");
        } else {
            expression += QRegularExpression::escape(QString(c));
        }
    }
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(expression, options);
}

// The leftmost match of the target in a line that starts at `from` or later and ends by
// `limit`: a start and a length.
class Matcher {
public:
    Matcher(const QString& target, const FindOptions& options)
        : target_(target), options_(options) {
        if (options.patternSearch)
            expression_ = patternExpression(target, options.matchCase);
    }

    std::optional<std::pair<qsizetype, qsizetype>> next(const QString& line, qsizetype from,
                                                        qsizetype limit) const {
        // Cutting the line here keeps a match from running past the limit, while the word test
        // below gets the whole line and still sees the character after it.
        const QStringView searched = QStringView(line).left(limit);
        while (from < limit) {
            const auto [at, length] = candidate(searched, from);
            if (at < 0)
                return std::nullopt;
            if (length > 0 && (!options_.wholeWord || isWholeWord(line, at, length)))
                return std::pair{at, length};
            // Moves on by one character, not past the rejected match, so that an overlapping
            // candidate is still tried.
            from = at + 1;
        }
        return std::nullopt;
    }

private:
    // The next place the target matches, whole word or not; start -1 when there is none.
    std::pair<qsizetype, qsizetype> candidate(QStringView searched, qsizetype from) const {
        if (!options_.patternSearch) {
            const qsizetype at = searched.indexOf(
                target_, from, options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            return {at, target_.size()};
        }
        const QRegularExpressionMatch match = expression_.match(searched, from);
        if (!match.hasMatch())
            return {-1, 0};
        return {match.capturedStart(), match.capturedLength()};
    }

    // Both ends of the line count as word boundaries. "cat" fails in "cat_1", since the underscore
    // is a word character, and passes in "cat(1)".
    static bool isWholeWord(const QString& line, qsizetype at, qsizetype length) {
        const bool startsWord = at == 0 || !isWordCharacter(line[at - 1]);
        const bool endsWord = at + length >= line.size() || !isWordCharacter(line[at + length]);
        return startsWord && endsWord;
    }

    QString target_;
    FindOptions options_;
    QRegularExpression expression_;
};

} // namespace

// The positions change only when a match is found; on false they keep what the caller passed.
bool findInLines(const QStringList& lines, const QString& target, int& startLine, int& startColumn,
                 int& endLine, int& endColumn, const FindOptions& options) {
    const int count = int(lines.size());
    if (target.isEmpty() || count == 0)
        return false;
    const int firstLine = std::max(startLine, 1);
    // An end line below 1 or beyond the last one means searching to the end of the module.
    const int lastLine = endLine < 1 || endLine > count ? count : endLine;
    const Matcher matcher(target, options);
    for (int number = firstLine; number <= lastLine; ++number) {
        const QString& line = lines[number - 1];
        const qsizetype from = number == firstLine ? std::max(startColumn, 1) - 1 : 0;
        // The end column is exclusive and limits the last line only; 0 or less means up to that
        // line's end. With 5, indexes 0 to 3 are searched.
        const qsizetype limit = number == lastLine && endColumn > 0
                                    ? std::min<qsizetype>(endColumn - 1, line.size())
                                    : line.size();
        if (const auto match = matcher.next(line, from, limit)) {
            startLine = endLine = number;
            // "cat" found at index 4 gives columns 5 and 8; a search started at column 8 goes on
            // right after the match.
            startColumn = int(match->first) + 1;
            endColumn = int(match->first + match->second) + 1;
            return true;
        }
    }
    return false;
}

} // namespace wordproc::vba
