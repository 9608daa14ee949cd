#include "wordproc/engine/open_document.h"

#include "platform/file_system.h"
#include "platform/paths.h"
#include "word/word.h"
#include "wordproc/compare/revisions_docx.h"
#include "wordproc/formats/backend_registry.h"
#include "wordproc/formats/text/text_backend.h"

#include <algorithm>

namespace wordproc {

namespace {

// Larger files are refused before reading: no document Verbex scans comes near it.
constexpr qint64 maxFileLength = 512ll * 1024 * 1024;

// What `serialize` makes of a document about to be saved to `path`; a refusal is thrown as the
// automation error naming the file.
QByteArray contentToSave(const QString& path, const std::function<QByteArray()>& serialize) {
    try {
        return serialize();
    } catch (const FormatNotWritable& error) {
        // The refusal names the file itself.
        throw word::AutomationError(error.reason());
    } catch (const FormatError& error) {
        throw word::AutomationError(
            QStringLiteral("Word cannot save %1. %2").arg(path, error.reason()));
    }
}

// Writes what `serialize` makes to `path` atomically; a failure of either is thrown as the
// automation error naming the file.
// `stamp` is the file as it was read: a file moved away meanwhile is created anew as it was.
void writeAtomically(const QString& path, const std::function<QByteArray()>& serialize,
                     const std::optional<platform::FileStamp>& stamp = std::nullopt) {
    const QByteArray bytes = contentToSave(path, serialize);
    QString why;
    if (!platform::replaceFileContent(path, bytes, stamp, &why))
        throw word::AutomationError(QStringLiteral("Word cannot save %1. %2").arg(path, why));
}

// A legacy document whose text its backend refuses (an encrypted or damaged .doc) still opens when
// it carries macros: its project is read and rewritten apart from the text, which stays an empty
// story.
bool openWithoutText(ReadFile& read, const QString& path, const QByteArray& bytes,
                     const FormatError& error) {
    if (!DocumentProject::legacyFileHasProject(bytes))
        return false;
    read.content = textBackend().load(QByteArray(), QString());
    read.unreadableText =
        QStringLiteral("Word cannot read the text of %1. %2").arg(path, error.reason());
    return true;
}

} // namespace

OpenDocument::OpenDocument(QString path, QString name, QString formatName,
                           std::unique_ptr<LoadedDocument> content)
    : path_(std::move(path)), name_(std::move(name)), formatName_(std::move(formatName)),
      content_(std::move(content)) {}

OpenDocument::~OpenDocument() {
    if (pendingSave_)
        pendingSave_->outcome->wait(); // the file is written whole before the document goes
}

ReadFile readFile(const QString& path) {
    ReadFile read;
    // Taken before reading: a change while reading shows as a change at the next save.
    read.stamp = platform::fileStamp(path);
    QString why;
    const std::optional<QByteArray> bytes = platform::readWholeFile(path, maxFileLength, &why);
    if (!bytes)
        throw word::AutomationError(QStringLiteral("Word cannot open %1. %2").arg(path, why));
    read.backend = backendFor(*bytes, path);
    if (!read.backend)
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1: its format is not known.").arg(path));
    try {
        read.content = read.backend->load(*bytes, platform::absolutePath(path));
    } catch (const FormatError& error) {
        if (!openWithoutText(read, path, *bytes, error))
            throw word::AutomationError(
                QStringLiteral("Word cannot open %1. %2").arg(path, error.reason()));
    } catch (const std::bad_alloc&) {
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1: there is not enough memory.").arg(path));
    }
    if (const std::optional<ProjectContainer> container = DocumentProject::containerOf(*bytes))
        read.project = std::make_unique<DocumentProject>(*container, *bytes);
    return read;
}

std::shared_ptr<OpenDocument> OpenDocument::load(const QString& path) {
    return fromRead(path, readFile(path));
}

std::shared_ptr<OpenDocument> OpenDocument::fromRead(const QString& path, ReadFile read) {
    // By text alone, so that a name not valid in the locale's encoding keeps its bytes.
    const QString absolute = platform::absolutePath(path);
    std::shared_ptr<OpenDocument> document(
        new OpenDocument(absolute, absolute.section(u'/', -1), QString(), nullptr));
    document->takeRead(std::move(read));
    return document;
}

void OpenDocument::takeRead(ReadFile read) const {
    content_ = std::move(read.content);
    formatName_ = read.backend->name();
    stamp_ = read.stamp;
    project_ = std::move(read.project);
    unreadableText_ = read.unreadableText;
    ++revision_;
}

bool OpenDocument::changedOnDisk() const {
    settleSave();
    if (path_.isEmpty() || !stamp_)
        return false;
    const std::optional<platform::FileStamp> now = platform::fileStamp(path_);
    return now && !now->sameContentAs(*stamp_);
}

bool OpenDocument::reloadIfChangedOnDisk() {
    if (closed_ || isModified() || !changedOnDisk())
        return false;
    try {
        takeRead(readFile(path_));
    } catch (const word::AutomationError&) {
        return false;
    }
    selectionStart = selectionEnd = 0;
    if (onChanged)
        onChanged();
    return true;
}

bool OpenDocument::releaseParsedForm() {
    if (!saveWritten()) {
        releaseWhenWritten_ = true; // the write's outcome decides whether it holds changes
        return false;
    }
    settleSave();
    return letParsedFormGo();
}

bool OpenDocument::letParsedFormGo() const {
    if (!content_ || path_.isEmpty() || closed_ || comparison_ || isModified())
        return false;
    content_.reset();
    return true;
}

LoadedDocument& OpenDocument::content() const {
    releaseWhenWritten_ = false; // touched again: it is in use
    settleSave();
    if (!content_) {
        // Unchanged since it was read or saved: the file holds what the document showed.
        // Read as at any reload, so a change by another program shows as it does there.
        takeRead(readFile(path_));
    }
    return *content_;
}

std::shared_ptr<OpenDocument> OpenDocument::blank(const QString& name) {
    return std::shared_ptr<OpenDocument>(new OpenDocument(
        QString(), name, QStringLiteral("blank"), textBackend().load(QByteArray(), QString())));
}

std::shared_ptr<OpenDocument> OpenDocument::macroWindow(const QString& name,
                                                        std::unique_ptr<LoadedDocument> content) {
    std::shared_ptr<OpenDocument> window(
        new OpenDocument(QString(), name, QStringLiteral("macro"), std::move(content)));
    window->macroWindow_ = true;
    return window;
}

void OpenDocument::replaceContent(std::unique_ptr<LoadedDocument> content) {
    settleSave();
    content_ = std::move(content);
    ++revision_;
    selectionStart = selectionEnd = 0;
    if (onChanged)
        onChanged();
}

bool OpenDocument::isModified() const {
    settleSave();
    return (content_ && content_->isModified()) || (project_ && project_->isModified());
}

void OpenDocument::checkTextReadable() const {
    // The document and Word are fine, only its text cannot be searched: a caller goes on
    // with its next document rather than taking Word for gone.
    if (!unreadableText_.isEmpty())
        throw word::SearchError(unreadableText_);
}

vba::VbaProject* OpenDocument::macroProject() {
    checkOpen();
    content(); // a project let go with the parsed form comes back with it
    if (!project_)
        return nullptr;
    try {
        return project_->project();
    } catch (const FormatError& error) {
        throw word::AutomationError(QStringLiteral("Word cannot read the macros of %1. %2")
                                        .arg(fullName(), error.reason()));
    }
}

void OpenDocument::projectChanged() {
    if (onChanged)
        onChanged();
}

void OpenDocument::checkOpen() const {
    if (closed_)
        throw word::AutomationError(
            QStringLiteral("The document %1 has been closed; the object is no longer valid.")
                .arg(fullName()));
}

void OpenDocument::apply(const QList<StoryEdit>& edits) {
    if (edits.isEmpty())
        return;
    checkTextReadable();
    if (comparison_)
        throw word::AutomationError(
            QStringLiteral("%1 shows the marks of a compare and cannot be changed.")
                .arg(fullName()));
    content().apply(edits);
    ++revision_;
    if (onChanged)
        onChanged();
}

void OpenDocument::save() {
    checkOpen();
    if (comparison_)
        throw word::AutomationError(
            QStringLiteral("%1 shows the marks of a compare; they are never saved over the "
                           "file. Save the compared document under a new name.")
                .arg(fullName()));
    if (!isModified())
        return;
    if (path_.isEmpty())
        throw word::AutomationError(
            QStringLiteral("%1 has never been saved: it has no file to save to.").arg(name_));
    if (readOnly)
        throw word::AutomationError(
            QStringLiteral("%1 was opened read-only and cannot be saved over.").arg(path_));
    if (changedOnDisk())
        throw word::AutomationError(changedByAnotherProgram(path_));
    if (saveWriter) {
        saveBehind();
        return;
    }
    QByteArray written;
    writeAtomically(
        path_, [this, &written] { return written = serializedFile(content()); }, stamp_);
    tookSave(platform::fileStamp(path_), written);
}

// Hands the save to the writer. The content is made there too when it makes contents, from the
// parsed form, which nothing touches until the outcome is taken (content() settles the save
// first); the parsed form is weighed as the file as read or its markup, whichever is more. A
// format that is never written refuses here, at once.
void OpenDocument::saveBehind() {
    LoadedDocument& text = content();
    auto make = [this, parsed = &text] {
        return contentToSave(path_, [&] { return serializedFile(*parsed); });
    };
    if (!text.isWritable() || !saveWriter->makesContent) {
        pendingSave_ = saveWriter->write(path_, make(), stamp_);
        return;
    }
    const qint64 weight = std::max(stamp_ ? stamp_->size : 0, text.parsedMarkupBytes());
    pendingSave_ = saveWriter->write(path_, std::move(make), stamp_, weight);
}

// The file holds what the document shows since a save wrote `written`.
void OpenDocument::tookSave(const std::optional<platform::FileStamp>& stamp,
                            const QByteArray& written) const {
    stamp_ = stamp;
    content().markSaved();
    if (project_)
        project_->saved(written);
    if (onChanged)
        onChanged();
}

bool OpenDocument::saveWritten() const {
    return !pendingSave_ || pendingSave_->outcome->isReady();
}

void OpenDocument::settleSave() const {
    if (!pendingSave_)
        return;
    const std::shared_ptr<SaveJob> job = std::exchange(pendingSave_, nullptr);
    const bool release = std::exchange(releaseWhenWritten_, false);
    if (!job->outcome->wait().isEmpty())
        return; // not saved: the changes stay, and the failure was told to the saver
    tookSave(job->written, job->bytes); // the parsed form stayed while the save was under way
    if (release)
        letParsedFormGo();
}

QByteArray OpenDocument::serializedFile(LoadedDocument& text) const {
    // Only the project changed: the rest of the file stays as it was read.
    QByteArray bytes = text.isModified() || !project_ ? text.serialize() : project_->bytes();
    if (project_)
        bytes = project_->rewrite(bytes);
    return bytes;
}

void OpenDocument::setComparison(ComparedDocument compared) {
    comparison_ = std::make_unique<const ComparedDocument>(std::move(compared));
    if (onChanged)
        onChanged();
}

void OpenDocument::saveComparison(const QString& path) const {
    checkOpen();
    if (!comparison_)
        throw word::AutomationError(
            QStringLiteral("%1 has not been compared with another file.").arg(fullName()));
    const QString target = platform::canonicalPath(path);
    if (!path_.isEmpty() && !target.isEmpty() && target == platform::canonicalPath(path_))
        throw word::AutomationError(
            QStringLiteral("The compared document is not saved over %1: choose a new name.")
                .arg(path_));
    writeAtomically(path, [this] { return revisionsDocx(*comparison_); });
}

} // namespace wordproc
