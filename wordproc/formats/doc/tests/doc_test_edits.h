// The edits the find object's replace-all makes, for the .doc tests: a case-sensitive term,
// highlighting in a colour and replacing.
#pragma once

#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"

namespace wordproc::doc::testing {

// Case-sensitive, so that a replacement is written as given and the matches are exactly
// the term's occurrences.
inline FindOptions plain(const QString& term) {
    FindOptions options;
    options.text = term;
    options.matchCase = true;
    return options;
}

inline QList<StoryEdit> replaceAll(const Story& story, const FindOptions& options,
                                   const ReplaceRequest& request) {
    const Finder finder(options);
    return replacementEdits(story.text, finder.all(story.text, 0, story.text.size()), options,
                            request);
}

// The term formatted in Word's colour `index` (6 red, 1 black), its text kept.
inline ReplaceRequest colour(int index, const QString& term) {
    ReplaceRequest request;
    request.replacement = term;
    request.format.colorIndex = index;
    request.formatOn = true;
    return request;
}

inline ReplaceRequest replacement(const QString& text) {
    ReplaceRequest request;
    request.replacement = text;
    return request;
}

} // namespace wordproc::doc::testing
