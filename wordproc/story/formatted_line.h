// A paragraph held as plain characters with one display format per character, for formats
// whose files store no character formatting (plain text): edits change the text and the
// formats shown, the file keeps only the text.
#pragma once

#include "wordproc/story/story.h"
#include "wordproc/story/story_builder.h"

#include <QList>
#include <QString>

namespace wordproc {

class FormattedLine {
public:
    FormattedLine() = default;
    explicit FormattedLine(QString text) : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    // Applies one edit given in positions relative to the line's start.
    void apply(qsizetype start, qsizetype end, const std::optional<QString>& replacement,
               const FormatChange& change);
    void appendTo(StoryBuilder& builder) const;

private:
    void ensureFormats() {
        if (formats_.size() != text_.size())
            formats_.resize(text_.size());
    }
    QString text_;
    QList<CharFormat> formats_; // empty until something is formatted
};

} // namespace wordproc
