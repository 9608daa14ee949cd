// The text compare: two files read line by line within their record and column ranges,
// judged exactly or by a match percentage, with the differences and a summary reported.
#pragma once

#include "compare/report_sink.h"
#include "compare/text_compare_settings.h"

#include <QLocale>
#include <QString>

namespace compare {

// Runs the passes over both files and reports what the settings ask for, then the summary.
// Returns false on the open failure (a file cannot be opened or has no first line); then
// nothing is reported. Each file is read one line at a time.
bool compareTextFiles(const QString& path1, const QString& path2,
                      const TextCompareSettings& settings, ReportSink& sink,
                      const QLocale& locale = QLocale());

// The part of a line that takes part in the compare: from the start column, up to the end
// column (at least one character is asked for), empty when the start lies outside the line.
QString columnCut(const QString& line, int startColumn, int endColumn);

// numerator ÷ denominator (denominator above 0) rounded to the nearest whole number, halves
// to the even one (25 ÷ 2 gives 12, 75 ÷ 2 gives 38). Worked out in whole numbers: a share
// such as 23 of 40 is exactly 57.5 and gives 58, where floating point would see 57.4999...
qint64 roundHalfEven(qint64 numerator, qint64 denominator);

// Upper case character by character, each character giving exactly one, so that lengths
// and positions stay as they were ("straße" gives "STRAßE", not "STRASSE").
QString upperCaseEachCharacter(const QString& text);

// A number in general decimal form: up to 15 significant digits, no trailing zeros, no
// exponent, with the locale's decimal separator (50, 12.5, 33.3333333333333).
QString generalDecimal(double value, const QLocale& locale);

} // namespace compare
