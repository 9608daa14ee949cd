#include "wordproc/find/wildcard_pattern.h"

#include "wordproc/find/find_error.h"

#include <QRegularExpression>

namespace wordproc {

namespace {

[[noreturn]] void reject(const QString& why) {
    throw FindError(
        QStringLiteral("The Find What text contains a Pattern Match expression which is not "
                       "valid: %1.")
            .arg(why));
}

QString escapeInClass(QChar c) {
    if (c == u'\\' || c == u']' || c == u'[' || c == u'^' || c == u'-')
        return QStringLiteral("\\") + c;
    return QString(c);
}

// [...] from just after the opening bracket; `i` ends on the closing bracket.
QString translateClass(const QString& pattern, qsizetype& i) {
    QString body;
    bool negated = false;
    if (i < pattern.size() && pattern[i] == u'!') {
        negated = true;
        ++i;
    }
    bool empty = true;
    while (i < pattern.size() && pattern[i] != u']') {
        QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size())
            c = pattern[++i];
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            const QChar last = pattern[i + 2];
            if (last < c)
                reject(QStringLiteral("the range %1-%2 runs backwards").arg(c).arg(last));
            body += escapeInClass(c) + u'-' + escapeInClass(last);
            i += 3;
        } else {
            body += escapeInClass(c);
            ++i;
        }
        empty = false;
    }
    if (i >= pattern.size())
        reject(QStringLiteral("a [ has no closing ]"));
    if (empty)
        reject(QStringLiteral("[] is empty"));
    return negated ? QStringLiteral("[^\\r") + body + u']' : u'[' + body + u']';
}

} // namespace

QString translateWildcards(const QString& pattern) {
    QString regex;
    int openGroups = 0;
    int groups = 0;
    bool canRepeat = false; // the previous item is a character, class or group
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case u'?':
            regex += QStringLiteral("[^\\r]");
            canRepeat = true;
            break;
        case u'*':
            regex += QStringLiteral("[^\\r]*?");
            canRepeat = false;
            break;
        case u'@':
            if (!canRepeat)
                reject(QStringLiteral("@ has nothing to repeat"));
            regex += u'+';
            canRepeat = false;
            break;
        case u'{': {
            if (!canRepeat)
                reject(QStringLiteral("{ } has nothing to repeat"));
            const qsizetype close = pattern.indexOf(u'}', i);
            if (close < 0)
                reject(QStringLiteral("a { has no closing }"));
            QString inner = pattern.mid(i + 1, close - i - 1);
            inner.replace(u';', u','); // the list separator of some locales
            static const QRegularExpression counts(QStringLiteral("^(\\d{1,4})(,(\\d{1,4})?)?$"));
            const QRegularExpressionMatch m = counts.match(inner);
            if (!m.hasMatch())
                reject(QStringLiteral("{%1} is not a count").arg(inner));
            if (m.hasCaptured(3) && m.captured(3).toInt() < m.captured(1).toInt())
                reject(QStringLiteral("{%1} counts backwards").arg(inner));
            if (m.captured(1).toInt() == 0 && !m.hasCaptured(2))
                reject(QStringLiteral("{0} repeats nothing"));
            regex += u'{' + inner + u'}';
            i = close;
            canRepeat = false;
            break;
        }
        case u'}':
            reject(QStringLiteral("a } has no opening {"));
        case u'[':
            ++i;
            regex += translateClass(pattern, i);
            canRepeat = true;
            break;
        case u']':
            reject(QStringLiteral("a ] has no opening ["));
        case u'(':
            if (++groups > 9)
                reject(QStringLiteral("more than nine groups"));
            ++openGroups;
            regex += u'(';
            canRepeat = false;
            break;
        case u')':
            if (openGroups == 0)
                reject(QStringLiteral("a ) has no opening ("));
            if (regex.endsWith(u'('))
                reject(QStringLiteral("() is empty"));
            --openGroups;
            regex += u')';
            canRepeat = true;
            break;
        case u'<':
            regex += QStringLiteral("\\b(?=\\w)");
            canRepeat = false;
            break;
        case u'>':
            regex += QStringLiteral("(?<=\\w)\\b");
            canRepeat = false;
            break;
        case u'\\':
            if (i + 1 >= pattern.size())
                reject(QStringLiteral("\\ at the end escapes nothing"));
            regex += QRegularExpression::escape(QString(pattern[++i]));
            canRepeat = true;
            break;
        case u'^':
            if (i + 1 < pattern.size() && pattern[i + 1] == u't') {
                regex += QStringLiteral("\\t");
                ++i;
            } else if (i + 1 < pattern.size() && pattern[i + 1] == u'^') {
                regex += QStringLiteral("\\^");
                ++i;
            } else {
                regex += QStringLiteral("\\^");
            }
            canRepeat = true;
            break;
        case u'\r':
            // A paragraph mark is never part of a match.
            regex += QStringLiteral("(?!)");
            canRepeat = false;
            break;
        default:
            regex += QRegularExpression::escape(QString(c));
            canRepeat = true;
        }
    }
    if (openGroups != 0)
        reject(QStringLiteral("a ( has no closing )"));
    return regex;
}

} // namespace wordproc
