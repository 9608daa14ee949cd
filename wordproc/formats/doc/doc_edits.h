// Story edits carried into a document's characters: each edit becomes text operations on
// the visible characters it covers (hidden ones, such as field marks inside the span, stay
// where they are) and character-property changes; pieces, character runs and paragraph
// marks move with the text. The positions each batch moved are kept as a map, so that the
// position tables of the file can be moved the same way when it is written.
#pragma once

#include "wordproc/formats/doc/doc_text.h"

#include <QList>
#include <cstdint>
#include <vector>

namespace wordproc::doc {

// How one batch of text operations moved character positions.
class PositionMap {
public:
    struct Change {
        std::int32_t start = 0;     // before the batch
        std::int32_t oldLength = 0; // characters removed at start
        std::int32_t newLength = 0; // characters put in their place
    };
    explicit PositionMap(std::vector<Change> changes);

    // Where the position `cp` is after the batch. A position inside a replaced stretch goes
    // to the end of its replacement, so that inserted text belongs to the stretch (piece,
    // run, bookmark) that held the replaced text's first character.
    std::int32_t map(std::int32_t cp) const;
    bool isEmpty() const { return changes_.empty(); }

private:
    std::vector<Change> changes_;
    std::vector<std::int64_t> shiftBefore_; // total shift of the changes before each one
};

// Applies `edits` (sorted, not overlapping, story positions of `story`) to `doc` and returns
// how positions moved (empty when only formatting changed).
PositionMap applyStoryEdits(DocText& doc, const MainStory& story, const QList<StoryEdit>& edits);

} // namespace wordproc::doc
