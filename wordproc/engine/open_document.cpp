#include "wordproc/engine/open_document.h"

#include "platform/file_system.h"
#include "word/word.h"
#include "wordproc/compare/revisions_docx.h"
#include "wordproc/formats/backend_registry.h"
#include "wordproc/formats/text/text_backend.h"

#include <QFileInfo>

namespace wordproc {

namespace {

// Larger files are refused before reading: no document Verbex scans comes near it.
constexpr qint64 maxFileLength = 512ll * 1024 * 1024;

// Writes what `serialize` makes to `path` atomically; a failure of either is thrown as the
// automation error naming the file.
// `stamp` is the file as it was read: a file moved away meanwhile is created anew as it was.
void writeAtomically(const QString& path, const std::function<QByteArray()>& serialize,
                     const std::optional<platform::FileStamp>& stamp = std::nullopt) {
    QByteArray bytes;
    try {
        bytes = serialize();
    } catch (const FormatError& error) {
        throw word::AutomationError(
            QStringLiteral("Word cannot save %1. %2").arg(path, error.reason()));
    }
    QString why;
    if (!platform::replaceFileContent(path, bytes, stamp, &why))
        throw word::AutomationError(QStringLiteral("Word cannot save %1. %2").arg(path, why));
}

} // namespace

OpenDocument::OpenDocument(QString path, QString name, QString formatName,
                           std::unique_ptr<LoadedDocument> content)
    : path_(std::move(path)), name_(std::move(name)), formatName_(std::move(formatName)),
      content_(std::move(content)) {}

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
        read.content = read.backend->load(*bytes, path);
    } catch (const FormatError& error) {
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1. %2").arg(path, error.reason()));
    } catch (const std::bad_alloc&) {
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1: there is not enough memory.").arg(path));
    }
    return read;
}

std::shared_ptr<OpenDocument> OpenDocument::load(const QString& path) {
    return fromRead(path, readFile(path));
}

std::shared_ptr<OpenDocument> OpenDocument::fromRead(const QString& path, ReadFile read) {
    const QFileInfo info(path);
    std::shared_ptr<OpenDocument> document(new OpenDocument(
        info.absoluteFilePath(), info.fileName(), read.backend->name(), std::move(read.content)));
    document->stamp_ = read.stamp;
    return document;
}

bool OpenDocument::changedOnDisk() const {
    if (path_.isEmpty() || !stamp_)
        return false;
    const std::optional<platform::FileStamp> now = platform::fileStamp(path_);
    return now && !now->sameContentAs(*stamp_);
}

bool OpenDocument::reloadIfChangedOnDisk() {
    if (closed_ || isModified() || !changedOnDisk())
        return false;
    try {
        ReadFile read = readFile(path_);
        content_ = std::move(read.content);
        formatName_ = read.backend->name();
        stamp_ = read.stamp;
        ++revision_;
    } catch (const word::AutomationError&) {
        return false;
    }
    selectionStart = selectionEnd = 0;
    if (onChanged)
        onChanged();
    return true;
}

bool OpenDocument::releaseParsedForm() {
    if (!content_ || path_.isEmpty() || closed_ || comparison_ || content_->isModified())
        return false;
    content_.reset();
    return true;
}

LoadedDocument& OpenDocument::content() const {
    if (!content_) {
        // Unchanged since it was read or saved: the file holds what the document showed.
        // Read as at any reload, so a change by another program shows as it does there.
        ReadFile read = readFile(path_);
        content_ = std::move(read.content);
        formatName_ = read.backend->name();
        stamp_ = read.stamp;
        ++revision_;
    }
    return *content_;
}

std::shared_ptr<OpenDocument> OpenDocument::blank(const QString& name) {
    return std::shared_ptr<OpenDocument>(new OpenDocument(
        QString(), name, QStringLiteral("blank"), textBackend().load(QByteArray(), QString())));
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
        throw word::AutomationError(
            QStringLiteral("Word cannot save %1: another program changed the file after it was "
                           "opened. It was not saved, so that newer file is kept.")
                .arg(path_));
    writeAtomically(
        path_, [this] { return content_->serialize(); }, stamp_);
    stamp_ = platform::fileStamp(path_);
    content_->markSaved();
    if (onChanged)
        onChanged();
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
    const QFileInfo target(path);
    if (!path_.isEmpty() && target.exists() &&
        target.canonicalFilePath() == QFileInfo(path_).canonicalFilePath())
        throw word::AutomationError(
            QStringLiteral("The compared document is not saved over %1: choose a new name.")
                .arg(path_));
    writeAtomically(path, [this] { return revisionsDocx(*comparison_); });
}

} // namespace wordproc
