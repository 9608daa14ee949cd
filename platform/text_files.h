// Text files as Verbex reads and writes them: 8-bit text in the locale's encoding,
// lines that end at CR or CR LF when read, and CR LF after every line written.
#pragma once

#include "platform/eight_bit_text.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <optional>

namespace platform {

// Reads a text file line by line. A line ends at CR or CR LF; a lone LF is an ordinary
// character unless the reader is told that it ends a line too. A last line without a line
// end is read too. Only regular files open: a FIFO or a device would block or never end.
// Each line is read in the locale's encoding, or as Windows-1252 when its bytes are not valid
// in it (eight_bit_text.h); a UTF-8 byte-order mark at the start of the file is not part of
// the first line.
class TextReader {
public:
    enum class LineEnds {
        CrOrCrLf, // the files Verbex writes itself
        CrLfOrLf, // also a lone LF, as files written by other programs on this platform end
    };
    TextReader() = default;
    explicit TextReader(const QString& path) { open(path); }
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    void setLineEnds(LineEnds ends) { lineEnds_ = ends; }
    // Lines longer than `bytes` are not held: readLine skips to their end and gives an empty
    // line with lastLineTooLong() true. Zero (the default) sets no limit.
    void setMaxLineBytes(qsizetype bytes) { maxLineBytes_ = bytes; }
    bool lastLineTooLong() const { return tooLong_; }
    // The next line, or nothing at the end of the file (or when it cannot be read).
    std::optional<QString> readLine();
    // The same without reading the bytes as text: false at the end of the file, and then
    // lineBytes() still gives the line read before.
    bool nextLine();
    // The bytes of the line last read, without its end mark (and without the byte-order mark
    // that began the file); empty after skipAhead().
    QByteArrayView lineBytes() const {
        return QByteArrayView(buffer_).sliced(lineStart_, lineLength_);
    }
    // For passing over many lines at once: the bytes after the line last read, at least
    // `wanted` of them unless the file ends first.
    QByteArrayView readAhead(qsizetype wanted);
    // Passes over the first `count` bytes of readAhead(), which end just after a line end.
    void skipAhead(qsizetype count);
    void close();

private:
    bool fill();
    void takeLine(qsizetype end);
    qsizetype nextLineEnd(qsizetype from) const;
    void skipLongLine();

    QFile file_;
    bool atFileStart_ = true;
    QByteArray buffer_;
    qsizetype position_ = 0;
    qsizetype lineStart_ = 0; // the line last read: kept in buffer_ until the next one
    qsizetype lineLength_ = 0;
    bool atEnd_ = false;
    LineEnds lineEnds_ = LineEnds::CrOrCrLf;
    qsizetype maxLineBytes_ = 0;
    bool tooLong_ = false;
};

// Writes text lines, each followed by CR LF, encoded as encodeText encodes them. Opening
// empties or creates the file.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter() { close(); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    enum class Mode { Truncate, Append };
    bool open(const QString& path, Mode mode = Mode::Truncate);
    bool isOpen() const { return file_.isOpen(); }
    // Writes the text and CR LF; false when the file is not open or the write failed.
    bool writeLine(const QString& text);
    // Hands what was written so far to the operating system.
    bool flush() { return file_.isOpen() && file_.flush(); }
    bool close();

private:
    QFile file_;
    QStringEncoder encoder_{QStringConverter::System};
};

// The whole file's bytes as text (eight_bit_text.h), unchanged otherwise; `how` tells how
// they were read, so that the text can be written back the same way. Nothing for a file that
// is missing, unreadable or no regular file.
std::optional<QString> readWholeText(const QString& path, TextEncoding* how = nullptr);
// The text encoded in the locale's encoding. Text that holds a file name's escaped bytes
// (file_names.h) is written as UTF-8 with those bytes as they were.
QByteArray encodeText(const QString& text);

// Writes bytes to a temporary file beside `path` and renames it over `path` only when
// complete and flushed, keeping what the file is (see replaceFileContent in
// file_replace.h). A read-only existing file is not replaced. The original is untouched on
// failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
