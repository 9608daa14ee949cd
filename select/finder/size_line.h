// The status line's size report after a click on the result list.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace selection {

// The size the click reports, as a 32-bit float sum of file lengths (a file that is gone
// counts 0). With one entry: the current entry's file whether selected or not, nothing when
// there is no current entry. With several: the selected entries' files. Empty list: nothing.
std::optional<float> clickedSize(const QStringList& entries, int currentRow,
                                 const QList<int>& selectedRows);

// "File Size- " size "  Total - " total "  Files- " count.
QString sizeLineText(float size, float total, float count, const QLocale& locale = QLocale());

} // namespace selection
