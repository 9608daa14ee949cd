// Formatted disk pages: the 512-byte pages of the WordDocument stream that give character
// properties (CHPX) and paragraph properties (PAPX) to stretches of stream offsets, found
// through the bin tables in the table stream. Read into runs, and written afresh.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace wordproc::doc {

inline constexpr qint64 fkpPageSize = 512;

// Properties of the stream bytes [fcStart, fcEnd).
struct FcRun {
    std::uint32_t fcStart = 0;
    std::uint32_t fcEnd = 0;
    QByteArray properties; // CHPX: the grpprl; PAPX: istd and grpprl
    QByteArray height;     // PAPX only: the 12-byte paragraph height kept beside it
};

enum class FkpKind { Character, Paragraph };

// Every run of every page that the bin table at table[fc, fc + lcb) lists, in stream order.
std::vector<FcRun> readFkpRuns(const QByteArray& wordDocument, const QByteArray& table,
                               std::uint32_t fc, std::uint32_t lcb, FkpKind kind);

struct WrittenPages {
    QByteArray binTable; // lists the pages
    std::uint32_t firstPage = 0;
    std::uint32_t pageCount = 0;
};

// Writes `runs` (contiguous, in order) as pages appended to `wordDocument` (which must end
// on a page boundary).
WrittenPages writeFkpPages(QByteArray& wordDocument, const std::vector<FcRun>& runs, FkpKind kind);

} // namespace wordproc::doc
