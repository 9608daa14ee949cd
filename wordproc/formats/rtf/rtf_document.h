// An RTF document held as its original bytes, with the main story read from its tokens and
// each story character traced back to the bytes it came from. Edits rewrite only the
// paragraphs they touch (and the colour table when a new colour is needed); every other
// byte is written back exactly as it was read.
#pragma once

#include "wordproc/formats/rtf/rtf_state.h"
#include "wordproc/formats/rtf/rtf_tokenizer.h"
#include "wordproc/story/story.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace wordproc::rtf {

class RtfDocument {
public:
    // Throws FormatError when the bytes are not RTF or nest groups too deeply.
    explicit RtfDocument(QByteArray bytes);

    const Story& story() const { return story_; }
    void apply(const QList<StoryEdit>& edits);
    bool isModified() const { return modified_; }
    QByteArray serialize() const;
    void markSaved() { modified_ = false; }

private:
    struct Paragraph {
        std::uint32_t begin = 0; // the slice of the original bytes that edits may rewrite
        std::uint32_t end = 0;
        Snapshot start;                                  // the reader's state at `begin`
        Token::Ending before = Token::Ending::Delimited; // the control word ending at `begin`
        std::optional<std::string> rewritten;
        ParagraphText content;
        qsizetype storyStart = 0;
    };

    std::string_view sliceOf(const Paragraph& paragraph) const;
    void rewrite(Paragraph& paragraph, const QList<StoryEdit>& edits);
    ParagraphText readSlice(std::string_view slice, const Paragraph& paragraph);
    int colorIndexFor(QRgb color);
    std::string formatWords(const FormatChange& format);
    void rebuildStory();

    QByteArray original_;
    Tables tables_;
    std::vector<Frame> frames_;
    std::vector<Paragraph> paragraphs_;
    std::string colorTableAddition_; // new entries, written where `tables_` says
    bool createdColorTable_ = false;
    Story story_;
    bool modified_ = false;
};

} // namespace wordproc::rtf
