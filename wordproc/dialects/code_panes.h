// Word 97's Visual Basic editor as the object model reaches it: VBE.CodePanes holds one pane
// for each code module of the Normal template (first) and of the active document, looked
// up afresh at every call, so a pane never reports another document's modules.
#pragma once

#include "word/word.h"
#include "wordproc/engine/word_instance.h"

#include <memory>

namespace wordproc {

std::shared_ptr<word::VBE> vbeObject(std::shared_ptr<WordInstance> instance);

} // namespace wordproc
