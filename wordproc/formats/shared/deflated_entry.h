// An entry's content deflated at a level of our choosing, as a libzip source that libzip
// writes as it is. libzip deflates a replaced entry at its own default level (9) whatever level
// is asked for when the entry was deflated before; level 6, close to what Word writes, costs a
// fraction of the time for a few per cent of size.
#pragma once

#include <QByteArray>
#include <zip.h>

namespace wordproc {

inline constexpr int entryDeflateLevel = 6;

// A source for `archive` holding `content` deflated at `level`, or null (with the archive's
// error set) when there is not enough memory. The archive takes the source over once it is
// added; until then zip_source_free frees it.
zip_source_t* deflatedEntry(zip_t* archive, const QByteArray& content,
                            int level = entryDeflateLevel);

} // namespace wordproc
