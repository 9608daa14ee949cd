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
        if (c == u'\\' || c == u'^' || c == u'[' || c == u']')
            result += u'\\';
        result += c;
    }
    at = close + 1;
    return body.isEmpty() ? QStringLiteral("(?!)") : result + u']';
}

QRegularExpression patternExpression(const QString& pattern, bool matchCase) {
    QString expression;
    for (qsizetype at = 0; at < pattern.size();) {
        const QChar c = pattern[at++];
        if (c == u'?') {
            expression += u'.';
        } else if (c == u'*') {
            expression += QStringLiteral(".*?");
        } else if (c == u'#') {
            expression += QStringLiteral("[0-9]");
        } else if (c == u'[') {
            const std::optional<QString> list = listClass(pattern, at);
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

// The length of a match of the target starting exactly at `at` and ending by `limit`.
class Matcher {
public:
    Matcher(const QString& target, const FindOptions& options)
        : target_(target), options_(options) {
        if (options.patternSearch)
            expression_ = patternExpression(target, options.matchCase);
    }

    std::optional<qsizetype> lengthAt(const QString& line, qsizetype at, qsizetype limit) const {
        qsizetype length = 0;
        if (options_.patternSearch) {
            const QRegularExpressionMatch match = expression_.match(
                QStringView(line).left(limit), at, QRegularExpression::NormalMatch,
                QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch() || match.capturedLength() == 0)
                return std::nullopt;
            length = match.capturedLength();
        } else {
            length = target_.size();
            if (at + length > limit ||
                QStringView(line)
                    .mid(at, length)
                    .compare(target_, options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
                return std::nullopt;
        }
        if (options_.wholeWord && !isWholeWord(line, at, length))
            return std::nullopt;
        return length;
    }

private:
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

bool findInLines(const QStringList& lines, const QString& target, int& startLine, int& startColumn,
                 int& endLine, int& endColumn, const FindOptions& options) {
    const int count = int(lines.size());
    if (target.isEmpty() || count == 0)
        return false;
    const int firstLine = std::max(startLine, 1);
    const int lastLine = endLine < 1 || endLine > count ? count : endLine;
    const Matcher matcher(target, options);
    for (int number = firstLine; number <= lastLine; ++number) {
        const QString& line = lines[number - 1];
        const qsizetype from = number == firstLine ? std::max(startColumn, 1) - 1 : 0;
        const qsizetype limit = number == lastLine && endColumn > 0
                                    ? std::min<qsizetype>(endColumn - 1, line.size())
                                    : line.size();
        for (qsizetype at = from; at < limit; ++at) {
            const std::optional<qsizetype> length = matcher.lengthAt(line, at, limit);
            if (!length)
                continue;
            startLine = endLine = number;
            startColumn = int(at) + 1;
            endColumn = int(at + *length) + 1;
            return true;
        }
    }
    return false;
}

} // namespace wordproc::vba
