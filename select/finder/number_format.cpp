/*
 * Rounds first, then groups the digits by hand, so 0.4 gives an empty text.
 */
#include "select/finder/number_format.h"

#include <cmath>

namespace selection {

QString formatWholeNumber(double value, const QLocale& locale) {
    const long long whole = std::llround(value);
    if (whole == 0)
        return QString();
    const QString digits = QString::number(whole < 0 ? -whole : whole);
    const QString separator = locale.groupSeparator();
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Breaks where a multiple of three digits remains: 1234567 splits before i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return whole < 0 ? locale.negativeSign() + grouped : grouped;
}

} // namespace selection
