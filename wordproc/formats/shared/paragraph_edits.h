// Splits a batch of story edits (sorted, each inside one paragraph) into per-paragraph
// batches with positions relative to the paragraph's start. Shared by the format folders.
#pragma once

#include "wordproc/story/story.h"

#include <algorithm>
#include <vector>

namespace wordproc {

// `Paragraph` has `storyStart`; `lengthOf(paragraph)` is its text's length without the mark.
// `rewrite(paragraph, edits)` is called once for every paragraph that has edits.
template <typename Paragraph, typename LengthOf, typename Rewrite>
void forEachParagraphsEdits(std::vector<Paragraph>& paragraphs, const QList<StoryEdit>& edits,
                            LengthOf lengthOf, Rewrite rewrite) {
    qsizetype next = 0;
    while (next < edits.size()) {
        const qsizetype position = edits[next].start;
        const auto it =
            std::upper_bound(paragraphs.begin(), paragraphs.end(), position,
                             [](qsizetype at, const Paragraph& p) { return at < p.storyStart; });
        if (it == paragraphs.begin()) {
            ++next;
            continue;
        }
        Paragraph& paragraph = *(it - 1);
        const qsizetype length = lengthOf(paragraph);
        QList<StoryEdit> local;
        while (next < edits.size() && edits[next].start <= paragraph.storyStart + length) {
            StoryEdit edit = edits[next++];
            edit.start = std::clamp<qsizetype>(edit.start - paragraph.storyStart, 0, length);
            edit.end = std::clamp<qsizetype>(edit.end - paragraph.storyStart, edit.start, length);
            local.append(edit);
        }
        rewrite(paragraph, local);
    }
}

} // namespace wordproc
