// The search for one term in the document being scanned: ask Word whether the term occurs,
// write "Found <term> in <document>" when it does, then highlight red, clear to black or
// replace every match as the option boxes say.
#pragma once

#include "scan/scan_environment.h"
#include "scan/search_terms.h"

namespace scan {

// A term Word could not search (a pattern it rejects, a text too long for its find, a
// pattern too costly to finish) gets the line
//   Search for <term> in <document> stopped: <Word's reason>
// and the scan goes on with the next term.
void writeSearchStopped(ScanEnvironment& env, const QString& term, const word::SearchError& error);

// Word 95, through WordBasic on the WordLink.
enum class Word95Failures {
    SkipStep, // a failing call is skipped and the search goes on with its next step
    EndTerm,  // a failing call ends this term's search; nothing more is written for it
};
void searchTermWord95(ScanEnvironment& env, const SearchTerms& terms, int index,
                      Word95Failures onFailure);

// Word 97, through the find object of the active document's content. Any failing call
// propagates as word::AutomationError; the scan then aborts, unless it is a
// word::SearchError, which ends only this term.
void searchTermWord97(ScanEnvironment& env, const SearchTerms& terms, int index);

} // namespace scan
