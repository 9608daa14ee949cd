// A document of a format that Verbex reads but cannot write (Works, Write, Word for Macintosh,
// Word 6.0/95): its main story, with the file's colour and boldness where the format's reader
// gives them. Finding, highlighting and replacing work on it in memory; saving is refused with
// FormatNotWritable and the file is never touched.
#pragma once

#include "wordproc/formats/format_backend.h"
#include "wordproc/story/formatted_line.h"

#include <QList>
#include <QString>

namespace wordproc {

class ReadOnlyDocument : public LoadedDocument {
public:
    ReadOnlyDocument(QString path, QList<FormattedLine> paragraphs);

    const Story& story() const override { return story_; }
    // Changes the story; the document counts as modified when its text or formatting changed.
    void apply(const QList<StoryEdit>& edits) override;
    bool isModified() const override { return modified_; }
    // Always throws FormatNotWritable naming the file.
    QByteArray serialize() override;
    void markSaved() override { modified_ = false; }
    bool isWritable() const override { return false; }

private:
    void rebuild();

    QString path_;
    QList<FormattedLine> paragraphs_;
    std::vector<qsizetype> paragraphStarts_;
    Story story_;
    bool modified_ = false;
};

} // namespace wordproc
