// The main story of a document as every file format presents it to the word processor:
// its text with a paragraph mark after each paragraph, the character formatting shown in
// the window, and the edits that finding and replacing make to it.
#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

namespace wordproc {

// The paragraph mark that ends every paragraph of a story's text (Word's chr(13)).
inline constexpr char16_t paragraphMark = u'\r';

// Formatting of a stretch of text as the window shows it. Nothing set: the format's default.
struct CharFormat {
    std::optional<QRgb> color; // 0xRRGGBB, alpha ignored
    bool bold = false;
    bool operator==(const CharFormat&) const = default;
};

// One stretch of a story's text with one formatting, for display. Runs are in text order,
// do not overlap and never cover a paragraph mark; text they leave out has the default.
struct StoryRun {
    qsizetype start = 0;
    qsizetype length = 0;
    CharFormat format;
};

struct Story {
    // Every paragraph's text followed by `paragraphMark`; a tab is '\t', a manual line
    // break '\v'. Positions in the story (Range.Start, Range.End) are indices into it.
    QString text;
    QList<StoryRun> runs;
};

// The character formatting that an edit applies. Unset members leave the text as it is.
struct FormatChange {
    std::optional<QRgb> color; // 0xRRGGBB
    std::optional<bool> bold;  // false is stored as explicit not-bold
    bool isEmpty() const { return !color && !bold; }
    bool operator==(const FormatChange&) const = default;
};

// One change to the story: the span [start, end) (within one paragraph, never covering
// its mark) either keeps its text (`replacement` unset) or has it replaced by
// `replacement`, which takes the character formatting of the span's first character;
// then `format` is applied to the resulting text. An empty replacement deletes the span.
struct StoryEdit {
    qsizetype start = 0;
    qsizetype end = 0;
    std::optional<QString> replacement;
    FormatChange format;
};

} // namespace wordproc
