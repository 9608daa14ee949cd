// libFuzzer target: any bytes as a file name. The text they map to must give them back, hold
// no escape where they are valid UTF-8 (and then be what Qt decodes), and show as many
// characters as it holds.
#include "platform/file_names.h"

#include <QUtf8StringView>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = platform::nameFromBytes(bytes);
    if (platform::nameToBytes(name) != bytes)
        std::abort();
    if (QUtf8StringView(bytes).isValidUtf8() &&
        (platform::hasEscapedBytes(name) || name != QString::fromUtf8(bytes)))
        std::abort();
    const QString shown = platform::displayName(name);
    if (shown.size() != name.size() || platform::hasEscapedBytes(shown))
        std::abort();
    return 0;
}
