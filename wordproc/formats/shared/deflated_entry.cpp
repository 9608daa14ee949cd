/*
 * Turns an entry's content into a libzip source that carries finished deflate data, so that libzip
 * stores the bytes without deflating them again. deflatedEntry compresses the whole content in one
 * go and passes the result, with the size and CRC-32 of the content before compression, to
 * compressedEntry, which moves them into a Deflated on the heap. From then on libzip drives
 * callback with commands on that state: open rewinds it, read copies from it, stat describes it
 * and free deletes it.
 */
#include "wordproc/formats/shared/deflated_entry.h"

#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <memory>

namespace wordproc {

namespace {

struct Deflated {
    QByteArray compressed;
    zip_uint64_t size = 0; // uncompressed
    zip_uint32_t crc = 0;
    qsizetype readAt = 0;
    zip_error_t error;
};

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// Raw deflate (no zlib header), as zip entries hold it, by libdeflate: the same format zlib
// writes, about twice as fast at the same level. Each thread keeps its compressor, which is
// large to make.
bool deflateInto(const QByteArray& content, int level, QByteArray& out) {
    thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
    thread_local int compressorLevel = -1;
    // A failed allocation leaves the pointer null, so the next call on this thread tries again
    // even when the level is the same.
    if (!compressor || compressorLevel != level) {
        compressor.reset(libdeflate_alloc_compressor(level));
        compressorLevel = level;
    }
    if (!compressor)
        return false;
    // The bound is the worst case for this length, so the output has room; libdeflate returns 0
    // when it does not fit.
    out.resize(
        qsizetype(libdeflate_deflate_compress_bound(compressor.get(), size_t(content.size()))));
    const size_t written =
        libdeflate_deflate_compress(compressor.get(), content.constData(), size_t(content.size()),
                                    out.data(), size_t(out.size()));
    out.resize(qsizetype(written));
    out.squeeze(); // the bound is the content's length and more; the entry is kept until written
    return written > 0 || content.isEmpty();
}

zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* d = static_cast<Deflated*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        d->readAt = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // At the end n is 0, which tells libzip that the data is finished: 10 compressed bytes
        // read 8 at a time come out as 8, 2 and 0.
        const qsizetype n =
            std::min<qsizetype>(qsizetype(length), d->compressed.size() - d->readAt);
        std::memcpy(data, d->compressed.constData() + d->readAt, size_t(n));
        d->readAt += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // libzip uses just the fields named in valid. Giving deflate as the method, with the sizes
        // and checksum, is what lets it pass the bytes through.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_ENCRYPTION_METHOD;
        st->size = d->size;
        st->comp_size = zip_uint64_t(d->compressed.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = d->crc;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(*st);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        // Bits 1 and 2 of the general purpose flags say how hard deflate tried: normally.
        auto* attributes = static_cast<zip_file_attributes_t*>(data);
        zip_file_attributes_init(attributes);
        attributes->valid = ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->general_purpose_bit_flags = 0;
        // The mask names the two bits this source decides; with both flags 0 they are written as
        // cleared.
        attributes->general_purpose_bit_mask = 0x0006;
        return sizeof(*attributes);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&d->error, data, length);
    // Sent when libzip lets go of the source, which owns the state once zip_source_function has
    // succeeded.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&d->error);
        delete d;
        return 0;
    // Seeking is not offered, so reading again means opening again. The -1 ends the list.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        zip_error_set(&d->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

zip_source_t* compressedEntry(zip_t* archive, QByteArray compressed, zip_uint64_t size,
                              zip_uint32_t crc) {
    auto* d = new Deflated;
    zip_error_init(&d->error);
    d->compressed = std::move(compressed);
    d->size = size;
    d->crc = crc;
    zip_source_t* source = zip_source_function(archive, callback, d);
    // With no source, ZIP_SOURCE_FREE will not come, so the state is freed here.
    if (!source) {
        zip_error_fini(&d->error);
        delete d;
    }
    return source;
}

zip_source_t* deflatedEntry(zip_t* archive, const QByteArray& content, int level) {
    QByteArray compressed;
    if (!deflateInto(content, level, compressed)) {
        zip_error_set(zip_get_error(archive), ZIP_ER_MEMORY, 0);
        return nullptr;
    }
    return compressedEntry(
        archive, std::move(compressed), zip_uint64_t(content.size()),
        zip_uint32_t(libdeflate_crc32(0, content.constData(), size_t(content.size()))));
}

} // namespace wordproc
