// An entry's content deflated at a level of our choosing, as a libzip source that libzip
// writes as it is. libzip deflates a replaced entry at its own default level (9) whatever level
// is asked for when the entry was deflated before. The deflating is libdeflate's: its level 7
// gives what zlib's level 6 gives (close to what Word writes) in about three quarters of the
// time, and level 9 costs several times as much for a few per cent of size.
#pragma once

#include <QByteArray>
#include <zip.h>

namespace wordproc {

inline constexpr int entryDeflateLevel = 7;

// A source for `archive` holding `content` deflated at `level`, or null (with the archive's
// error set) when there is not enough memory. The archive takes the source over once it is
// added; until then zip_source_free frees it.
zip_source_t* deflatedEntry(zip_t* archive, const QByteArray& content,
                            int level = entryDeflateLevel);

// The same for content deflated already: `compressed` is raw deflate of `size` bytes whose
// CRC-32 is `crc`.
zip_source_t* compressedEntry(zip_t* archive, QByteArray compressed, zip_uint64_t size,
                              zip_uint32_t crc);

} // namespace wordproc
