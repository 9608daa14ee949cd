// The shortest edit script between two sequences, from dtl (Wu, Manber and Myers' O(NP)
// algorithm: fast when the sequences are much alike), as the steps that walk both.
#pragma once

#include <dtl/dtl.hpp>
#include <vector>

namespace wordproc {

// Which elements of `a` and `b` the script keeps, deletes from `a` and adds from `b`.
enum class Step { Common, Deleted, Added };

template <typename T>
void appendEditSteps(const std::vector<T>& a, const std::vector<T>& b, std::vector<Step>& steps) {
    // dtl caps the search path it records (and then continues from a partial script), so
    // its memory stays bounded on long inputs with many differences. Its "huge" mode would
    // only reserve that cap up front, tens of megabytes for every paragraph: not used.
    dtl::Diff<T, std::vector<T>> diff(a, b);
    diff.compose();
    for (const auto& element : diff.getSes().getSequence()) {
        switch (element.second.type) {
        case dtl::SES_COMMON:
            steps.push_back(Step::Common);
            break;
        case dtl::SES_DELETE:
            steps.push_back(Step::Deleted);
            break;
        default:
            steps.push_back(Step::Added);
        }
    }
}

template <typename T>
std::vector<Step> editSteps(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<Step> steps;
    steps.reserve(a.size() + b.size());
    appendEditSteps(a, b, steps);
    return steps;
}

} // namespace wordproc
