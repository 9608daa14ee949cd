#include "wordproc/wordproc.h"

#include "wordproc/dialects/basic_object.h"
#include "wordproc/dialects/object_model.h"
#include "wordproc/engine/read_ahead.h"
#include "wordproc/engine/save_writer.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/word_window.h"

#include <QFileInfo>
#include <algorithm>

namespace wordproc {

WordProcessor::WordProcessor()
    : current_(std::make_shared<std::shared_ptr<WordInstance>>()), readAheadWorkers_(0) {}

WordProcessor::~WordProcessor() = default;

std::shared_ptr<WordInstance> WordProcessor::runningInstance() const {
    return *current_ && (*current_)->isRunning() ? *current_ : nullptr;
}

std::shared_ptr<WordInstance> WordProcessor::start() {
    if (!runningInstance()) {
        *current_ = std::make_shared<WordInstance>(WordWindow::factory());
        (*current_)->setReadAhead(readAhead_);
        (*current_)->setSaveWriter(saveWriter_);
    }
    return *current_;
}

void WordProcessor::setReadAheadWorkers(int workers) {
    readAheadWorkers_ = std::max(0, workers);
    readAhead_.reset();
    if (runningInstance())
        (*current_)->setReadAhead(nullptr);
}

void WordProcessor::prefetch(const QStringList& paths) {
    if (readAheadWorkers_ == 0)
        return;
    if (!readAhead_) {
        // Sixteen files per worker past the one being opened: a large document takes as long to
        // parse as dozens of small ones, and the workers must be that far ahead for it to be
        // ready when the scan reaches it; the parsed files waiting stay a bounded few.
        readAhead_ = std::make_shared<ReadAhead>(readAheadWorkers_, 16 * readAheadWorkers_);
        if (runningInstance())
            (*current_)->setReadAhead(readAhead_);
    }
    QStringList absolute;
    absolute.reserve(paths.size());
    for (const QString& path : paths)
        absolute.append(QFileInfo(path).absoluteFilePath());
    readAhead_->schedule(absolute);
}

void WordProcessor::setSavesBehind(bool behind) {
    // Two writers: one flushing a file while the next is written.
    if (behind && !saveWriter_)
        saveWriter_ = std::make_shared<SaveWriter>(2);
    else if (!behind)
        saveWriter_.reset(); // documents still being written keep their own outcomes
    if (runningInstance())
        (*current_)->setSaveWriter(saveWriter_);
}

std::shared_ptr<word::SaveOutcome> WordProcessor::takeSaveOutcome() {
    return saveWriter_ ? saveWriter_->takeLatest() : nullptr;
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
