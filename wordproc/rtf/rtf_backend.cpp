/*
 * Offers RTF to the word processor as one of its formats. A stateless backend recognises it by
 * content and loads it into an object that owns the RtfDocument and passes each call on to it.
 */
#include "wordproc/rtf/rtf_backend.h"

#include "wordproc/rtf/rtf_document.h"

namespace wordproc {

namespace {

class RtfLoadedDocument : public LoadedDocument {
public:
    explicit RtfLoadedDocument(const QByteArray& content) : document_(content) {}
    const Story& story() const override { return document_.story(); }
    void apply(const QList<StoryEdit>& edits) override { document_.apply(edits); }
    bool isModified() const override { return document_.isModified(); }
    QByteArray serialize() override { return document_.serialize(); }
    void markSaved() override { document_.markSaved(); }

private:
    rtf::RtfDocument document_;
};

class RtfBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("rtf"); }
    Recognition recognise(const QByteArray& content, const QString&) const override {
        // Leading white space is allowed, but the signature must lie wholly within the first 64
        // bytes: after sixty spaces only four of its five characters fit, and the answer is No.
        const QByteArray start = content.left(64).trimmed();
        return start.startsWith("{\\rtf") ? Recognition::Certain : Recognition::No;
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        return std::make_unique<RtfLoadedDocument>(content);
    }
};

} // namespace

const FormatBackend& rtfBackend() {
    static const RtfBackend backend;
    return backend;
}

} // namespace wordproc
