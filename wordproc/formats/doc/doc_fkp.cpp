#include "wordproc/formats/doc/doc_fkp.h"

#include "wordproc/formats/doc/doc_bytes.h"
#include "wordproc/formats/format_backend.h"

#include <QHash>

namespace wordproc::doc {

namespace {

constexpr qint64 countOffset = fkpPageSize - 1;
constexpr qint64 heightSize = 12;
constexpr std::uint32_t pageNumberMask = 0x3FFFFF;

qint64 entrySize(FkpKind kind) {
    return kind == FkpKind::Character ? 1 : 1 + heightSize;
}

FormatError damagedPage() {
    return FormatError(
        QStringLiteral("The document is damaged: a formatting page cannot be read."));
}

// The property bytes that start at `offset` of `page` (an offset of 0: none).
QByteArray propertiesAt(const QByteArray& page, qint64 offset, FkpKind kind) {
    if (offset == 0)
        return kind == FkpKind::Character ? QByteArray() : QByteArray(2, '\0');
    if (offset >= countOffset)
        throw damagedPage();
    const qint64 cb = std::uint8_t(page[offset]);
    qint64 start = offset + 1;
    qint64 length = cb;
    if (kind == FkpKind::Paragraph) {
        if (cb != 0) {
            length = 2 * cb - 1;
        } else {
            if (offset + 1 >= countOffset)
                throw damagedPage();
            length = 2 * qint64(std::uint8_t(page[offset + 1]));
            start = offset + 2;
        }
    }
    if (start + length > countOffset)
        throw damagedPage();
    return page.mid(start, length);
}

void readPage(const QByteArray& page, FkpKind kind, std::vector<FcRun>& runs) {
    const qint64 count = std::uint8_t(page[countOffset]);
    const qint64 entries = 4 * (count + 1);
    if (entries + entrySize(kind) * count > countOffset)
        throw damagedPage();
    for (qint64 i = 0; i < count; ++i) {
        FcRun run;
        run.fcStart = u32At(page, 4 * i);
        run.fcEnd = u32At(page, 4 * (i + 1));
        const qint64 entry = entries + entrySize(kind) * i;
        run.properties = propertiesAt(page, 2 * qint64(std::uint8_t(page[entry])), kind);
        if (kind == FkpKind::Paragraph)
            run.height = page.mid(entry + 1, heightSize);
        if (run.fcEnd > run.fcStart && (runs.empty() || run.fcStart >= runs.back().fcEnd))
            runs.push_back(std::move(run));
    }
}

// The stored form of one run's properties: CHPX a length byte; PAPX a length byte giving
// an odd length in 16-bit words, or a zero and a byte giving an even one.
QByteArray storedProperties(const QByteArray& properties, FkpKind kind) {
    QByteArray stored;
    if (kind == FkpKind::Character) {
        if (properties.size() > 255)
            throw FormatError(QStringLiteral("A stretch of text has too much formatting to be "
                                             "saved."));
        stored.append(char(properties.size()));
    } else if (properties.size() % 2 == 1) {
        stored.append(char((properties.size() + 1) / 2));
    } else {
        stored.append('\0');
        stored.append(char(properties.size() / 2));
    }
    stored.append(properties);
    return stored;
}

class PageWriter {
public:
    explicit PageWriter(FkpKind kind) : kind_(kind) { reset(); }

    // Adds the run when it fits; false when the page is full.
    bool add(const FcRun& run) {
        const bool empty = kind_ == FkpKind::Character && run.properties.isEmpty();
        const QByteArray stored = empty ? QByteArray() : storedProperties(run.properties, kind_);
        const auto known = offsets_.constFind(stored);
        const qint64 needed =
            stored.isEmpty() || known != offsets_.cend() ? 0 : stored.size() + (stored.size() % 2);
        const qint64 count = qint64(runs_.size()) + 1;
        if (4 * (count + 1) + entrySize(kind_) * count > propertiesStart_ - needed)
            return false;
        qint64 offset = 0;
        if (!stored.isEmpty()) {
            if (known != offsets_.cend()) {
                offset = *known;
            } else {
                propertiesStart_ -= needed;
                offset = propertiesStart_;
                page_.replace(offset, stored.size(), stored);
                offsets_.insert(stored, offset);
            }
        }
        runs_.push_back({&run, offset});
        return true;
    }
    bool isEmpty() const { return runs_.empty(); }

    QByteArray finish() {
        const qint64 count = qint64(runs_.size());
        for (qint64 i = 0; i < count; ++i)
            putU32(page_, 4 * i, runs_[i].run->fcStart);
        putU32(page_, 4 * count, runs_.back().run->fcEnd);
        const qint64 entries = 4 * (count + 1);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 entry = entries + entrySize(kind_) * i;
            page_[entry] = char(runs_[i].offset / 2);
            if (kind_ == FkpKind::Paragraph)
                page_.replace(entry + 1, heightSize,
                              runs_[i].run->height.leftJustified(heightSize, '\0', true));
        }
        page_[countOffset] = char(count);
        QByteArray done = page_;
        reset();
        return done;
    }

private:
    struct Placed {
        const FcRun* run;
        qint64 offset;
    };
    void reset() {
        page_ = QByteArray(fkpPageSize, '\0');
        runs_.clear();
        offsets_.clear();
        propertiesStart_ = countOffset & ~qint64(1);
    }

    FkpKind kind_;
    QByteArray page_;
    std::vector<Placed> runs_;
    QHash<QByteArray, qint64> offsets_;
    qint64 propertiesStart_ = 0;
};

} // namespace

std::vector<FcRun> readFkpRuns(const QByteArray& wordDocument, const QByteArray& table,
                               std::uint32_t fc, std::uint32_t lcb, FkpKind kind) {
    requireRange(table, fc, lcb, "formatting table");
    if (lcb < 4 || (lcb - 4) % 8 != 0)
        throw FormatError(QStringLiteral("The document is damaged: its formatting table cannot "
                                         "be read."));
    const qint64 count = (lcb - 4) / 8;
    std::vector<FcRun> runs;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 pageNumber = u32At(table, fc + 4 * (count + 1) + 4 * i) & pageNumberMask;
        requireRange(wordDocument, pageNumber * fkpPageSize, fkpPageSize, "formatting page");
        readPage(wordDocument.mid(pageNumber * fkpPageSize, fkpPageSize), kind, runs);
    }
    return runs;
}

WrittenPages writeFkpPages(QByteArray& wordDocument, const std::vector<FcRun>& runs, FkpKind kind) {
    std::vector<std::uint32_t> firsts;
    std::vector<std::uint32_t> pages;
    PageWriter writer(kind);
    const auto flush = [&] {
        pages.push_back(std::uint32_t(wordDocument.size() / fkpPageSize));
        wordDocument.append(writer.finish());
    };
    for (const FcRun& run : runs) {
        if (writer.isEmpty())
            firsts.push_back(run.fcStart);
        if (writer.add(run))
            continue;
        flush();
        firsts.push_back(run.fcStart);
        if (!writer.add(run))
            throw FormatError(QStringLiteral("A paragraph has too much formatting to be saved."));
    }
    if (!writer.isEmpty())
        flush();
    WrittenPages written;
    for (std::uint32_t first : firsts)
        appendU32(written.binTable, first);
    appendU32(written.binTable, runs.empty() ? 0 : runs.back().fcEnd);
    for (std::uint32_t page : pages)
        appendU32(written.binTable, page);
    written.firstPage = pages.empty() ? 0 : pages.front();
    written.pageCount = std::uint32_t(pages.size());
    return written;
}

} // namespace wordproc::doc
