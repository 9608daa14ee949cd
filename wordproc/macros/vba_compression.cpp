#include "wordproc/macros/vba_compression.h"

#include "wordproc/formats/format_backend.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace wordproc::vba {

namespace {

constexpr char signatureByte = 0x01;
constexpr qsizetype chunkSize = 4096;
constexpr quint16 chunkSignature = 0x3000; // bits 12-14 of a chunk header: 0b011
constexpr quint16 compressedFlag = 0x8000;
constexpr qsizetype minimumMatch = 3;

// How a copy token splits into offset and length bits depends on how far the current
// position is from the chunk's start: the further, the more bits the offset needs.
struct TokenLayout {
    int offsetBits;
    quint16 lengthMask;
    qsizetype maximumLength;
};

TokenLayout tokenLayout(qsizetype positionInChunk) {
    // At a chunk's first byte there is nothing to copy from: the smallest layout applies.
    const quint32 distance = positionInChunk > 1 ? quint32(positionInChunk - 1) : 0;
    const int bits = std::max(4, int(std::bit_width(distance)));
    const quint16 lengthMask = quint16(0xFFFF >> bits);
    return {bits, lengthMask, qsizetype(lengthMask) + minimumMatch};
}

FormatError damaged() {
    return FormatError(QStringLiteral("The compressed macro data is damaged."));
}

// Decompresses the token sequences of one chunk into `out`.
void decompressTokens(const char* data, qsizetype size, QByteArray& out) {
    const qsizetype chunkStart = out.size();
    qsizetype at = 0;
    while (at < size) {
        const quint8 flags = quint8(data[at++]);
        for (int bit = 0; bit < 8 && at < size; ++bit) {
            if (!(flags & (1 << bit))) {
                out.append(data[at++]);
            } else {
                if (at + 2 > size)
                    throw damaged();
                const quint16 token = qFromLittleEndian<quint16>(data + at);
                at += 2;
                const qsizetype position = out.size() - chunkStart;
                if (position == 0)
                    throw damaged();
                const TokenLayout layout = tokenLayout(position);
                const qsizetype length = (token & layout.lengthMask) + minimumMatch;
                const qsizetype offset = (token >> (16 - layout.offsetBits)) + 1;
                if (offset > position || position + length > chunkSize)
                    throw damaged();
                const qsizetype from = out.size() - offset;
                for (qsizetype i = 0; i < length; ++i) // copies may overlap their source
                    out.append(out[from + i]);
            }
        }
        if (out.size() - chunkStart > chunkSize)
            throw damaged();
    }
}

} // namespace

QByteArray decompress(QByteArrayView container, qint64 cap) {
    if (container.isEmpty() || container[0] != signatureByte)
        throw damaged();
    QByteArray out;
    qsizetype at = 1;
    while (at < container.size()) {
        if (at + 2 > container.size())
            throw damaged();
        const quint16 header = qFromLittleEndian<quint16>(container.data() + at);
        if ((header & 0x7000) != chunkSignature)
            throw damaged();
        const qsizetype size = qsizetype(header & 0x0FFF) + 1; // bytes after the header
        at += 2;
        const qsizetype available = std::min(size, container.size() - at);
        if (header & compressedFlag) {
            decompressTokens(container.data() + at, available, out);
        } else {
            if (available < chunkSize)
                throw damaged();
            out.append(container.data() + at, chunkSize);
        }
        at += size;
        if (out.size() > cap)
            throw FormatError(QStringLiteral("The macro source expands beyond the size limit."));
    }
    return out;
}

namespace {

// Finds, for each position of one chunk, the longest earlier match through chains of
// positions that share their first three bytes (nearest first, so ties take the nearest).
class ChunkMatcher {
public:
    ChunkMatcher(const char* chunk, qsizetype size) : chunk_(chunk), size_(size), previous_(size) {
        head_.fill(-1);
    }

    struct Match {
        qsizetype offset = 0;
        qsizetype length = 0;
    };

    Match longestAt(qsizetype position) const {
        Match best;
        if (position + minimumMatch > size_)
            return best;
        const qsizetype maximum = std::min(tokenLayout(position).maximumLength, size_ - position);
        for (qsizetype candidate = head_[hashAt(position)]; candidate >= 0;
             candidate = previous_[candidate]) {
            qsizetype length = 0;
            while (length < maximum && chunk_[candidate + length] == chunk_[position + length])
                ++length;
            if (length > best.length)
                best = {position - candidate, length};
            if (length == maximum)
                break;
        }
        return best.length >= minimumMatch ? best : Match{};
    }

    void insert(qsizetype position) {
        if (position + minimumMatch > size_)
            return;
        const quint32 hash = hashAt(position);
        previous_[position] = head_[hash];
        head_[hash] = position;
    }

private:
    quint32 hashAt(qsizetype position) const {
        const auto byte = [&](qsizetype i) { return quint32(quint8(chunk_[position + i])); };
        return ((byte(0) << 10) ^ (byte(1) << 5) ^ byte(2)) & (hashSize - 1);
    }

    static constexpr quint32 hashSize = 1 << 15;
    const char* chunk_;
    qsizetype size_;
    std::array<qsizetype, hashSize> head_;
    std::vector<qsizetype> previous_;
};

// The token sequences of one chunk: flag bytes each followed by up to eight tokens.
QByteArray compressTokens(const char* chunk, qsizetype size) {
    auto matcher = std::make_unique<ChunkMatcher>(chunk, size);
    QByteArray out;
    qsizetype position = 0;
    while (position < size) {
        const qsizetype flagAt = out.size();
        out.append('\0');
        quint8 flags = 0;
        for (int bit = 0; bit < 8 && position < size; ++bit) {
            const ChunkMatcher::Match match = matcher->longestAt(position);
            if (match.length == 0) {
                out.append(chunk[position]);
                matcher->insert(position++);
                continue;
            }
            const TokenLayout layout = tokenLayout(position);
            const quint16 token = quint16(((match.offset - 1) << (16 - layout.offsetBits)) |
                                          (match.length - minimumMatch));
            char bytes[2];
            qToLittleEndian(token, bytes);
            out.append(bytes, 2);
            flags |= quint8(1 << bit);
            for (qsizetype i = 0; i < match.length; ++i)
                matcher->insert(position++);
        }
        out[flagAt] = char(flags);
    }
    return out;
}

void appendHeader(QByteArray& out, quint16 header) {
    char bytes[2];
    qToLittleEndian(header, bytes);
    out.append(bytes, 2);
}

void appendChunk(QByteArray& out, const char* chunk, qsizetype size) {
    const QByteArray tokens = compressTokens(chunk, size);
    if (tokens.size() <= chunkSize) {
        appendHeader(out, quint16(compressedFlag | chunkSignature | (tokens.size() - 1)));
        out.append(tokens);
    } else if (size == chunkSize) {
        appendHeader(out, quint16(chunkSignature | (chunkSize - 1)));
        out.append(chunk, size);
    } else {
        // A raw chunk always stands for 4096 bytes, so a shorter last chunk that does not
        // compress goes into two halves, whose literals always fit.
        appendChunk(out, chunk, size / 2);
        appendChunk(out, chunk + size / 2, size - size / 2);
    }
}

} // namespace

QByteArray compress(QByteArrayView data) {
    QByteArray out(1, signatureByte);
    for (qsizetype start = 0; start < data.size(); start += chunkSize)
        appendChunk(out, data.data() + start, std::min(chunkSize, data.size() - start));
    return out;
}

} // namespace wordproc::vba
