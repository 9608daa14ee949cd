// The edits the format fuzz targets make to whatever story they read: every third
// character highlighted, replaced or deleted in turn.
#pragma once

#include "wordproc/story/story.h"

namespace wordproc::fuzzing {

inline QList<StoryEdit> editsFor(const Story& story, const QString& replacement) {
    const QString& text = story.text;
    QList<StoryEdit> edits;
    for (qsizetype i = 0; i + 1 < text.size() && edits.size() < 64; i += 3) {
        if (text[i] == paragraphMark || text[i + 1] == paragraphMark)
            continue;
        StoryEdit edit;
        edit.start = i;
        edit.end = i + 1;
        switch (edits.size() % 3) {
        case 0:
            edit.format.color = 0xFF0000;
            edit.format.bold = false;
            break;
        case 1:
            edit.replacement = replacement;
            break;
        default:
            edit.replacement = QString();
            break;
        }
        edits.append(edit);
    }
    return edits;
}

} // namespace wordproc::fuzzing
