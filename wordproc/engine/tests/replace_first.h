// Editing an open document in engine tests.
#pragma once

#include "wordproc/engine/open_document.h"

#include <gtest/gtest.h>

namespace wordproc::testing {

// Replaces the first occurrence of `from` in the story by `to`.
inline void replaceFirst(OpenDocument& document, const QString& from, const QString& to) {
    const qsizetype at = document.story().text.indexOf(from);
    ASSERT_GE(at, 0);
    document.apply({StoryEdit{at, at + from.size(), to, {}}});
}

} // namespace wordproc::testing
