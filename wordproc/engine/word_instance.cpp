#include "wordproc/engine/word_instance.h"

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "word/word.h"
#include "wordproc/compare/story_compare.h"
#include "wordproc/engine/macro_text.h"

#include <QDateTime>

namespace wordproc {

WordInstance::WordInstance(InstanceViewFactory makeView) : makeView_(std::move(makeView)) {}
WordInstance::~WordInstance() = default;

void WordInstance::checkRunning() const {
    if (!running_)
        throw word::AutomationError(
            QStringLiteral("The object invoked has disconnected from its clients: Word has "
                           "quit."));
}

std::shared_ptr<OpenDocument> WordInstance::open(const QString& path) {
    checkRunning();
    const QString absolute = platform::absolutePath(path);
    if (const std::shared_ptr<OpenDocument> document = openDocumentOf(absolute)) {
        document->reloadIfChangedOnDisk();
        activate(document);
        return document;
    }
    std::shared_ptr<OpenDocument> document = load(path, absolute);
    document->onChanged = [this] { emit documentsChanged(); };
    document->saveWriter = saveWriter_;
    restActive();
    documents_.prepend(document);
    index(document);
    emit documentsChanged();
    return document;
}

// The file read ahead when it was, and the file is still the one that was read; read here
// otherwise.
std::shared_ptr<OpenDocument> WordInstance::load(const QString& path, const QString& absolute) {
    letWrittenDocumentsRest();
    // Another name of a file still being written (a hard link) is read once it is written.
    if (saveWriter_)
        if (const std::optional<platform::FileStamp> stamp = platform::fileStamp(absolute))
            saveWriter_->waitForFile(*stamp);
    if (readAhead_) {
        std::optional<ReadFile> read = readAhead_->take(absolute);
        const std::optional<platform::FileStamp> now = platform::fileStamp(absolute);
        if (read && read->stamp && now && now->sameContentAs(*read->stamp))
            return OpenDocument::fromRead(path, std::move(*read));
    }
    return OpenDocument::load(path);
}

// The open document of the file at `absolute`, found by the file's canonical path (a link and
// its target are one file). The index holds the canonical path each document had when it
// was opened; a document counts only while its own path still leads to that file.
std::shared_ptr<OpenDocument> WordInstance::openDocumentOf(const QString& absolute) const {
    const QString canonical = platform::canonicalPath(absolute);
    if (canonical.isEmpty())
        return nullptr; // no such file (any more): it is opened, and fails, afresh
    const auto candidates = byCanonicalPath_.constFind(canonical);
    if (candidates == byCanonicalPath_.constEnd())
        return nullptr;
    // Most recently active first, as the documents are ordered.
    std::shared_ptr<OpenDocument> found;
    qsizetype foundAt = documents_.size();
    for (const std::shared_ptr<OpenDocument>& document : *candidates) {
        if (platform::canonicalPath(document->path()) != canonical)
            continue;
        const qsizetype at = documents_.indexOf(document);
        if (at >= 0 && at < foundAt) {
            found = document;
            foundAt = at;
        }
    }
    return found;
}

void WordInstance::index(const std::shared_ptr<OpenDocument>& document) {
    if (document->path().isEmpty())
        return;
    const QString canonical = platform::canonicalPath(document->path());
    if (canonical.isEmpty())
        return;
    byCanonicalPath_[canonical].append(document);
    indexedAs_.insert(document.get(), canonical);
}

void WordInstance::unindex(const std::shared_ptr<OpenDocument>& document) {
    const auto at = indexedAs_.constFind(document.get());
    if (at == indexedAs_.constEnd())
        return;
    const auto candidates = byCanonicalPath_.find(*at);
    candidates->removeAll(document);
    if (candidates->isEmpty())
        byCanonicalPath_.erase(candidates);
    indexedAs_.erase(at);
}

std::shared_ptr<OpenDocument> WordInstance::createBlank() {
    checkRunning();
    std::shared_ptr<OpenDocument> document =
        OpenDocument::blank(QStringLiteral("Document%1").arg(++blankCount_));
    document->onChanged = [this] { emit documentsChanged(); };
    documents_.prepend(document);
    emit documentsChanged();
    return document;
}

std::shared_ptr<OpenDocument> WordInstance::active() const {
    checkRunning();
    if (documents_.isEmpty())
        throw word::AutomationError(
            QStringLiteral("This command is not available because no document is open."));
    // A file another program changed since it was read is read again before any call
    // works on it, unless this copy holds changes of its own (then saving refuses).
    documents_.first()->reloadIfChangedOnDisk();
    return documents_.first();
}

// The active document is about to give way to another: unchanged, it lets its parsed form go
// until it is next touched (see OpenDocument::releaseParsedForm).
void WordInstance::restActive() {
    if (documents_.isEmpty())
        return;
    const std::shared_ptr<OpenDocument>& resting = documents_.first();
    if (!resting->releaseParsedForm() && !resting->saveWritten())
        restingWhileWritten_.append(resting);
}

void WordInstance::letWrittenDocumentsRest() {
    restingWhileWritten_.removeIf([this](const std::weak_ptr<OpenDocument>& weak) {
        const std::shared_ptr<OpenDocument> document = weak.lock();
        if (!document)
            return true;
        if (!document->saveWritten())
            return false;
        if (documents_.isEmpty() || documents_.first() != document)
            document->releaseParsedForm();
        return true;
    });
}

void WordInstance::setSaveWriter(std::shared_ptr<SaveWriter> writer) {
    saveWriter_ = std::move(writer);
    for (const std::shared_ptr<OpenDocument>& document : documents_)
        document->saveWriter = saveWriter_;
}

void WordInstance::activate(const std::shared_ptr<OpenDocument>& document) {
    const qsizetype index = documents_.indexOf(document);
    if (index > 0) {
        restActive();
        documents_.move(index, 0);
    }
    emit documentsChanged();
}

void WordInstance::close(const std::shared_ptr<OpenDocument>& document) {
    document->settleSave(); // closed, the document is saved or not, as the write went
    document->markClosed();
    document->onChanged = nullptr;
    documents_.removeAll(document);
    unindex(document);
    emit documentsChanged();
}

void WordInstance::compare(const std::shared_ptr<OpenDocument>& document,
                           const QString& otherPath) {
    checkRunning();
    document->checkOpen();
    const std::shared_ptr<OpenDocument> other = OpenDocument::load(otherPath);
    try {
        document->setComparison(
            compareStories(document->story(), other->story(), QDateTime::currentDateTime()));
    } catch (const std::bad_alloc&) {
        throw word::AutomationError(
            QStringLiteral("Word cannot compare %1 with %2: there is not enough memory.")
                .arg(document->fullName(), otherPath));
    }
    activate(document);
}

void WordInstance::saveAll(bool normalTemplate) {
    checkRunning();
    std::optional<word::AutomationError> firstFailure;
    if (normalTemplate && normalTemplate_) {
        try {
            normalTemplate_->save();
        } catch (const word::AutomationError& error) {
            firstFailure = error;
        }
    }
    for (const auto& document : documents_) {
        // A compared document's file has not changed (its marks are kept beside it), so it
        // is left alone here, as an unchanged one is; saving it directly is refused.
        if (!document->isModified() || document->path().isEmpty())
            continue;
        try {
            document->save();
        } catch (const word::AutomationError& error) {
            if (!firstFailure)
                firstFailure = error;
        }
    }
    if (firstFailure)
        throw *firstFailure;
}

NormalTemplate& WordInstance::normalTemplate() {
    if (!normalTemplate_)
        normalTemplate_ = std::make_unique<NormalTemplate>(NormalTemplate::defaultPath());
    return *normalTemplate_;
}

namespace {

vba::ModuleSource& sourceOf(NormalTemplate& normal, const vba::MacroName& macro) {
    vba::VbaProject* project = normal.project();
    vba::VbaModule* module = project ? project->module(macro.module) : nullptr;
    if (!module)
        throw word::AutomationError(
            QStringLiteral("The module %1 is no longer in the Normal template.").arg(macro.module));
    return module->source;
}

// The window's text, and the way its changes go back into the module.
std::unique_ptr<LoadedDocument> macroContent(NormalTemplate& normal, const vba::MacroName& macro) {
    const std::optional<QString> text = vba::macroText(sourceOf(normal, macro), macro.name);
    if (!text)
        throw word::AutomationError(
            QStringLiteral("The macro %1 is no longer in the Normal template.").arg(macro.name));
    return wordproc::macroText(vba::splitLines(*text), [&normal, macro](const QStringList& lines) {
        if (!vba::setMacroText(sourceOf(normal, macro), macro.name,
                               lines.join(QStringLiteral("\r\n"))))
            throw word::AutomationError(
                QStringLiteral("The macro %1 is no longer in the Normal template.")
                    .arg(macro.name));
    });
}

} // namespace

std::shared_ptr<OpenDocument> WordInstance::openMacro(const QString& name) {
    checkRunning();
    NormalTemplate& normal = normalTemplate();
    const std::optional<vba::MacroName> macro = normal.macroCalled(name);
    if (!macro)
        throw word::AutomationError(
            QStringLiteral("There is no macro named %1 in the Normal template.").arg(name));
    const QString title = QStringLiteral("Global: %1.%2").arg(macro->module, macro->name);
    std::unique_ptr<LoadedDocument> content = macroContent(normal, *macro);
    for (const auto& document : documents_) {
        if (document->isMacroWindow() && document->name() == title) {
            document->replaceContent(std::move(content));
            activate(document);
            return document;
        }
    }
    std::shared_ptr<OpenDocument> window = OpenDocument::macroWindow(title, std::move(content));
    window->onChanged = [this] { emit documentsChanged(); };
    documents_.prepend(window);
    emit documentsChanged();
    return window;
}

void WordInstance::quit(int saveChanges) {
    checkRunning();
    if (saveChanges == -1)
        saveAll();
    for (const auto& document : QList(documents_))
        close(document);
    running_ = false;
    setVisible(false);
    view_.reset();
}

void WordInstance::setVisible(bool visible) {
    visible_ = visible;
    if (visible && !view_ && makeView_)
        view_ = makeView_(*this);
    if (view_)
        view_->setShown(visible);
}

} // namespace wordproc
