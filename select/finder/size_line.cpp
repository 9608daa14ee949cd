/*
 * Adds up file lengths for the clicked entries and puts size, total and count into one line of
 * text. The lengths are asked for anew at each click, not remembered from the search.
 */
#include "select/finder/size_line.h"

#include "platform/file_system.h"
#include "select/finder/number_format.h"

namespace selection {

namespace {
float lengthOf(const QString& path) {
    return static_cast<float>(platform::fileLength(path).value_or(0));
}
} // namespace

std::optional<float> clickedSize(const QStringList& entries, int currentRow,
                                 const QList<int>& selectedRows) {
    if (entries.isEmpty())
        return std::nullopt;
    if (entries.size() == 1) {
        // With no current row, value() gives an empty string instead of failing, which means
        // nothing to report.
        const QString entry = entries.value(currentRow);
        if (entry.isEmpty())
            return std::nullopt;
        return lengthOf(entry);
    }
    float size = 0;
    for (int row : selectedRows)
        size += lengthOf(entries.value(row));
    return size;
}

QString sizeLineText(float size, float total, float count, const QLocale& locale) {
    return QStringLiteral("File Size- ") + formatWholeNumber(size, locale) +
           QStringLiteral("  Total - ") + formatWholeNumber(total, locale) +
           QStringLiteral("  Files- ") + formatWholeNumber(count, locale);
}

} // namespace selection
