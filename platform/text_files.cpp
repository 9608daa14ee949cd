#include "platform/text_files.h"

#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform {

namespace {
// Read in large pieces: the fewer calls into the kernel, the faster a big file goes by.
constexpr qsizetype kChunkBytes = 256 * 1024;

// Text that names a file whose name is not valid in the locale's encoding (file_names.h)
// writes that name's own bytes, so that a report names the file it found; the encoder would
// write a "?" for each such byte.
QByteArray encodeWith(QStringEncoder& encoder, const QString& text) {
    if (hasEscapedBytes(text))
        return nameToBytes(text);
    return encoder.encode(text);
}

} // namespace

bool TextReader::open(const QString& path) {
    close();
    buffer_.clear();
    position_ = 0;
    lineStart_ = 0;
    lineLength_ = 0;
    atEnd_ = false;
    tooLong_ = false;
    atFileStart_ = true;
    return openRegularFile(file_, path);
}

// Drops what lies before the line last read and appends the next piece of the file.
bool TextReader::fill() {
    buffer_.remove(0, lineStart_);
    position_ -= lineStart_;
    lineStart_ = 0;
    if (atEnd_)
        return false;
    const qsizetype held = buffer_.size();
    buffer_.resize(held + kChunkBytes);
    const qint64 got = file_.read(buffer_.data() + held, kChunkBytes);
    buffer_.resize(held + std::max<qint64>(got, 0));
    if (got <= 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

void TextReader::takeLine(qsizetype end) {
    lineStart_ = position_;
    if (atFileStart_ &&
        QByteArrayView(buffer_).sliced(position_, end - position_).startsWith("\xEF\xBB\xBF"))
        lineStart_ += 3;
    atFileStart_ = false;
    lineLength_ = end - lineStart_;
    position_ = end;
}

qsizetype TextReader::nextLineEnd(qsizetype from) const {
    const qsizetype cr = buffer_.indexOf('\r', from);
    if (lineEnds_ == LineEnds::CrOrCrLf)
        return cr;
    const qsizetype lf = buffer_.indexOf('\n', from);
    return cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
}

// Drops the rest of a line that is over the limit, chunk by chunk, and its line end.
void TextReader::skipLongLine() {
    tooLong_ = true;
    atFileStart_ = false;
    lineLength_ = 0; // the line read is empty, and nothing of it is kept
    for (;;) {
        const qsizetype end = nextLineEnd(position_);
        if (end >= 0) {
            position_ = end;
            lineStart_ = position_;
            if (end + 1 == buffer_.size() && buffer_[end] == '\r')
                fill(); // an LF in the next chunk belongs to this line end
            const bool cr = buffer_[position_] == '\r';
            ++position_;
            if (cr && position_ < buffer_.size() && buffer_[position_] == '\n')
                ++position_;
            lineStart_ = position_;
            return;
        }
        position_ = buffer_.size();
        lineStart_ = position_;
        if (!fill())
            return;
    }
}

std::optional<QString> TextReader::readLine() {
    if (!nextLine())
        return std::nullopt;
    if (tooLong_)
        return QString();
    return decodeLineText(lineBytes());
}

bool TextReader::nextLine() {
    if (!file_.isOpen())
        return false;
    tooLong_ = false;
    qsizetype scanned = position_; // no line end before this index
    for (;;) {
        qsizetype end = nextLineEnd(scanned);
        if (maxLineBytes_ > 0 && (end < 0 ? buffer_.size() : end) - position_ > maxLineBytes_) {
            skipLongLine();
            return true;
        }
        if (end >= 0) {
            if (buffer_[end] == '\r' && end + 1 == buffer_.size()) {
                // What follows the CR decides whether an LF belongs to this line end.
                const qsizetype offset = end - position_;
                fill();
                end = position_ + offset;
            }
            takeLine(end);
            const bool cr = buffer_[position_] == '\r';
            ++position_;
            if (cr && position_ < buffer_.size() && buffer_[position_] == '\n')
                ++position_;
            return true;
        }
        const qsizetype offset = buffer_.size() - position_;
        if (!fill()) {
            if (position_ >= buffer_.size())
                return false;
            takeLine(buffer_.size());
            return true;
        }
        scanned = position_ + offset;
    }
}

QByteArrayView TextReader::readAhead(qsizetype wanted) {
    while (buffer_.size() - position_ < wanted && fill()) {
    }
    return QByteArrayView(buffer_).sliced(position_);
}

void TextReader::skipAhead(qsizetype count) {
    position_ += count;
    lineStart_ = position_;
    lineLength_ = 0;
    atFileStart_ = false;
}

void TextReader::close() {
    file_.close();
}

bool TextWriter::open(const QString& path, Mode mode) {
    close();
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly |
                      (mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate));
}

bool TextWriter::writeLine(const QString& text) {
    if (!file_.isOpen())
        return false;
    QByteArray bytes = encodeWith(encoder_, text);
    bytes.append("\r\n");
    return file_.write(bytes) == bytes.size();
}

bool TextWriter::close() {
    if (!file_.isOpen())
        return true;
    const bool ok = file_.flush();
    file_.close();
    return ok && file_.error() == QFileDevice::NoError;
}

std::optional<QString> readWholeText(const QString& path, TextEncoding* how) {
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeFileText(bytes, how);
}

QByteArray encodeText(const QString& text) {
    QStringEncoder encoder(QStringConverter::System);
    return encodeWith(encoder, text);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return replaceFileContent(path, bytes, std::nullopt, error);
}

} // namespace platform
