// Builds a Story paragraph by paragraph, merging neighbouring text of equal formatting
// into one display run. Shared by the format backends.
#pragma once

#include "wordproc/story/story.h"

namespace wordproc {

class StoryBuilder {
public:
    void addText(const QString& text, const CharFormat& format = {}) {
        if (text.isEmpty())
            return;
        const qsizetype start = story_.text.size();
        story_.text += text;
        if (format == CharFormat{})
            return;
        if (!story_.runs.isEmpty()) {
            StoryRun& last = story_.runs.last();
            if (last.format == format && last.start + last.length == start) {
                last.length += text.size();
                return;
            }
        }
        story_.runs.append(StoryRun{start, text.size(), format});
    }
    void endParagraph() { story_.text += QChar(paragraphMark); }
    qsizetype position() const { return story_.text.size(); }
    Story take() { return std::move(story_); }

private:
    Story story_;
};

} // namespace wordproc
