#include "wordproc/wordproc.h"

#include "wordproc/dialects/basic_object.h"
#include "wordproc/dialects/object_model.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/word_window.h"

namespace wordproc {

WordProcessor::WordProcessor() : current_(std::make_shared<std::shared_ptr<WordInstance>>()) {}

WordProcessor::~WordProcessor() = default;

std::shared_ptr<WordInstance> WordProcessor::runningInstance() const {
    return *current_ && (*current_)->isRunning() ? *current_ : nullptr;
}

std::shared_ptr<WordInstance> WordProcessor::start() {
    if (!runningInstance())
        *current_ = std::make_shared<WordInstance>(WordWindow::factory());
    return *current_;
}

std::shared_ptr<word::WordBasic> WordProcessor::createWordBasic() {
    return basicObject(start());
}

std::shared_ptr<word::Document> WordProcessor::createDocument() {
    const auto instance = start();
    return documentObject(instance, instance->createBlank());
}

std::shared_ptr<word::Document> WordProcessor::bindToFile(const QString& path) {
    const auto instance = start();
    return documentObject(instance, instance->open(path));
}

std::shared_ptr<word::Global> WordProcessor::global() {
    return globalObject([current = current_]() {
        if (!*current || !(*current)->isRunning())
            throw word::AutomationError(QStringLiteral("Word is not running."));
        return *current;
    });
}

} // namespace wordproc
