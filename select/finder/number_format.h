// Whole numbers as the finder's status line shows them ("###,###" and "###,###,###").
#pragma once

#include <QLocale>
#include <QString>

namespace selection {

// The value rounded to a whole number (halves away from zero), its digits grouped in threes
// with the locale's thousands separator; no leading zeros, no decimals. A number with more
// digits than the format has placeholders is shown in full, so both formats give the same
// text. Zero gives an empty text.
QString formatWholeNumber(double value, const QLocale& locale = QLocale());

} // namespace selection
