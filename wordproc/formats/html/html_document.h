// An HTML page held as its bytes: the body's text read between the tags (entities decoded,
// white space collapsed as a browser shows it, script and style left out), each character
// traced back to its bytes. Edits splice only those bytes: colour and bold go into
// <span style="..."> around the changed text; every other byte stays as it was.
#pragma once

#include "wordproc/formats/shared/code_page.h"
#include "wordproc/story/story.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wordproc::html {

class HtmlDocument {
public:
    // Throws FormatError when the page cannot be read (a UTF-16 page that does not convert
    // back to the same bytes, a file too large).
    explicit HtmlDocument(const QByteArray& bytes);

    const Story& story() const { return story_; }
    void apply(const QList<StoryEdit>& edits);
    bool isModified() const { return modified_; }
    QByteArray serialize() const;
    void markSaved() { modified_ = false; }

    // The charset the page is read in ("UTF-8", "windows-1252", ...).
    QByteArray charset() const { return page_->name(); }

    // The bytes [begin, end) of one story character; a paragraph mark has none.
    struct Unit {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };

private:
    // Bytes [at, at + remove) of the page give way to `insert`.
    struct Splice {
        std::uint32_t at = 0;
        std::uint32_t remove = 0;
        std::string insert;
    };

    void read();
    std::string encode(const QString& text) const;
    bool isMark(qsizetype index) const;
    // The splices that carry out one edit.
    void addSplices(const StoryEdit& edit, std::vector<Splice>& splices) const;
    void keepReferencesApart(std::vector<Splice>& splices) const;
    // The page's bytes with the sorted splices made.
    std::string spliced(const std::vector<Splice>& splices) const;

    std::string bytes_; // UTF-8 when the file is UTF-16
    enum class Form { Bytes, Utf16LE, Utf16BE } form_ = Form::Bytes;
    std::shared_ptr<CodePage> page_;
    std::vector<Unit> units_; // one per UTF-16 unit of the story's text
    Story story_;
    bool modified_ = false;
};

} // namespace wordproc::html
