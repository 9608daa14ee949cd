/*
 * Turns the finder's pattern texts into one search string, in steps the caller runs in order:
 * check the first pattern, complete it, append the others.
 */
#include "select/finder/first_pattern.h"

namespace selection {

FirstPatternCheck checkFirstPattern(const QString& text) {
    if (text.isEmpty() || text == QStringLiteral(" "))
        return FirstPatternCheck::Missing;
    if (text.size() > kLongestFirstPattern)
        return FirstPatternCheck::TooLong;
    return FirstPatternCheck::Usable;
}

QString completeFirstPattern(const QString& text) {
    if (text.size() >= kLongestFirstPattern)
        return text;
    // Only the first dot counts: "a.b.c" gives 1, so it is returned as typed.
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return text + QStringLiteral(".*");
    if (dot == 0)
        return u'*' + text;
    return text;
}

QString joinSearchPatterns(const QString& first, const QStringList& further) {
    QString joined = first;
    for (const QString& pattern : further) {
        if (!pattern.isEmpty())
            joined += u';' + pattern;
    }
    return joined;
}

} // namespace selection
