// A Word 97-2003 document (.doc, .dot) opened from its compound file: the main story read
// from the WordDocument and table streams, edits carried into its characters, and a save
// that rewrites only those two streams (every other stream is copied as it was) and is read
// back before it is handed out.
#pragma once

#include "wordproc/formats/doc/doc_edits.h"
#include "wordproc/formats/doc/doc_fib.h"
#include "wordproc/formats/doc/doc_text.h"
#include "wordproc/formats/doc/doc_writer.h"
#include "wordproc/formats/shared/compound_file.h"

#include <QByteArray>
#include <vector>

namespace wordproc::doc {

inline const QString wordDocumentStream = QStringLiteral("WordDocument");

class DocDocument {
public:
    // Throws FormatError when the bytes are not a readable Word 97-2003 document.
    explicit DocDocument(QByteArray bytes);

    const Story& story() const { return main_.story; }
    void apply(const QList<StoryEdit>& edits);
    bool isModified() const { return modified_; }
    // The file's bytes: as opened while nothing changed; else the two rewritten streams in
    // the compound file, after checking that they read back as the story they were made from.
    QByteArray serialize();
    void markSaved();

private:
    void load(QByteArray bytes);

    QByteArray bytes_; // the file as opened or last saved
    QByteArray serialized_;
    CompoundFile file_;
    Fib fib_;
    DocStreams streams_;
    DocText text_;
    MainStory main_;
    std::vector<PositionMap> history_;
    bool modified_ = false;
};

} // namespace wordproc::doc
