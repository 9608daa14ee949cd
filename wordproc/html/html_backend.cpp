/*
 * Decides from the first bytes of a file, helped by its name, whether it is HTML, and builds a
 * document from the whole content when asked to load it. Recognition works on a lower-case copy of
 * the start, so tags are found in whatever case they were written, while loading passes the
 * content on unchanged. The backend holds no state, and one instance is shared.
 */
#include "wordproc/html/html_backend.h"

#include "wordproc/format_support/loaded_document_adapter.h"
#include "wordproc/html/html_document.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace wordproc {

namespace {

// The start of the content as lower-case text, whatever its form of Unicode.
QByteArray startOf(const QByteArray& content) {
    const QByteArray head = content.left(4096);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        // Each ASCII letter takes two bytes in UTF-16, so the searches for tags would find nothing
        // without this conversion.
        QStringDecoder decoder(head.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        return QString(decoder.decode(head)).toUtf8().toLower();
    }
    return head.toLower();
}

class HtmlBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("html"); }
    Recognition recognise(const QByteArray& content, const QString& path) const override {
        const QByteArray start = startOf(content);
        if (start.contains("<!doctype html") || start.contains("<html"))
            return Recognition::Certain;
        const QString suffix = QFileInfo(path).suffix().toLower();
        const bool markup = start.contains("<body") || start.contains("<head") ||
                            start.contains("<p>") || start.contains("<div") ||
                            start.contains("<br");
        // A div tag in notes.txt gives No, in page.htm Possible; a body tag is enough whatever the
        // suffix.
        if (markup && (suffix.startsWith(QLatin1String("htm")) || start.contains("<body")))
            return Recognition::Possible;
        return Recognition::No;
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        return std::make_unique<LoadedDocumentAdapter<html::HtmlDocument>>(content);
    }
};

} // namespace

const FormatBackend& htmlBackend() {
    static const HtmlBackend backend;
    return backend;
}

} // namespace wordproc
