/*
 * Loads plain text as a story of one paragraph per line and writes it back in the encoding it came
 * in. Loading picks an encoding, decodes the bytes and refuses binary data; the document then
 * splits the text into lines, each kept with its own line end. Edits arrive in story positions,
 * are mapped to a line and applied there, after which the story and the line starts are rebuilt
 * from the lines. The lines are the source for saving, and the story is only derived from them.
 */
#include "wordproc/formats/text/text_backend.h"

#include "wordproc/story/formatted_line.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace wordproc {

namespace {

// What saving needs to reproduce the file's bytes: the encoding and whether a byte-order mark came
// first.
struct Encoding {
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool bom = false;
};

Encoding detectEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringConverter::Utf8, true};
    if (bytes.startsWith("\xFF\xFE"))
        return {QStringConverter::Utf16LE, true};
    if (bytes.startsWith("\xFE\xFF"))
        return {QStringConverter::Utf16BE, true};
    // Without a mark, UTF-8 is tried before any 8-bit encoding, since those accept nearly any
    // bytes and would hide it.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString probe = utf8.decode(bytes);
    if (!utf8.hasError())
        return {QStringConverter::Utf8, false};
    // The locale's 8-bit encoding; where the locale is UTF-8 (which these bytes are not),
    // Latin-1, which reads every byte and writes it back unchanged.
    QStringDecoder system(QStringConverter::System);
    const QString systemText = system.decode(bytes);
    if (!system.hasError())
        return {QStringConverter::System, false};
    return {QStringConverter::Latin1, false};
}

// Control characters that ordinary text does not contain: binary data.
bool looksBinary(const QString& text) {
    qsizetype odd = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // One null character is enough. UTF-16 of plain English without a mark decodes as UTF-8
        // full of nulls and is refused here.
        if (u == 0)
            return true;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v' &&
            u != 0x1A && u != 0x1B)
            ++odd;
    }
    // More than one odd character in a hundred: 1 in 99 counts as binary, 1 in 100 still as text.
    return odd > 0 && odd * 100 > text.size();
}

class TextDocument : public LoadedDocument {
public:
    TextDocument(Encoding encoding, const QString& text) : encoding_(encoding) {
        qsizetype start = 0;
        while (true) {
            qsizetype end = start;
            while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
                ++end;
            QString ending;
            if (end < text.size()) {
                // CRLF is taken as one line end; a lone CR or LF is one too. "a\r\nb\n" gives "a"
                // with CRLF and "b" with LF.
                ending = (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
                             ? QStringLiteral("\r\n")
                             : QString(text[end]);
            }
            lines_.append({FormattedLine(text.mid(start, end - start)), ending});
            start = end + ending.size();
            // A line end closing the text starts no further empty line. Empty text still gives one
            // empty line, so there is always a paragraph.
            if (ending.isEmpty() || start >= text.size())
                break;
        }
        rebuild();
    }

    const Story& story() const override { return story_; }

    void apply(const QList<StoryEdit>& edits) override {
        // Last edit first: the line starts are not updated until the rebuild, so a change in
        // length must not shift edits still to come. This relies on the edits being in ascending
        // order.
        for (qsizetype i = edits.size() - 1; i >= 0; --i) {
            const StoryEdit& edit = edits[i];
            const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), edit.start) -
                              lineStarts_.begin() - 1;
            if (line < 0 || line >= lines_.size())
                continue;
            const qsizetype base = lineStarts_[line];
            FormattedLine& target = lines_[line].text;
            // Held to the line's text, so an edit cannot reach its line end or the next line.
            const qsizetype end = std::min(edit.end - base, target.text().size());
            // Compared before the edit is applied. Formatting alone, or a replacement equal to the
            // old text, leaves the document unmodified.
            if (edit.replacement &&
                target.text().mid(edit.start - base, end - (edit.start - base)) !=
                    *edit.replacement)
                modified_ = true;
            target.apply(edit.start - base, end, edit.replacement, edit.format);
        }
        rebuild();
    }

    bool isModified() const override { return modified_; }

    QByteArray serialize() override {
        QStringEncoder encoder(encoding_.encoding, encoding_.bom ? QStringConverter::Flag::WriteBom
                                                                 : QStringConverter::Flag::Default);
        QString text;
        for (const Line& line : lines_)
            text += line.text.text() + line.ending;
        QByteArray bytes = encoder.encode(text);
        // For example, a character typed into a Latin-1 file that Latin-1 lacks: saving fails
        // instead of writing a substitute.
        if (encoder.hasError())
            throw FormatError(QStringLiteral("The text cannot be written in the file's encoding."));
        return bytes;
    }

    void markSaved() override { modified_ = false; }

private:
    struct Line {
        FormattedLine text;
        QString ending;
    };

    // Must follow every change to lines_: the line starts are positions in the story built here,
    // and apply looks edits up by them.
    void rebuild() {
        StoryBuilder builder;
        lineStarts_.clear();
        for (const Line& line : lines_) {
            lineStarts_.append(builder.position());
            line.text.appendTo(builder);
            builder.endParagraph();
        }
        story_ = builder.take();
    }

    Encoding encoding_;
    QList<Line> lines_;
    QList<qsizetype> lineStarts_;
    Story story_;
    bool modified_ = false;
};

class TextBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("text"); }
    // Any bytes might be text, so neither content nor name is looked at; load does the checking.
    Recognition recognise(const QByteArray&, const QString&) const override {
        return Recognition::Possible;
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        const Encoding encoding = detectEncoding(content);
        QStringDecoder decoder(encoding.encoding);
        const QString text = decoder.decode(content);
        // Malformed data after a byte-order mark is caught by the decoder, since the mark alone
        // chose the encoding.
        if (decoder.hasError() || looksBinary(text))
            throw FormatError(QStringLiteral("The file holds binary data, not text, and is "
                                             "not a document format this program knows."));
        return std::make_unique<TextDocument>(encoding, text);
    }
};

} // namespace

const FormatBackend& textBackend() {
    static const TextBackend backend;
    return backend;
}

} // namespace wordproc
