/*
 * Aligns two sequences of paragraph numbers and returns the steps that walk both. Numbers seen
 * once in each sequence are paired, and the longest set of pairs that keeps its order in both
 * becomes the anchors. The stretch before each anchor, and the one after the last, goes through
 * the edit-script search on its own, and its steps are appended in walking order. Without anchors
 * the whole input is a single stretch.
 */
#include "wordproc/compare/paragraph_alignment.h"

#include <algorithm>

namespace wordproc {

namespace {

struct Anchor {
    size_t inA;
    size_t inB;
};

// Paragraphs found once in each document, in the order of `a`.
std::vector<Anchor> uniquePairs(const std::vector<int>& a, const std::vector<int>& b,
                                int distinct) {
    std::vector<int> countA(size_t(distinct), 0);
    std::vector<int> countB(size_t(distinct), 0);
    std::vector<size_t> whereB(size_t(distinct), 0);
    for (const int number : a)
        ++countA[size_t(number)];
    for (size_t j = 0; j < b.size(); ++j) {
        ++countB[size_t(b[j])];
        whereB[size_t(b[j])] = j;
    }
    std::vector<Anchor> pairs;
    for (size_t i = 0; i < a.size(); ++i) {
        const size_t number = size_t(a[i]);
        if (countA[number] == 1 && countB[number] == 1)
            pairs.push_back({i, whereB[number]});
    }
    return pairs;
}

// The longest run of pairs whose places in `b` increase too (patience sorting: the top of
// each pile, and for each pair the pair below it in the run).
std::vector<Anchor> inOrderInBoth(const std::vector<Anchor>& pairs) {
    std::vector<size_t> pileTops;
    std::vector<size_t> below(pairs.size(), pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        // The binary search works because the tops' places in `b` increase from pile to pile. With
        // places 2, 0, 1 the second pair replaces the first on pile 0, the third opens pile 1 with
        // the second below it, and the run read back is 0, 1.
        const auto pile =
            std::lower_bound(pileTops.begin(), pileTops.end(), pairs[k].inB,
                             [&](size_t top, size_t inB) { return pairs[top].inB < inB; });
        if (pile != pileTops.begin())
            below[k] = *(pile - 1);
        if (pile == pileTops.end())
            pileTops.push_back(k);
        else
            *pile = k;
    }
    std::vector<Anchor> run;
    for (size_t k = pileTops.empty() ? pairs.size() : pileTops.back(); k < pairs.size();
         k = below[k])
        run.push_back(pairs[k]);
    std::reverse(run.begin(), run.end());
    return run;
}

// The edit steps of a[beginA, endA) against b[beginB, endB).
void alignStretch(const std::vector<int>& a, size_t beginA, size_t endA, const std::vector<int>& b,
                  size_t beginB, size_t endB, std::vector<Step>& steps) {
    if (beginA == endA && beginB == endB)
        return;
    const std::vector<int> partA(a.begin() + long(beginA), a.begin() + long(endA));
    const std::vector<int> partB(b.begin() + long(beginB), b.begin() + long(endB));
    appendEditSteps(partA, partB, steps);
}

} // namespace

std::vector<Step> alignParagraphs(const std::vector<int>& a, const std::vector<int>& b,
                                  int distinct) {
    std::vector<Step> steps;
    steps.reserve(a.size() + b.size());
    size_t doneA = 0;
    size_t doneB = 0;
    // The run increases strictly in both sequences, so an anchor is never before doneA or doneB
    // and no stretch ends before it starts.
    for (const Anchor& anchor : inOrderInBoth(uniquePairs(a, b, distinct))) {
        alignStretch(a, doneA, anchor.inA, b, doneB, anchor.inB, steps);
        steps.push_back(Step::Common);
        doneA = anchor.inA + 1;
        doneB = anchor.inB + 1;
    }
    alignStretch(a, doneA, a.size(), b, doneB, b.size(), steps);
    return steps;
}

} // namespace wordproc
