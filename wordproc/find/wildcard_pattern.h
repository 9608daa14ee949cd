// Word's wildcard syntax translated to a regular expression: ? one character, * any run
// (shortest), @ one or more of the previous, {n} {n,} {n,m}, [abc] [a-z] [!...], ( ) groups,
// < > word start and end, \ escapes the next character. Nothing matches a paragraph mark.
#pragma once

#include <QString>

namespace wordproc {

// The regular expression for `pattern`; throws FindError for a pattern Word
// would reject (unbalanced brackets, a repeat with nothing before it, a reversed range).
QString translateWildcards(const QString& pattern);

} // namespace wordproc
