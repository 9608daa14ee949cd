/*
 * Keeps one line's text with a format per character and turns it back into runs for a story. The
 * format list is either empty, for a line without formatting, or as long as the text; edits keep
 * the two in step, and appendTo() relies on that when it indexes both.
 */
#include "wordproc/story/formatted_line.h"

namespace wordproc {

void FormattedLine::apply(qsizetype start, qsizetype end, const std::optional<QString>& replacement,
                          const FormatChange& change) {
    if (replacement) {
        // The new text takes the format of the span's first character.
        CharFormat first;
        if (start < formats_.size())
            first = formats_[start];
        if (!formats_.isEmpty()) {
            formats_.remove(start, end - start);
            formats_.insert(start, replacement->size(), first);
        }
        text_.replace(start, end - start, *replacement);
        // The format change below then covers the new text: replacing 3 to 5 with six characters
        // moves the end to 9.
        end = start + replacement->size();
    }
    if (change.isEmpty() || start == end)
        return;
    ensureFormats();
    for (qsizetype i = start; i < end; ++i) {
        if (change.color)
            formats_[i].color = *change.color;
        if (change.bold)
            formats_[i].bold = *change.bold;
    }
}

void FormattedLine::appendTo(StoryBuilder& builder) const {
    if (formats_.isEmpty()) {
        builder.addText(text_);
        return;
    }
    qsizetype runStart = 0;
    // Goes one past the last character so that the final run is also closed; the size test comes
    // first to keep formats_[i] in range.
    for (qsizetype i = 1; i <= text_.size(); ++i) {
        if (i == text_.size() || !(formats_[i] == formats_[runStart])) {
            builder.addText(text_.mid(runStart, i - runStart), formats_[runStart]);
            runStart = i;
        }
    }
}

} // namespace wordproc
