// Steps both scans share: reading the term file with its failure box, the time stamp of the
// begin and end lines, and running a Word call whose failure is to be forgotten.
#pragma once

#include "scan/scan_environment.h"
#include "scan/search_terms.h"

#include <optional>

namespace scan {

// The term file in fresh tables. When it cannot be read the pointer is restored, the box
// "Error on open of variable file" is shown and nothing is returned.
std::optional<SearchTerms> readTermsForScan(ScanEnvironment& env);

// The current local date and time as the begin and end lines show it.
QString scanTimeStamp(const ScanEnvironment& env);

bool word95Path(const ScanEnvironment& env);

// Runs one Word call; a failure is forgotten and the caller goes on with its next step.
// Returns whether the call succeeded.
template <typename Step> bool tryStep(Step&& step) {
    try {
        step();
        return true;
    } catch (const word::AutomationError&) {
        return false;
    }
}

} // namespace scan
