// A LoadedDocument over a format's own document class, which offers the same five calls
// (story, apply, isModified, serialize, markSaved; parsedMarkupBytes where it holds markup
// parsed). Shared by the RTF, HTML and ODT backends.
#pragma once

#include "wordproc/formats/format_backend.h"

#include <utility>

namespace wordproc {

template <typename Document> class LoadedDocumentAdapter : public LoadedDocument {
public:
    template <typename... Args>
    explicit LoadedDocumentAdapter(Args&&... args) : document_(std::forward<Args>(args)...) {}
    const Story& story() const override { return document_.story(); }
    void apply(const QList<StoryEdit>& edits) override { document_.apply(edits); }
    bool isModified() const override { return document_.isModified(); }
    QByteArray serialize() override { return document_.serialize(); }
    void markSaved() override { document_.markSaved(); }
    qint64 parsedMarkupBytes() const override {
        if constexpr (requires { document_.parsedMarkupBytes(); })
            return document_.parsedMarkupBytes();
        else
            return 0;
    }

private:
    Document document_;
};

} // namespace wordproc
