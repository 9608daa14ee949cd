// What a file format provides to the word processor. The engine (finding, replacing, the
// two automation dialects, saving, the window) works only on `Story` and `StoryEdit`; each
// format keeps its document in its own native form and maps those onto it.
//
// Contract for a backend:
// - `recognise` looks at the file's content (the path is a hint only: the format is found
//   from the content, never from the extension alone). The engine asks every registered
//   backend and loads with the one that answers best; on a tie the first registered wins.
// - `load` parses the whole file's bytes. Bad input (corrupt container, malformed markup,
//   missing parts, data that is not of this format, an entry that would expand beyond
//   `maxExpandedSize`) throws FormatError with a short reason a user understands; it must
//   never crash, hang or allocate without bound.
// - A loaded document's `story()` is its main story only (body text in order, tables,
//   nested ones too, content controls, hyperlinks and fields' results included; field
//   codes, deleted revisions, headers, footers, notes and comments excluded). Word's text
//   boxes are a story of their own and stay out; an OpenDocument frame's text sits in the
//   text flow and comes after the paragraph that anchors it.
// - `apply` receives edits sorted by position, not overlapping, each inside one paragraph.
//   The backend applies them (last to first keeps earlier positions valid) and afterwards
//   `story()` reflects the result. Formatting splits a native run where needed, copying the
//   run's own properties to both halves; nothing else in the paragraph changes. A
//   replacement takes the formatting of the span's first character.
// - `isModified` is true when something that the file stores has changed since loading or
//   the last `markSaved`. Formatting that the format cannot store (plain text) is applied to
//   the story for display but does not modify the document.
// - `serialize` returns the complete new file content. It rewrites only what changed and
//   keeps everything else byte for byte (in a package: every unchanged entry copied as it
//   was). The engine writes the bytes atomically and then calls `markSaved`.
#pragma once

#include "wordproc/story/story.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

namespace wordproc {

// Cap on what one compressed entry, or one document part, may expand to.
inline constexpr qint64 maxExpandedSize = 256ll * 1024 * 1024;

// Why a file could not be loaded or written; the engine turns it into an automation error
// that names the file.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromStdString(what()); }
};

// Raised by `serialize` of a format that Verbex reads but cannot write. Its reason is the
// whole sentence the user sees, the file's path included; the engine passes it on unchanged.
class FormatNotWritable : public FormatError {
public:
    explicit FormatNotWritable(const QString& path)
        : FormatError(
              QStringLiteral("%1: this format can be read but not written by Verbex").arg(path)) {}
};

class LoadedDocument {
public:
    virtual ~LoadedDocument() = default;
    virtual const Story& story() const = 0;
    virtual void apply(const QList<StoryEdit>& edits) = 0;
    virtual bool isModified() const = 0;
    virtual QByteArray serialize() = 0;
    virtual void markSaved() = 0;
    // False for a format that is read but never written: serialize() always refuses.
    virtual bool isWritable() const { return true; }
    // The length of the markup the document holds parsed (its nodes take a few times that):
    // a compressed package's parsed form can be a hundred times the file. 0 for a format whose
    // parsed form is about the file's size.
    virtual qint64 parsedMarkupBytes() const { return 0; }
};

enum class Recognition {
    No,       // not this format
    Possible, // could be (e.g. any zip for a package format, any bytes for plain text)
    Certain,  // this format's signature is present
};

class FormatBackend {
public:
    virtual ~FormatBackend() = default;
    // A short name for messages and tests: "docx", "text", "rtf", ...
    virtual QString name() const = 0;
    virtual Recognition recognise(const QByteArray& content, const QString& path) const = 0;
    virtual std::unique_ptr<LoadedDocument> load(const QByteArray& content,
                                                 const QString& path) const = 0;
};

} // namespace wordproc
