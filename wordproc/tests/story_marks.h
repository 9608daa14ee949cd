// Test helpers shared by the format tests: a story's formatting as one mark per character,
// and the edits that highlighting and replacing make.
#pragma once

#include "wordproc/story/story.h"

namespace wordproc::testing {

inline constexpr QRgb red = 0xFF0000;
inline constexpr QRgb black = 0x000000;

// The story's text with paragraph marks shown as '|'.
inline QString visibleText(const Story& story) {
    QString text = story.text;
    text.replace(QChar(paragraphMark), QLatin1Char('|'));
    return text;
}

inline CharFormat formatAt(const Story& story, qsizetype position) {
    for (const StoryRun& run : story.runs)
        if (position >= run.start && position < run.start + run.length)
            return run.format;
    return {};
}

// Each character marked: 'R' red, 'B' bold, 'X' red and bold, '.' neither; '|' a mark.
inline QString marks(const Story& story) {
    QString out;
    for (qsizetype i = 0; i < story.text.size(); ++i) {
        if (story.text[i] == QChar(paragraphMark)) {
            out += u'|';
            continue;
        }
        const CharFormat format = formatAt(story, i);
        const bool isRed = format.color == red;
        out += isRed && format.bold ? u'X' : isRed ? u'R' : format.bold ? u'B' : u'.';
    }
    return out;
}

inline StoryEdit highlight(qsizetype start, qsizetype end, QRgb color = red) {
    StoryEdit edit;
    edit.start = start;
    edit.end = end;
    edit.format.color = color;
    return edit;
}

inline StoryEdit notBold(qsizetype start, qsizetype end) {
    StoryEdit edit;
    edit.start = start;
    edit.end = end;
    edit.format.bold = false;
    return edit;
}

inline StoryEdit replace(qsizetype start, qsizetype end, const QString& text,
                         FormatChange format = {}) {
    StoryEdit edit;
    edit.start = start;
    edit.end = end;
    edit.replacement = text;
    edit.format = format;
    return edit;
}

} // namespace wordproc::testing
