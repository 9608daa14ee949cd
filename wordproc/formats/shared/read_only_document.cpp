/*
 * Keeps the paragraphs as the editable truth and the story as a view derived from them. An apply
 * splits the batch by paragraph, changes the paragraphs, rebuilds the story and compares it with
 * the previous one to decide whether the document is modified. The paragraph starts are refilled
 * with each rebuild, so they match the story that the next batch's positions refer to.
 */
#include "wordproc/formats/shared/read_only_document.h"

#include "wordproc/formats/shared/paragraph_edits.h"
#include "wordproc/story/story_builder.h"

namespace wordproc {

namespace {

// Runs are compared one by one, so the same formatting cut into different runs counts as a change.
bool sameStory(const Story& a, const Story& b) {
    if (a.text != b.text || a.runs.size() != b.runs.size())
        return false;
    for (qsizetype i = 0; i < a.runs.size(); ++i) {
        const StoryRun& x = a.runs[i];
        const StoryRun& y = b.runs[i];
        if (x.start != y.start || x.length != y.length || !(x.format == y.format))
            return false;
    }
    return true;
}

// A paragraph's place in the story, as the shared edit splitter wants it.
struct ParagraphRef {
    qsizetype storyStart = 0;
    FormattedLine* line = nullptr;
};

} // namespace

ReadOnlyDocument::ReadOnlyDocument(QString path, QList<FormattedLine> paragraphs)
    : path_(std::move(path)), paragraphs_(std::move(paragraphs)) {
    rebuild();
}

void ReadOnlyDocument::apply(const QList<StoryEdit>& edits) {
    // The refs are in story order, as the splitter's binary search needs, and point into
    // paragraphs_, which must not grow or shrink until the edits are done.
    std::vector<ParagraphRef> refs;
    refs.reserve(paragraphs_.size());
    for (qsizetype i = 0; i < paragraphs_.size(); ++i)
        refs.push_back({paragraphStarts_[i], &paragraphs_[i]});
    forEachParagraphsEdits(
        refs, edits, [](const ParagraphRef& p) { return p.line->text().size(); },
        [](ParagraphRef& p, const QList<StoryEdit>& local) {
            // Last to first, so that earlier positions stay valid.
            for (qsizetype i = local.size() - 1; i >= 0; --i)
                p.line->apply(local[i].start, local[i].end, local[i].replacement, local[i].format);
        });
    const Story before = std::move(story_);
    rebuild();
    // An edit that changes nothing leaves the flag as it was; it is not cleared here.
    if (!sameStory(before, story_))
        modified_ = true;
}

QByteArray ReadOnlyDocument::serialize() {
    throw FormatNotWritable(path_);
}

void ReadOnlyDocument::rebuild() {
    StoryBuilder builder;
    paragraphStarts_.clear();
    paragraphStarts_.reserve(paragraphs_.size());
    for (const FormattedLine& paragraph : paragraphs_) {
        // Taken before the text is appended, so it is the position of the paragraph's first
        // character.
        paragraphStarts_.push_back(builder.position());
        paragraph.appendTo(builder);
        builder.endParagraph();
    }
    story_ = builder.take();
}

} // namespace wordproc
