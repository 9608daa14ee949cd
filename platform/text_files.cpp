#include "platform/text_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform {

bool TextReader::open(const QString& path) {
    close();
    buffer_.clear();
    position_ = 0;
    atEnd_ = false;
    atFileStart_ = true;
    file_.setFileName(path);
    return file_.open(QIODevice::ReadOnly);
}

bool TextReader::fill() {
    buffer_.remove(0, position_);
    position_ = 0;
    if (atEnd_)
        return false;
    const QByteArray chunk = file_.read(64 * 1024);
    if (chunk.isEmpty()) {
        atEnd_ = true;
        return false;
    }
    buffer_.append(chunk);
    return true;
}

QString TextReader::takeLine(qsizetype end) {
    QByteArrayView bytes = QByteArrayView(buffer_).sliced(position_, end - position_);
    if (atFileStart_ && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    atFileStart_ = false;
    QString line = decodeLineText(bytes);
    position_ = end;
    return line;
}

std::optional<QString> TextReader::readLine() {
    if (!file_.isOpen())
        return std::nullopt;
    qsizetype scanned = position_; // no CR before this index
    for (;;) {
        qsizetype cr = buffer_.indexOf('\r', scanned);
        if (cr >= 0) {
            if (cr + 1 == buffer_.size()) {
                // What follows the CR decides whether an LF belongs to this line end.
                const qsizetype offset = cr - position_;
                fill();
                cr = position_ + offset;
            }
            QString line = takeLine(cr);
            ++position_;
            if (position_ < buffer_.size() && buffer_[position_] == '\n')
                ++position_;
            return line;
        }
        const qsizetype offset = buffer_.size() - position_;
        if (!fill()) {
            if (position_ >= buffer_.size())
                return std::nullopt;
            return takeLine(buffer_.size());
        }
        scanned = position_ + offset;
    }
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
    QByteArray bytes = encoder_.encode(text);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeFileText(bytes, how);
}

QByteArray encodeText(const QString& text) {
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    // A file without write permission is read-only even for a user who could override it.
    constexpr QFileDevice::Permissions kWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (target.exists() && (!target.isWritable() || !(target.permissions() & kWrite)))
        return fail(QStringLiteral("The file %1 is read-only.").arg(path));

    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open())
        return fail(QStringLiteral("Cannot create a temporary file beside %1.").arg(path));
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, temp.errorString()));
    // Keep the original's permissions.
    if (target.exists())
        temp.setPermissions(QFile::permissions(path));
    else
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temp.close();
    const QString tempName = temp.fileName();
    if (::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QStringLiteral("Cannot replace %1.").arg(path));
    temp.setAutoRemove(false);
    return true;
}

} // namespace platform
