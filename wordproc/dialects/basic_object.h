// The WordBasic dialect ("Word.Basic") over a running word processor.
#pragma once

#include "word/word.h"
#include "wordproc/engine/word_instance.h"

#include <memory>

namespace wordproc {

std::shared_ptr<word::WordBasic> basicObject(std::shared_ptr<WordInstance> instance);

} // namespace wordproc
