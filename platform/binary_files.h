// Reading a file's bytes block by block, read-only, for compares that must not hold a
// whole file in memory.
#pragma once

#include <QFile>
#include <QString>

namespace platform {

class BinaryReader {
public:
    BinaryReader() = default;
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    // Opens the file for reading only; false when it is missing, unreadable or no regular
    // file (a folder, a device, a pipe).
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // The file's length in bytes when it was opened.
    qint64 length() const { return length_; }
    // Fills `data` with up to `size` bytes, fewer only at the end of the file.
    // Returns the number of bytes read, 0 at the end, -1 when reading failed.
    qint64 read(char* data, qint64 size);
    void close();

private:
    QFile file_;
    qint64 length_ = 0;
};

} // namespace platform
