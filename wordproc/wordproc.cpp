#include "wordproc/wordproc.h"

#include "wordproc/dialects/basic_object.h"
#include "wordproc/dialects/object_model.h"
#include "wordproc/engine/read_ahead.h"
#include "wordproc/engine/save_writer.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/word_window.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace wordproc {

namespace {

// The cores this process may run on.
int cores() {
    return QThread::idealThreadCount();
}

int defaultReadAheadWorkers() {
    return std::clamp(cores() - 1, 0, 4);
}

} // namespace

WordProcessor::WordProcessor()
    : current_(std::make_shared<std::shared_ptr<WordInstance>>()),
      readAheadWorkers_(defaultReadAheadWorkers()) {}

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
        // ready when the scan reaches it; what the parsed files waiting hold stays in its budget.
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
    // A writer per core, up to four: making a saved file's content (its XML written, its package
    // compressed) is most of a save's work, and a large document's must not hold up the small
    // ones behind it; at least two, so that one file is made while another is flushed. On a
    // single core the writers only flush.
    if (behind && !saveWriter_) {
        saveWriter_ = std::make_shared<SaveWriter>(std::clamp(cores(), 2, 4));
        saveWriter_->makesContent = cores() > 1;
    } else if (!behind) {
        saveWriter_.reset(); // documents still being written keep their own outcomes
    }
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
