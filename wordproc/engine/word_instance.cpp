#include "wordproc/engine/word_instance.h"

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
    // Compared by the paths' bytes (file_system.h): a name not valid in the locale's
    // encoding is the same file too.
    const QString canonical = platform::canonicalPath(absolute);
    for (const auto& document : documents_) {
        if (!document->path().isEmpty() && !canonical.isEmpty() &&
            platform::canonicalPath(document->path()) == canonical) {
            document->reloadIfChangedOnDisk();
            activate(document);
            return document;
        }
    }
    std::shared_ptr<OpenDocument> document = OpenDocument::load(path);
    document->onChanged = [this] { emit documentsChanged(); };
    documents_.prepend(document);
    emit documentsChanged();
    return document;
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

void WordInstance::activate(const std::shared_ptr<OpenDocument>& document) {
    const qsizetype index = documents_.indexOf(document);
    if (index > 0)
        documents_.move(index, 0);
    emit documentsChanged();
}

void WordInstance::close(const std::shared_ptr<OpenDocument>& document) {
    document->markClosed();
    document->onChanged = nullptr;
    documents_.removeAll(document);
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
