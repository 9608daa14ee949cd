#include "wordproc/formats/doc/doc_backend.h"

#include "wordproc/formats/doc/doc_document.h"
#include "wordproc/formats/doc/doc_word6.h"
#include "wordproc/formats/shared/loaded_document_adapter.h"
#include "wordproc/formats/shared/read_only_document.h"

#include <optional>

namespace wordproc {

namespace {

constexpr char compoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The WordDocument stream of a Word 6.0/95 document, or nothing for any other file.
std::optional<QByteArray> word6Stream(const QByteArray& content) {
    try {
        const CompoundFile file = CompoundFile::read(content);
        if (file.hasStream(doc::wordDocumentStream)) {
            QByteArray stream = file.stream(doc::wordDocumentStream);
            if (doc::isWord6Stream(stream))
                return stream;
        }
    } catch (const FormatError&) {
    }
    return std::nullopt;
}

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
    // Word 97-2003 documents are read for editing in place; the Word 97 reader refuses the
    // older Word 6.0/95 ones, which are then read for their text only and never written.
    std::unique_ptr<LoadedDocument> load(const QByteArray& content,
                                         const QString& path) const override {
        try {
            return std::make_unique<LoadedDocumentAdapter<doc::DocDocument>>(content);
        } catch (const FormatError&) {
            const std::optional<QByteArray> stream = word6Stream(content);
            if (!stream)
                throw;
            return std::make_unique<ReadOnlyDocument>(path, doc::readWord6Paragraphs(*stream));
        }
    }
};

} // namespace

const FormatBackend& docBackend() {
    static const DocBackend backend;
    return backend;
}

} // namespace wordproc
