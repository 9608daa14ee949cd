/*
 * Keeps a Word binary document in memory between loading, editing and saving. load() takes the
 * streams apart into text and a main story; apply() changes the text, rebuilds the story and
 * records how positions moved. serialize() combines the loaded streams with that history, and
 * markSaved() makes the written bytes the new starting point.
 */
#include "wordproc/formats/doc/doc_document.h"

#include "wordproc/formats/format_backend.h"

#include <algorithm>

namespace wordproc::doc {

namespace {

bool sameStory(const Story& a, const Story& b) {
    // The four-iterator form of std::equal also fails when the run counts differ.
    return a.text == b.text && std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(),
                                          b.runs.end(), [](const StoryRun& x, const StoryRun& y) {
                                              return x.start == y.start && x.length == y.length &&
                                                     x.format == y.format;
                                          });
}

} // namespace

DocDocument::DocDocument(QByteArray bytes) {
    load(std::move(bytes));
}

void DocDocument::load(QByteArray bytes) {
    file_ = CompoundFile::read(bytes);
    if (!file_.hasStream(wordDocumentStream))
        throw FormatError(QStringLiteral("The file is a compound file but not a Word document."));
    streams_.wordDocument = file_.stream(wordDocumentStream);
    // The FIB has to be read first because it names the table stream, and the text needs both
    // streams.
    fib_ = readFib(streams_.wordDocument);
    if (!file_.hasStream(fib_.tableStreamName()))
        throw FormatError(QStringLiteral("The document is damaged: its %1 stream is missing.")
                              .arg(fib_.tableStreamName()));
    streams_.table = file_.stream(fib_.tableStreamName());
    text_ = DocText::read(streams_.wordDocument, streams_.table, fib_);
    main_ = makeMainStory(text_);
    history_.clear();
    bytes_ = std::move(bytes);
    modified_ = false;
}

void DocDocument::apply(const QList<StoryEdit>& edits) {
    if (edits.isEmpty())
        return;
    PositionMap moved = applyStoryEdits(text_, main_, edits);
    // The maps pile up in edit order until the next load(), since streams_ and fib_ still describe
    // the document as loaded.
    if (!moved.isEmpty())
        history_.push_back(std::move(moved));
    main_ = makeMainStory(text_);
    modified_ = true;
}

QByteArray DocDocument::serialize() {
    // An unedited document goes back byte for byte, without passing through the writer.
    if (!modified_)
        return bytes_;
    const DocStreams written = writeStreams(streams_, fib_, text_, history_);
    CompoundFile file = file_;
    file.setStream(wordDocumentStream, written.wordDocument);
    file.setStream(fib_.tableStreamName(), written.table);
    QByteArray bytes = file.write();

    // Never hand out a file that does not read back as what was edited.
    const DocDocument reread(bytes);
    if (!sameStory(reread.story(), main_.story))
        throw FormatError(QStringLiteral("The edited document could not be written so that it "
                                         "reads back the same; it was not saved."));
    // Kept for markSaved(), and only set once the reread check has passed.
    serialized_ = bytes;
    return bytes;
}

void DocDocument::markSaved() {
    // Reloading clears the history, so later edits count from the saved file. Call this before any
    // further apply(), as the reload replaces the text with what serialize() wrote.
    if (modified_ && !serialized_.isEmpty())
        load(std::move(serialized_));
    serialized_.clear();
    modified_ = false;
}

} // namespace wordproc::doc
