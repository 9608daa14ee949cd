// The Word 97 object model over a running word processor: Application, Documents, Document,
// Range, Find, Replacement and Font, and the global object.
#pragma once

#include "word/word.h"
#include "wordproc/engine/word_instance.h"

#include <functional>
#include <memory>

namespace wordproc {

std::shared_ptr<word::Application> applicationObject(std::shared_ptr<WordInstance> instance);
std::shared_ptr<word::Document> documentObject(std::shared_ptr<WordInstance> instance,
                                               std::shared_ptr<OpenDocument> document);
// `current` gives the running copy, or throws when there is none.
std::shared_ptr<word::Global> globalObject(std::function<std::shared_ptr<WordInstance>()> current);

} // namespace wordproc
