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

// The code point at `i`, moving `i` to its last code unit; a lone surrogate is returned as
// it is (it can match nothing in valid text).
char32_t codePointAt(const QString& text, qsizetype& i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i]);
    return c.unicode();
}

QString codePointExpression(char32_t code) {
    return QStringLiteral("\\x{%1}").arg(uint(code), 0, 16);
}

QString escapeInClass(char32_t c) {
    if (c > 0xFFFF || QChar::isSurrogate(c))
        return codePointExpression(c);
    if (c == u'\\' || c == u']' || c == u'[' || c == u'^' || c == u'-')
        return QStringLiteral("\\") + QChar(c);
    return QString(QChar(c));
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
        if (pattern[i] == u'\\' && i + 1 < pattern.size())
            ++i;
        const char32_t first = codePointAt(pattern, i);
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            i += 2;
            const char32_t last = codePointAt(pattern, i);
            if (last < first)
                reject(QStringLiteral("the range %1-%2 runs backwards")
                           .arg(QString::fromUcs4(&first, 1), QString::fromUcs4(&last, 1)));
            body += escapeInClass(first) + u'-' + escapeInClass(last);
        } else {
            body += escapeInClass(first);
        }
        ++i;
        empty = false;
    }
    if (i >= pattern.size())
        reject(QStringLiteral("a [ has no closing ]"));
    if (empty)
        reject(QStringLiteral("[] is empty"));
    return negated ? QStringLiteral("[^\\r") + body + u']' : u'[' + body + u']';
}

// What one open group holds so far: whether it is a single character-like item repeated by
// @ ("(a@)", "([a-z]@)", "(?@)"), which a further @ must not repeat again.
struct OpenGroup {
    int items = 0;
    bool repeatedAtom = false;
};

} // namespace

QString escapedCharacter(const QString& text, qsizetype& i) {
    const char32_t code = codePointAt(text, i);
    if (code > 0xFFFF || QChar::isSurrogate(code))
        return code > 0xFFFF ? codePointExpression(code) : QStringLiteral("(?!)");
    return QRegularExpression::escape(QString(QChar(code)));
}

QString translateWildcards(const QString& pattern) {
    QString regex;
    QList<OpenGroup> open;
    int groups = 0;
    bool canRepeat = false;         // the previous item is a character, class or group
    bool atom = false;              // the previous item is a character or class
    bool repeatedAtomGroup = false; // the previous item is a group like "(a@)"
    // Counts an item of the innermost open group; `single` for a character or class.
    auto item = [&](bool single) {
        if (!open.isEmpty())
            ++open.last().items;
        atom = single;
        repeatedAtomGroup = false;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case u'?':
            regex += QStringLiteral("[^\\r]");
            item(true);
            canRepeat = true;
            break;
        case u'*':
            regex += QStringLiteral("[^\\r]*?");
            item(false);
            canRepeat = false;
            break;
        case u'@':
            if (!canRepeat)
                reject(QStringLiteral("@ has nothing to repeat"));
            // "(a@)@" is "(a@)": one or more runs of a are one run, and the group captures
            // that whole run either way; repeating it again only adds exponential backtracking.
            if (!repeatedAtomGroup)
                regex += u'+';
            if (atom && !open.isEmpty() && open.last().items == 1)
                open.last().repeatedAtom = true;
            atom = false;
            repeatedAtomGroup = false;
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
            atom = false;
            repeatedAtomGroup = false;
            canRepeat = false;
            break;
        }
        case u'}':
            reject(QStringLiteral("a } has no opening {"));
        case u'[':
            ++i;
            regex += translateClass(pattern, i);
            item(true);
            canRepeat = true;
            break;
        case u']':
            reject(QStringLiteral("a ] has no opening ["));
        case u'(':
            if (++groups > 9)
                reject(QStringLiteral("more than nine groups"));
            item(false);
            open.append(OpenGroup());
            regex += u'(';
            canRepeat = false;
            break;
        case u')': {
            if (open.isEmpty())
                reject(QStringLiteral("a ) has no opening ("));
            if (regex.endsWith(u'('))
                reject(QStringLiteral("() is empty"));
            const OpenGroup closed = open.takeLast();
            regex += u')';
            atom = false;
            repeatedAtomGroup = closed.items == 1 && closed.repeatedAtom;
            canRepeat = true;
            break;
        }
        case u'<':
            regex += QStringLiteral("\\b(?=\\w)");
            item(false);
            canRepeat = false;
            break;
        case u'>':
            regex += QStringLiteral("(?<=\\w)\\b");
            item(false);
            canRepeat = false;
            break;
        case u'\\':
            if (i + 1 >= pattern.size())
                reject(QStringLiteral("\\ at the end escapes nothing"));
            ++i;
            regex += escapedCharacter(pattern, i);
            item(true);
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
            item(true);
            canRepeat = true;
            break;
        case u'\r':
            // A paragraph mark is never part of a match.
            regex += QStringLiteral("(?!)");
            item(false);
            canRepeat = false;
            break;
        default:
            regex += escapedCharacter(pattern, i);
            item(true);
            canRepeat = true;
        }
    }
    if (!open.isEmpty())
        reject(QStringLiteral("a ( has no closing )"));
    return regex;
}

} // namespace wordproc
