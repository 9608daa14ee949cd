#include "wordproc/formats/doc/doc_position_tables.h"

#include "wordproc/formats/doc/doc_bytes.h"

namespace wordproc::doc {

namespace {

struct PositionTable {
    int index;
    int recordSize; // bytes of data after the positions, per entry
};

// Main-text position tables and the size of their records.
constexpr PositionTable movedTables[] = {
    {fcLcb::plcffndRef, 2}, {fcLcb::plcfandRef, 30}, {fcLcb::plcfSed, 12},   {fcLcb::plcfFldMom, 2},
    {fcLcb::plcfBkf, 4},    {fcLcb::plcfBkl, 0},     {fcLcb::plcSpaMom, 26}, {fcLcb::plcfAtnBkf, 4},
    {fcLcb::plcfAtnBkl, 0}, {fcLcb::plcfendRef, 2},  {fcLcb::plcfSpl, 2},    {fcLcb::plcfGram, 2},
};

// Position-bearing caches and later additions (outline, old paragraph heights, subdocuments,
// list-level caches, summaries, table caches, smart tags and their names, paragraph groups,
// revision bookkeeping, move and art bookmarks) that are dropped from an edited file.
constexpr int droppedTables[] = {
    fcLcb::plcPad,
    fcLcb::plcfPhe,
    fcLcb::plcfSea,
    fcLcb::plcfWkb,
    fcLcb::plcfBteLvc,
    fcLcb::plcfAsumy,
    93,
    98,
    109,
    110,
    114,
    115,
    116,
    117,
    118,
    120,
    121,
    122,
    123,
    124,
    125,
    128,
    129,
    130,
    132,
    133,
    134,
    135,
    136,
    137,
    138,
    139,
    140,
    141,
    142,
    146,
    147,
    148,
    149,
};

void clearEntry(QByteArray& wordDocument, const Fib& fib, int index) {
    if (index < fib.fcLcbCount)
        putU32(wordDocument, fib.pairOffset(index) + 4, 0);
}

void moveTable(QByteArray& table, QByteArray& wordDocument, const Fib& fib,
               const PositionTable& which, const std::vector<PositionMap>& history) {
    const qint64 fc = fib.fc(wordDocument, which.index);
    const qint64 lcb = fib.lcb(wordDocument, which.index);
    if (lcb == 0)
        return;
    const qint64 stride = 4 + which.recordSize;
    if (lcb < 4 || (lcb - 4) % stride != 0 || fc + lcb > table.size()) {
        clearEntry(wordDocument, fib, which.index); // not what it should be: do not trust it
        return;
    }
    const qint64 positions = (lcb - 4) / stride + 1;
    for (qint64 i = 0; i < positions; ++i) {
        std::int32_t cp = std::int32_t(u32At(table, fc + 4 * i));
        if (cp < 0)
            continue;
        for (const PositionMap& map : history)
            cp = map.map(cp);
        putU32(table, fc + 4 * i, std::uint32_t(cp));
    }
}

} // namespace

void movePositionTables(QByteArray& table, QByteArray& wordDocument, const Fib& fib,
                        const std::vector<PositionMap>& history) {
    for (const PositionTable& which : movedTables)
        moveTable(table, wordDocument, fib, which, history);
    for (int index : droppedTables)
        clearEntry(wordDocument, fib, index);
}

} // namespace wordproc::doc
