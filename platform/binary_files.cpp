#include "platform/binary_files.h"

#include "platform/file_system.h"

namespace platform {

bool BinaryReader::open(const QString& path) {
    close();
    // Only a regular file has a length and an end: a device such as /dev/zero never ends,
    // and opening a pipe waits for a writer that may never come. Opened by the path's bytes,
    // so a name not valid in the locale's encoding opens too.
    // Unbuffered: blocks go straight into the caller's buffer, without a second copy.
    if (!openRegularFile(file_, path, QIODevice::Unbuffered))
        return false;
    length_ = file_.size();
    return true;
}

qint64 BinaryReader::read(char* data, qint64 size) {
    if (!file_.isOpen())
        return -1;
    qint64 total = 0;
    while (total < size) {
        const qint64 got = file_.read(data + total, size - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

void BinaryReader::close() {
    file_.close();
    length_ = 0;
}

} // namespace platform
