/*
 * Offers OpenDocument text to the word processor as one of its formats: recognition looks at the
 * content alone and answers Certain or No, loading wraps an OdtDocument in the shared adapter, and
 * a single stateless object serves all callers.
 */
#include "wordproc/odt/odt_backend.h"

#include "wordproc/format_support/loaded_document_adapter.h"
#include "wordproc/odt/odt_document.h"

namespace wordproc {

namespace {

class OdtBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("odt"); }
    Recognition recognise(const QByteArray& content, const QString&) const override {
        return odt::OdtDocument::isTextPackage(content) ? Recognition::Certain : Recognition::No;
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        return std::make_unique<LoadedDocumentAdapter<odt::OdtDocument>>(content);
    }
};

} // namespace

const FormatBackend& odtBackend() {
    static const OdtBackend backend;
    return backend;
}

} // namespace wordproc
