// Word's wildcard syntax translated to a regular expression: ? one character, * any run
// (shortest), @ one or more of the previous, {n} {n,} {n,m}, [abc] [a-z] [!...], ( ) groups,
// < > word start and end, \ escapes the next character. Nothing matches a paragraph mark.
#pragma once

#include <QString>

namespace wordproc {

// The regular expression for `pattern`; throws FindError for a pattern Word would
// reject (unbalanced brackets, a repeat with nothing before it, a reversed range). Shapes
// that would make a backtracking matcher take exponential time are written in an
// equivalent form that does not: "(a@)@" matches what "(a@)" matches, group included.
QString translateWildcards(const QString& pattern);

// The regular expression matching the character at `i` literally: a whole code point, so
// that a character outside the basic plane (a surrogate pair) stays one character. `i` ends
// on the character's last code unit.
QString escapedCharacter(const QString& text, qsizetype& i);

} // namespace wordproc
