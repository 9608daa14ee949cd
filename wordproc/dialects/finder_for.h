// The finder for a dialect's find settings; a search text that cannot be searched for is an
// automation error, as in Word.
#pragma once

#include "word/word.h"
#include "wordproc/find/finder.h"

namespace wordproc {

inline Finder finderFor(const FindOptions& options) {
    try {
        return Finder(options);
    } catch (const FindError& error) {
        throw word::AutomationError(error.message());
    }
}

} // namespace wordproc
