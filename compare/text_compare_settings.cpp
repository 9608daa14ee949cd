/*
 * Refuses incomplete option choices and turns the text of a range box into a number.
 */
#include "compare/text_compare_settings.h"

namespace compare {

std::optional<QString> checkChoices(const TextCompareSettings& settings) {
    if (settings.exact())
        return std::nullopt;
    // "Ignore spaces" alone already makes the compare inexact, so it is refused here for want of a
    // mode.
    if (!settings.byLine && !settings.byDocument)
        return QStringLiteral("Choose between Line or Document");
    if (!settings.below25 && !settings.below50 && !settings.below75)
        return QStringLiteral("Choose between 25%, 50% and 75%");
    return std::nullopt;
}

int rangeBoxValue(const QString& text) {
    int value = 0;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace compare
