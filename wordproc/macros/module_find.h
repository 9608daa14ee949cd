// The Visual Basic editor's Find over a module's visible lines.
#pragma once

#include <QString>
#include <QStringList>

namespace wordproc::vba {

struct FindOptions {
    bool wholeWord = false;
    bool matchCase = false;
    // The editor's patterns: "?" one character, "*" any run of characters (the shortest
    // that matches), "#" one digit, "[list]" one character of the list (ranges "a-z"
    // allowed), "[!list]" one character not in it; everything else stands for itself.
    bool patternSearch = false;
};

// Searches `lines` from (startLine, startColumn) to (endLine, endColumn), 1-based. A match
// lies within one line and must end no later than endColumn on endLine, where a match's end
// is the column after its last character; endLine -1 (or beyond the module) means the last
// line, endColumn 0 or -1 the end of the line. On success the four positions receive the
// match: its line and first column, its line and the column after its last character.
bool findInLines(const QStringList& lines, const QString& target, int& startLine, int& startColumn,
                 int& endLine, int& endColumn, const FindOptions& options);

} // namespace wordproc::vba
