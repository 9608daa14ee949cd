// The finder's pattern boxes: the checks and completion of the first pattern, and the
// search pattern made of all four boxes.
#pragma once

#include <QString>
#include <QStringList>

namespace selection {

// Longest first pattern the finder accepts; one of exactly this length is used as typed.
constexpr int kLongestFirstPattern = 12;

enum class FirstPatternCheck {
    Missing, // empty, or exactly one blank
    TooLong, // more than kLongestFirstPattern characters
    Usable,
};

FirstPatternCheck checkFirstPattern(const QString& text);

// A usable first pattern as the search uses it: "report" becomes "report.*", ".doc" becomes
// "*.doc"; any other text, and one of exactly kLongestFirstPattern characters, is unchanged.
QString completeFirstPattern(const QString& text);

// The first pattern followed by each non-empty further pattern, all joined by ";".
QString joinSearchPatterns(const QString& first, const QStringList& further);

} // namespace selection
