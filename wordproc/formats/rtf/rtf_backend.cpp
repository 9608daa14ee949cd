/*
 * Makes RTF available through the FormatBackend interface: content is recognised by its opening
 * bytes and loaded as an RtfDocument behind an adapter.
 */
#include "wordproc/formats/rtf/rtf_backend.h"

#include "wordproc/formats/rtf/rtf_document.h"
#include "wordproc/formats/shared/loaded_document_adapter.h"

namespace wordproc {

namespace {

class RtfBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("rtf"); }
    Recognition recognise(const QByteArray& content, const QString&) const override {
        // Looks at the first 64 bytes only; trimming lets white space come before the signature.
        const QByteArray start = content.left(64).trimmed();
        return start.startsWith("{\\rtf") ? Recognition::Certain : Recognition::No;
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        return std::make_unique<LoadedDocumentAdapter<rtf::RtfDocument>>(content);
    }
};

} // namespace

const FormatBackend& rtfBackend() {
    // Built on the first call and shared by all callers.
    static const RtfBackend backend;
    return backend;
}

} // namespace wordproc
