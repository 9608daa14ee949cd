// What reading RTF keeps track of: the character state that groups save and restore, the
// document's font and colour tables, and one paragraph's text traced back to its bytes.
#pragma once

#include "wordproc/story/story.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace wordproc::rtf {

enum class Destination : std::uint8_t {
    Main,       // the main story: its text is read
    Skipped,    // tables, \info, \* groups, pictures, headers, footnotes, field instructions...
    FontTable,  // \fonttbl: font numbers and their character sets
    ColorTable, // \colortbl: the colours that \cfN refers to
};

struct CharState {
    Destination destination = Destination::Main;
    bool bold = false;
    bool deleted = false;    // a deleted revision: not part of the story
    std::int16_t uc = 1;     // \ucN: how many fallback characters follow \uN
    std::int32_t color = -1; // \cfN; -1 none given
    std::int32_t font = -1;  // \fN; -1 the default font
};

// A group's saved state, chained to the group around it.
struct Frame {
    int parent = -1;
    CharState state;
};

// Where reading stood at a point of the input: the innermost saved frame and the state.
struct Snapshot {
    int frame = -1;
    CharState state;
};

struct Tables {
    int defaultCodePage = 1252; // \ansicpgN, or what \ansi \mac \pc \pca imply
    int defaultFont = -1;       // \deffN
    QHash<int, int> fontCodePages;
    std::vector<std::optional<QRgb>> colors; // nothing: the automatic colour
    bool hasColorTable = false;
    std::uint32_t colorTableClose = 0; // offset of the colour table's closing brace
    bool colorTableTerminated = true;  // its last entry ends with ';'
    std::uint32_t newColorTableAt = 0; // where a colour table goes when there is none

    int codePageOf(const CharState& state) const {
        const int font = state.font >= 0 ? state.font : defaultFont;
        const int page = fontCodePages.value(font, 0);
        return page > 0 ? page : defaultCodePage;
    }
    CharFormat formatOf(const CharState& state) const {
        CharFormat format;
        format.bold = state.bold;
        if (state.color >= 0 && std::size_t(state.color) < colors.size())
            format.color = colors[std::size_t(state.color)];
        return format;
    }
};

// The bytes [begin, end) of one story character (a UTF-16 unit; both halves of a pair
// share the bytes of \'hh sequences that encode one). `incomplete`: bytes written right
// after it would be read as part of it (a \uN short of its fallback, a lone lead byte).
struct Unit {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool incomplete = false;
};

// What a replacement written at a unit must be encoded with.
struct UnitContext {
    int codePage = 1252;
    std::int16_t uc = 1;
};

struct ParagraphText {
    Story story;             // the paragraph's text and runs, without its mark
    std::vector<Unit> units; // one per UTF-16 unit of the text
    std::vector<UnitContext> contexts;
};

} // namespace wordproc::rtf
