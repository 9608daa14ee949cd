// Splits a paragraph into the pieces a reader compares: a word (letters, digits and combining
// marks), a run of spaces, or one other character (punctuation, symbols) each make one token,
// so a changed word does not drag its spaces or its punctuation into the change.
#pragma once

#include <QStringView>
#include <vector>

namespace wordproc {

// Views into `paragraph`; together they cover it exactly. A surrogate pair is never split.
std::vector<QStringView> compareTokens(QStringView paragraph);

} // namespace wordproc
