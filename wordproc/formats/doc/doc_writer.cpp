#include "wordproc/formats/doc/doc_writer.h"

#include "wordproc/formats/doc/doc_bytes.h"
#include "wordproc/formats/doc/doc_fkp.h"
#include "wordproc/formats/doc/doc_position_tables.h"
#include "wordproc/formats/format_backend.h"

#include <algorithm>
#include <optional>

namespace wordproc::doc {

namespace {

constexpr std::uint16_t complexFlag = 0x0004;
constexpr std::uint16_t quickSavesMask = 0x00F0;
constexpr std::uint16_t versionWithFixedQuickSaves = 0x00D9;

void padTo(QByteArray& bytes, qint64 multiple) {
    const qint64 rest = bytes.size() % multiple;
    if (rest != 0)
        bytes.append(QByteArray(multiple - rest, '\0'));
}

void appendUtf16(QByteArray& bytes, const QString& text) {
    const qsizetype at = bytes.size();
    bytes.resize(at + 2 * text.size());
    char* out = bytes.data() + at;
    for (QChar c : text) {
        *out++ = char(c.unicode() & 0xFF);
        *out++ = char(c.unicode() >> 8);
    }
}

// Where each piece's characters went in the WordDocument stream: a piece read as 8-bit text
// stays 8-bit while all its characters have an 8-bit form, every other one is UTF-16 at an
// even offset.
class TextLayout {
public:
    TextLayout(QByteArray& stream, const DocText& doc) : pieces_(doc.pieces) {
        for (Piece& piece : pieces_) {
            const QStringView text =
                QStringView(doc.text).mid(piece.cpStart, piece.cpEnd - piece.cpStart);
            const std::optional<QByteArray> bytes =
                piece.compressed ? encodeCompressed(text) : std::nullopt;
            if (!bytes)
                padTo(stream, 2);
            piece.fc = std::uint32_t(stream.size());
            piece.compressed = bytes.has_value();
            if (bytes)
                stream.append(*bytes);
            else
                appendUtf16(stream, text.toString());
            if (stream.size() > 0x1FFFFFFF)
                throw FormatError(QStringLiteral("The document would grow too large to be saved."));
        }
    }
    const std::vector<Piece>& pieces() const { return pieces_; }

    // The stream offset just after the character before `cp`: where the stretch that starts
    // at `cp` begins in the property pages (padding before a UTF-16 piece falls into it).
    std::uint32_t fcBefore(std::int32_t cp) const {
        if (cp <= 0 || pieces_.empty())
            return pieces_.empty() ? 0 : pieces_.front().fc;
        const auto it = std::upper_bound(
            pieces_.begin(), pieces_.end(), cp - 1,
            [](std::int32_t at, const Piece& piece) { return at < piece.cpStart; });
        const Piece& piece = *(it - 1);
        return piece.fc + std::uint32_t(cp - piece.cpStart) * piece.charSize();
    }

private:
    std::vector<Piece> pieces_;
};

std::vector<FcRun> characterPageRuns(const DocText& doc, const TextLayout& layout) {
    std::vector<FcRun> runs;
    for (const CharacterRun& run : doc.characters) {
        if (!runs.empty() && runs.back().properties == run.grpprl) {
            runs.back().fcEnd = layout.fcBefore(run.cpEnd);
            continue;
        }
        runs.push_back({layout.fcBefore(run.cpStart), layout.fcBefore(run.cpEnd), run.grpprl, {}});
    }
    return runs;
}

std::vector<FcRun> paragraphPageRuns(const DocText& doc, const TextLayout& layout) {
    std::vector<FcRun> runs;
    std::int32_t start = 0;
    for (const ParagraphEnd& paragraph : doc.paragraphs) {
        if (paragraph.cp < start)
            continue;
        runs.push_back({layout.fcBefore(start), layout.fcBefore(paragraph.cp + 1), paragraph.papx,
                        paragraph.height});
        start = paragraph.cp + 1;
    }
    const std::int32_t total = std::int32_t(doc.text.size());
    if (start < total) // text after the last mark takes the last paragraph's properties
        runs.push_back({layout.fcBefore(start), layout.fcBefore(total),
                        runs.empty() ? QByteArray(2, '\0') : runs.back().properties,
                        runs.empty() ? QByteArray() : runs.back().height});
    return runs;
}

// Appends `data` to the table stream and points the FIB's entry `index` at it.
void appendTable(QByteArray& table, QByteArray& wordDocument, const Fib& fib, int index,
                 const QByteArray& data) {
    padTo(table, 2);
    putU32(wordDocument, fib.pairOffset(index), std::uint32_t(table.size()));
    putU32(wordDocument, fib.pairOffset(index) + 4, std::uint32_t(data.size()));
    table.append(data);
}

// The FIB's own note of where the property pages start and how many there are, which some
// readers use to complete a bin table they take as short: it must name the new pages.
void notePages(QByteArray& wordDocument, const Fib& fib, int firstIndex,
               const WrittenPages& pages) {
    putU32(wordDocument, fib.rgLwOffset + 4 * firstIndex, pages.firstPage);
    putU32(wordDocument, fib.rgLwOffset + 4 * (firstIndex + 1), pages.pageCount);
}

void updateHeader(QByteArray& wordDocument, const Fib& fib, const DocText& doc) {
    putU32(wordDocument, fib.rgLwOffset, std::uint32_t(wordDocument.size())); // cbMac
    putU32(wordDocument, fib.rgLwOffset + 12, std::uint32_t(doc.ccpText));
    std::uint16_t flags = fib.flags | complexFlag;
    const int quickSaves = (flags & quickSavesMask) >> 4;
    const int newQuickSaves =
        fib.nFib >= versionWithFixedQuickSaves ? 0xF : std::min(quickSaves + 1, 0xF);
    flags = std::uint16_t((flags & ~quickSavesMask) | (newQuickSaves << 4));
    putU16(wordDocument, 10, flags);
}

} // namespace

DocStreams writeStreams(const DocStreams& original, const Fib& fib, const DocText& doc,
                        const std::vector<PositionMap>& history) {
    DocStreams result = original;
    QByteArray& stream = result.wordDocument;
    const TextLayout layout(stream, doc);
    padTo(stream, fkpPageSize);
    const WrittenPages characterPages =
        writeFkpPages(stream, characterPageRuns(doc, layout), FkpKind::Character);
    const WrittenPages paragraphPages =
        writeFkpPages(stream, paragraphPageRuns(doc, layout), FkpKind::Paragraph);
    if (stream.size() > 0x7FFFFFFF - fkpPageSize)
        throw FormatError(QStringLiteral("The document would grow too large to be saved."));

    movePositionTables(result.table, stream, fib, history);
    appendTable(result.table, stream, fib, fcLcb::clx,
                writePieceTable(doc.pieceTable.propertyGroups, layout.pieces()));
    appendTable(result.table, stream, fib, fcLcb::plcfBteChpx, characterPages.binTable);
    appendTable(result.table, stream, fib, fcLcb::plcfBtePapx, paragraphPages.binTable);
    notePages(stream, fib, 12, characterPages); // pnChpFirst, cpnBteChp
    notePages(stream, fib, 15, paragraphPages); // pnPapFirst, cpnBtePap
    updateHeader(stream, fib, doc);
    return result;
}

} // namespace wordproc::doc
