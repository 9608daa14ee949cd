/*
 * Reads a deflated zip entry in two steps: libzip hands over the stored bytes untouched, then
 * libdeflate inflates them in one call into a buffer of the size the directory gives. The sizes
 * are checked against the cap before either buffer is allocated. Any doubt on the way gives an
 * empty optional and no partial content.
 */
#include "wordproc/formats/shared/inflated_entry.h"

#include <libdeflate.h>
#include <memory>

namespace wordproc {

namespace {

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// Each thread keeps its decompressor.
libdeflate_decompressor* decompressor() {
    // Made on the thread's first call and freed when the thread ends.
    thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> kept(
        libdeflate_alloc_decompressor());
    return kept.get();
}

bool isPlainDeflate(const zip_stat_t& stat, qint64 cap) {
    // The index is needed too, because storedData opens the entry by it.
    constexpr zip_uint64_t needed = ZIP_STAT_INDEX | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE |
                                    ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                                    ZIP_STAT_ENCRYPTION_METHOD;
    return (stat.valid & needed) == needed && stat.comp_method == ZIP_CM_DEFLATE &&
           stat.encryption_method == ZIP_EM_NONE && stat.size <= zip_uint64_t(cap) &&
           stat.comp_size <= zip_uint64_t(cap);
}

// The entry's deflated data as stored, all `comp_size` bytes of it, or nothing.
std::optional<QByteArray> storedData(zip_t* archive, const zip_stat_t& stat) {
    // ZIP_FL_COMPRESSED gives the raw deflate data, so libzip neither inflates it nor checks its
    // CRC here.
    zip_file_t* file = zip_fopen_index(archive, stat.index, ZIP_FL_COMPRESSED);
    if (!file)
        return std::nullopt;
    QByteArray data(qsizetype(stat.comp_size), Qt::Uninitialized);
    qsizetype filled = 0;
    // zip_fread may return less than asked for; 0 (end) or a negative value (error) stops the loop
    // short, and the size test below rejects the result.
    while (filled < data.size()) {
        const zip_int64_t got =
            zip_fread(file, data.data() + filled, zip_uint64_t(data.size() - filled));
        if (got <= 0)
            break;
        filled += qsizetype(got);
    }
    zip_fclose(file);
    if (filled != data.size())
        return std::nullopt;
    return data;
}

} // namespace

std::optional<QByteArray> inflatedWhole(zip_t* archive, const zip_stat_t& stat, qint64 cap) {
    if (!isPlainDeflate(stat, cap) || !decompressor())
        return std::nullopt;
    const std::optional<QByteArray> stored = storedData(archive, stat);
    if (!stored)
        return std::nullopt;
    QByteArray content(qsizetype(stat.size), Qt::Uninitialized);
    size_t inflated = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress(decompressor(), stored->constData(), size_t(stored->size()),
                                      content.data(), size_t(content.size()), &inflated);
    // Because the actual size is asked for, libdeflate also reports success for data that inflate
    // to less than the buffer, whose tail would then be uninitialized; hence the size test before
    // the checksum.
    if (result != LIBDEFLATE_SUCCESS || inflated != stat.size ||
        libdeflate_crc32(0, content.constData(), inflated) != stat.crc)
        return std::nullopt;
    return content;
}

} // namespace wordproc
