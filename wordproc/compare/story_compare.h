// Compares two stories as a reader does: paragraphs are aligned first, so a paragraph
// inserted, deleted or moved is one change; inside a paragraph that was edited, words are
// compared, so only the words that changed are marked. Case and spacing count; character
// formatting does not (only the text is compared).
#pragma once

#include "wordproc/compare/compared_document.h"
#include "wordproc/story/story.h"

#include <QDateTime>

namespace wordproc {

// The name that the compare's revisions carry.
inline const QString compareAuthor = QStringLiteral("Verbex");

// Marks what turns `first` into `second`; the revisions carry `compareAuthor` and `when`.
// Time and memory grow with the documents' size and the number of differences.
ComparedDocument compareStories(const Story& first, const Story& second, const QDateTime& when);

} // namespace wordproc
