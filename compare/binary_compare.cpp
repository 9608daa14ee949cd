#include "compare/binary_compare.h"

#include "platform/binary_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace compare {

namespace {

// The kernel copies from its page cache into a page-aligned buffer several times faster than
// into one that starts part-way into a page, as an ordinary allocation of this size does.
constexpr size_t kPageSize = 4096;

struct FreeBlock {
    void operator()(char* block) const { std::free(block); }
};
using Block = std::unique_ptr<char[], FreeBlock>;

Block pageAlignedBlock(qint64 size) {
    const size_t rounded = (static_cast<size_t>(size) + kPageSize - 1) / kPageSize * kPageSize;
    return Block(static_cast<char*>(std::aligned_alloc(kPageSize, rounded)));
}

} // namespace

ByteCompare compareFileBytes(const QString& path1, const QString& path2, qint64 blockSize) {
    platform::BinaryReader file1;
    platform::BinaryReader file2;
    if (!file1.open(path1) || !file2.open(path2))
        return ByteCompare::Failed;
    if (file1.length() != file2.length())
        return ByteCompare::NoMatch;

    const Block block1 = pageAlignedBlock(blockSize);
    const Block block2 = pageAlignedBlock(blockSize);
    if (!block1 || !block2)
        return ByteCompare::Failed;
    // The lengths the files had when opened: a file that grows meanwhile is not followed.
    for (qint64 left = file1.length(); left > 0;) {
        const qint64 wanted = std::min(left, blockSize);
        const qint64 got1 = file1.read(block1.get(), wanted);
        const qint64 got2 = file2.read(block2.get(), wanted);
        if (got1 < 0 || got2 < 0)
            return ByteCompare::Failed;
        // Unequal counts only when a file changed length while it was read.
        if (got1 != got2 || std::memcmp(block1.get(), block2.get(), static_cast<size_t>(got1)) != 0)
            return ByteCompare::NoMatch;
        if (got1 < wanted)
            return ByteCompare::NoMatch; // shorter than when it was opened
        left -= got1;
    }
    return ByteCompare::Match;
}

void binaryCompare(const QString& file1Path, const QString& file2Path, platform::MessageBox& box,
                   platform::Pointer& pointer, ReportSink& sink, const platform::Clock& clock) {
    const QString title = QStringLiteral("Verbex");
    sink.report(QStringLiteral("Verbex Binary Compare Begun at  ") +
                platform::timeStamp(clock.now()));
    if (file1Path.isEmpty() || file2Path.isEmpty()) {
        box.show(QStringLiteral("Files have not be selected"), title, platform::Icon::Exclamation);
        pointer.normal();
        return;
    }
    sink.logOnly(QStringLiteral("Comparing ") + file1Path + QStringLiteral(" and ") + file2Path);

    // Large files take a while: show that the command is working.
    pointer.hourglass();
    const ByteCompare result = compareFileBytes(file1Path, file2Path);
    if (result == ByteCompare::Failed) {
        box.show(QStringLiteral("Error on binary compare"), title, platform::Icon::Exclamation);
        pointer.normal();
        return;
    }
    sink.report(result == ByteCompare::Match ? QStringLiteral("Match")
                                             : QStringLiteral("No Match"));
    sink.report(QStringLiteral("Verbex Binary Compare Ended at  ") +
                platform::timeStamp(clock.now()));
    sink.report(QString());
    pointer.normal();
}

} // namespace compare
