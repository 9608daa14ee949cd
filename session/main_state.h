// The main window's state, shared by the document opener and the scans.
// Member names are the names the program has always used for them.
#pragma once

#include "word/word_link.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace session {

// The argument block of the WordBasic find and replace calls, passed field by field.
struct FindArgs {
    QString Replacement;
    int16_t MatchCase = 0;
    int16_t WholeWord = 0;
    int16_t Wildcards = 0;
    int16_t SoundsLike = 0;
    int16_t FindNext = 0;   // stays 0
    int16_t ReplaceOne = 0; // stays 0
    int16_t ReplaceAll = 0;
    int16_t Format = 0;
    int16_t Wrap = 0; // stays 0
};

struct MainState {
    word::WordLink WordLink;
    std::shared_ptr<word::Document> WordDocument;
    int16_t DocumentCount = 0;
    // Working fields of the search-term parse.
    int16_t SplitStart = 0;
    int16_t BlankPosition = 0;
    QString TermPart;
    QString RestPart;
    QString TrimmedRest;

    QString MessageLine;
    QString CurrentDocument;
    int16_t SkipDocument = 0;
    int16_t DocumentIndex = 0;
    int16_t MatchCount = 0;
    session::FindArgs FindArgs;

    // Working fields of Scan Modules.
    int16_t MacroCount = 0;
    QString CurrentMacro;
    int16_t PaneCount = 0;
    int16_t PaneIndex = 0;
    int32_t PaneLineCount = 0;
    QString ModuleName;
    int16_t PassCount = 0;
};

} // namespace session
