#include "wordproc/engine/macro_text.h"

#include "wordproc/formats/text/text_backend.h"

namespace wordproc {

namespace {

class MacroTextDocument : public LoadedDocument {
public:
    MacroTextDocument(const QStringList& lines, std::function<void(const QStringList&)> commit)
        : text_(textBackend().load(encoded(lines), QString())), commit_(std::move(commit)) {}

    const Story& story() const override { return text_->story(); }
    void apply(const QList<StoryEdit>& edits) override {
        text_->apply(edits);
        commit_(linesOf(text_->story().text));
    }
    // Changes belong to the template, which knows whether it must be saved.
    bool isModified() const override { return false; }
    QByteArray serialize() override {
        throw FormatError(
            QStringLiteral("A macro-editing window is saved with the template of its macro."));
    }
    void markSaved() override {}

private:
    // UTF-8 with a byte-order mark, so that the plain-text reader never guesses another
    // encoding; one line per paragraph.
    static QByteArray encoded(const QStringList& lines) {
        return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8();
    }
    static QStringList linesOf(const QString& story) {
        QStringList lines = story.split(paragraphMark);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    std::unique_ptr<LoadedDocument> text_;
    std::function<void(const QStringList&)> commit_;
};

} // namespace

std::unique_ptr<LoadedDocument> macroText(const QStringList& lines,
                                          std::function<void(const QStringList&)> commit) {
    return std::make_unique<MacroTextDocument>(lines, std::move(commit));
}

} // namespace wordproc
