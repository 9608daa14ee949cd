// Word's replacing rules, turning matches into story edits.
#pragma once

#include "wordproc/find/finder.h"
#include "wordproc/story/story.h"

#include <QList>
#include <optional>

namespace wordproc {

// The replacement formatting of a find object (Replacement.Font, EditReplaceFont).
struct ReplacementFormat {
    std::optional<int> colorIndex;
    std::optional<bool> bold;
    bool isEmpty() const { return !colorIndex && !bold; }
    FormatChange change() const;
};

struct ReplaceRequest {
    QString replacement; // the Replace With text: \1..\9 with wildcards, ^& the match
    ReplacementFormat format;
    bool formatOn = false; // Format: apply the replacement formatting
};

// The edit for one match. With an empty replacement text, formatting set and Format on, the
// text is kept and only formatted; with no formatting the match is deleted. Without match
// case, a lower-case replacement follows the match's capitals as Word's does. A replacement
// equal to the search text keeps the found text (only formats it). Nothing when the edit
// would change nothing.
std::optional<StoryEdit> replacementEdit(const QString& story, const Match& match,
                                         const FindOptions& find, const ReplaceRequest& request);

QList<StoryEdit> replacementEdits(const QString& story, const QList<Match>& matches,
                                  const FindOptions& find, const ReplaceRequest& request);

} // namespace wordproc
