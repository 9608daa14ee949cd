// A deflated zip entry read whole and inflated by libdeflate, into one buffer of its size:
// several times quicker than inflating it piece by piece through libzip (zlib's inflate and
// checksum, a 64 KB buffer at a time appended to a growing copy).
#pragma once

#include <QByteArray>
#include <optional>
#include <zip.h>

namespace wordproc {

// The content of entry `index` of `archive`, described by `stat`, when it is deflated and its
// directory gives its sizes and CRC-32 (each no more than `cap` bytes), and its data inflate to
// exactly that size with that checksum. Nothing otherwise: the caller reads the entry through
// libzip, which meets the damage (a wrong size, a bad checksum, truncated data) as it always
// has.
std::optional<QByteArray> inflatedWhole(zip_t* archive, const zip_stat_t& stat, qint64 cap);

} // namespace wordproc
