// The finder for a dialect's find settings, and searches with it: a search text that cannot
// be searched for is an automation error, as in Word; one Word refuses to search is a
// word::SearchError, which ends only that term's search.
#pragma once

#include "word/word.h"
#include "wordproc/find/finder.h"

#include <utility>

namespace wordproc {

[[noreturn]] inline void throwAutomationError(const FindError& error) {
    if (error.kind() == FindError::Kind::EmptyText)
        throw word::AutomationError(error.message());
    throw word::SearchError(error.message());
}

// Runs a search (or makes a finder), turning a FindError into Word's error.
template <typename Search> auto searching(Search&& search) {
    try {
        return std::forward<Search>(search)();
    } catch (const FindError& error) {
        throwAutomationError(error);
    }
}

inline Finder finderFor(const FindOptions& options) {
    return searching([&] { return Finder(options); });
}

inline std::optional<Match> nextMatch(const Finder& finder, const QString& story, qsizetype from,
                                      qsizetype to) {
    return searching([&] { return finder.next(story, from, to); });
}

inline std::optional<Match> previousMatch(const Finder& finder, const QString& story,
                                          qsizetype from, qsizetype to) {
    return searching([&] { return finder.previous(story, from, to); });
}

inline QList<Match> allMatches(const Finder& finder, const QString& story, qsizetype from,
                               qsizetype to) {
    return searching([&] { return finder.all(story, from, to); });
}

} // namespace wordproc
