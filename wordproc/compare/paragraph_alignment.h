// Lines up the paragraphs of two documents. Paragraphs that occur exactly once in each
// document, in the same order in both, are taken as fixed points first; only the stretches
// between them go through the edit-script search. A reader recognises a unique paragraph as
// the same place in both documents, and the search stays small however many paragraphs were
// edited far apart, so time and memory grow with the documents' length.
#pragma once

#include "wordproc/compare/edit_steps.h"

#include <vector>

namespace wordproc {

// `a` and `b` number the paragraphs, equal text giving equal numbers in [0, distinct).
std::vector<Step> alignParagraphs(const std::vector<int>& a, const std::vector<int>& b,
                                  int distinct);

} // namespace wordproc
