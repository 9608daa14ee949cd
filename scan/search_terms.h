// The search-term file "search": one term per line, optionally followed by a blank and the
// text that replaces the term. A scan reads it afresh at its start into its own tables.
#pragma once

#include "session/main_state.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace scan {

// Slots 1..kMaxTerms are used; slot 0 stays empty so a term's index is its line number
// among the non-empty lines.
constexpr int kMaxTerms = 1000;
constexpr int kTermSlots = kMaxTerms + 1;
// The longest term Word's find takes (its Find What box), and the longest line read at all:
// a longer line is refused by its number and never held whole.
constexpr qsizetype kMaxTermLength = 255;
constexpr qsizetype kMaxLineBytes = 64 * 1024;

// A line of the file that gives no term, and why.
struct RefusedLine {
    int lineNumber = 0; // 1-based, empty lines counted
    QString reason;
};

struct SearchTerms {
    std::array<QString, kTermSlots> TermTable;
    // A null text marks a slot left empty (the line had no replacement text).
    std::array<QString, kTermSlots> ReplacementTable;
    int TermCount = 0;
    // Non-empty lines after the table was full; they are not stored anywhere.
    int IgnoredLines = 0;
    // Lines refused as too long, in file order; they take no slot.
    QList<RefusedLine> Refused;
};

// Splits one non-empty line at its first blank into term and replacement, using the
// main window's parse fields, and stores it in the next slot. A full table counts the
// line in IgnoredLines instead and leaves the parse fields as the last stored line left them.
void addTermLine(const QString& line, session::MainState& state, SearchTerms& terms);

// Reads the file; empty lines are skipped. A line ends at CR, LF or CR LF. Nothing when the
// file cannot be opened or is no regular file.
std::optional<SearchTerms> readSearchTerms(const QString& path, session::MainState& state);

} // namespace scan
