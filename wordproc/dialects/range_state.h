// What a Word 97 range and its find, replacement and font objects share: the range's span
// in its document and the find settings, which persist as long as the range does.
#pragma once

#include "wordproc/engine/open_document.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"

#include <memory>
#include <optional>

namespace wordproc {

// The matches of a forward find over a whole story from `from` on, kept while the story stays as
// it was: the replace-all that follows a find (and finds that go on after a match) take them
// instead of searching again.
struct KeptMatches {
    FindOptions options;
    const OpenDocument* document = nullptr;
    quint64 revision = 0;
    qsizetype from = 0;
    QList<Match> matches;
};

struct FindSettings {
    FindOptions options;
    bool forward = true;
    int wrap = 0; // wdFindStop 0, wdFindContinue 1, wdFindAsk 2
    bool format = false;
    bool found = false;
    QString replacementText;
    ReplacementFormat replacementFormat;
    std::optional<KeptMatches> kept;
};

struct RangeState {
    std::shared_ptr<WordInstance> instance;
    std::shared_ptr<OpenDocument> document;
    qsizetype start = 0;
    qsizetype end = 0;
    bool isMatch = false; // narrowed by a successful find: the next one goes on after it
    // Where the range started before finds narrowed it: replace-all starts here, so that
    // matches passed over by repeated finds on the same range are replaced too.
    qsizetype origin = 0;
    FindSettings find;

    // Throws when Word has quit or the document was closed; clamps the span to the story.
    void check() {
        instance->checkRunning();
        document->checkOpen();
        const qsizetype length = document->storyLength();
        start = std::min(start, length);
        origin = std::min(origin, start);
        end = std::clamp(end, start, length);
    }
};

// Runs Find.Execute with the settings already merged into `range.find`; `replace` is
// wdReplaceNone 0, wdReplaceOne 1 or wdReplaceAll 2.
bool executeFind(RangeState& range, int replace);

} // namespace wordproc
