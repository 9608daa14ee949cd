/*
 * Ties a file on disk to the format backend that can read it, and reports format and file errors
 * as automation errors worded as Word's. load() reads the bytes, finds a backend for them and
 * keeps the content it returns. Edits then go to that content, and save() serialises it, replaces
 * the file and only then marks it saved. The onChanged callback, if set, runs after edits and
 * after a completed save.
 */
#include "wordproc/open_document.h"

#include "platform/file_system.h"
#include "platform/text_files.h"
#include "word/word.h"
#include "wordproc/text/text_backend.h"

#include <QFileInfo>

namespace wordproc {

namespace {

// Larger files are refused before reading: no document Verbex scans comes near it.
constexpr qint64 maxFileLength = 512ll * 1024 * 1024;

} // namespace

OpenDocument::OpenDocument(QString path, QString name, QString formatName,
                           std::unique_ptr<LoadedDocument> content)
    : path_(std::move(path)), name_(std::move(name)), formatName_(std::move(formatName)),
      content_(std::move(content)) {}

std::shared_ptr<OpenDocument> OpenDocument::load(const QString& path) {
    QString why;
    const std::optional<QByteArray> bytes = platform::readWholeFile(path, maxFileLength, &why);
    if (!bytes)
        throw word::AutomationError(QStringLiteral("Word cannot open %1. %2").arg(path, why));
    const FormatBackend* backend = backendFor(*bytes, path);
    if (!backend)
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1: its format is not known.").arg(path));
    try {
        // The absolute path is kept, so a later save reaches the same file even if the current
        // directory has changed.
        const QFileInfo info(path);
        return std::shared_ptr<OpenDocument>(
            new OpenDocument(info.absoluteFilePath(), info.fileName(), backend->name(),
                             backend->load(*bytes, info.absoluteFilePath())));
    } catch (const FormatError& error) {
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1. %2").arg(path, error.reason()));
    } catch (const std::bad_alloc&) {
        throw word::AutomationError(
            QStringLiteral("Word cannot open %1: there is not enough memory.").arg(path));
    }
}

// The text backend, given no bytes, supplies the empty content. The empty path marks a document
// that save() has no file for.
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
    content_->apply(edits);
    if (onChanged)
        onChanged();
}

void OpenDocument::save() {
    checkOpen();
    // An unmodified document returns here, so saving it succeeds even when it is read-only or has
    // no path.
    if (!content_->isModified())
        return;
    if (path_.isEmpty())
        throw word::AutomationError(
            QStringLiteral("%1 has never been saved: it has no file to save to.").arg(name_));
    if (readOnly)
        throw word::AutomationError(
            QStringLiteral("%1 was opened read-only and cannot be saved over.").arg(path_));
    QByteArray bytes;
    try {
        // All bytes are produced before the file is touched, so a document that cannot be
        // serialised leaves the file as it was.
        bytes = content_->serialize();
    } catch (const FormatNotWritable& error) {
        throw word::AutomationError(error.reason());
    } catch (const FormatError& error) {
        throw word::AutomationError(
            QStringLiteral("Word cannot save %1. %2").arg(path_, error.reason()));
    }
    QString why;
    if (!platform::writeFileAtomically(path_, bytes, &why))
        throw word::AutomationError(QStringLiteral("Word cannot save %1. %2").arg(path_, why));
    // Reached only once the file is written, so after a failed save the document still counts as
    // modified and can be saved again.
    content_->markSaved();
    if (onChanged)
        onChanged();
}

} // namespace wordproc
