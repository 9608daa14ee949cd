#include "wordproc/formats/doc/doc_backend.h"

#include "wordproc/formats/doc/doc_document.h"
#include "wordproc/formats/shared/loaded_document_adapter.h"

namespace wordproc {

namespace {

constexpr char compoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

class DocBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("doc"); }
    // Works documents are compound files too: only one with a WordDocument stream is Word's.
    // A damaged compound file is taken, so that opening it says what is wrong with it.
    Recognition recognise(const QByteArray& content, const QString&) const override {
        if (!content.startsWith(compoundSignature))
            return Recognition::No;
        try {
            return CompoundFile::read(content).hasStream(doc::wordDocumentStream)
                       ? Recognition::Certain
                       : Recognition::No;
        } catch (const FormatError&) {
            return Recognition::Certain;
        }
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        return std::make_unique<LoadedDocumentAdapter<doc::DocDocument>>(content);
    }
};

} // namespace

const FormatBackend& docBackend() {
    static const DocBackend backend;
    return backend;
}

} // namespace wordproc
