// Runs the scan over a list of documents, `jobs` at a time, each worker thread with a word
// processor of its own; reports come back whole and in list order, so the output of N jobs
// equals that of one.
#pragma once

#include "batch/document_scan.h"

#include <functional>

namespace batch {

struct RunCallbacks {
    // Each document's report, in list order, on the calling thread.
    std::function<void(const DocumentReport&)> report;
    // How many documents are done, after each one (on the calling thread).
    std::function<void(int done)> progress;
};

// Returns the number of documents that failed.
int runBatch(const BatchRequest& request, const scan::SearchTerms& terms,
             const QStringList& documents, const platform::Clock& clock,
             const RunCallbacks& callbacks);

} // namespace batch
