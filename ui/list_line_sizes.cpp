/*
 * Keeps the width of the widest line and answers every size request from it. Model signals drive
 * the upkeep: added or changed rows can only raise the width, while removals and resets measure
 * everything again. Character advances are cached, so measuring a line is mostly table lookups.
 */
#include "ui/list_line_sizes.h"

#include "platform/file_names.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QListWidget>
#include <cmath>

namespace ui {

ListLineSizes::ListLineSizes(QListWidget* list)
    : ShownNameDelegate(list), list_(list), model_(list->model()) {
    list->setItemDelegate(this);
    // The view may now take one line's size hint for all lines, which is why sizeHint must return
    // the widest width whichever line is asked for.
    list->setUniformItemSizes(true);
    QAbstractItemModel* model = model_;
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { measureRows(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                measureRows(topLeft.row(), bottomRight.row());
            });
    // Lines gone: the widest may be among them.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { measureAll(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { measureAll(); });
    // Lines already in the list sent no signal to this object, so they are measured here.
    measureAll();
}

QSize ListLineSizes::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The line asked for gives the height and the style's margins around its text; the
    // widest line gives the width.
    const QSize measured = QStyledItemDelegate::sizeHint(option, index);
    const QString text = displayText(index.data(Qt::DisplayRole), option.locale);
    // The base hint is for the text as displayed, so that same text is subtracted. A hint of 60
    // for a text 50 wide leaves margins of 10; with a widest line of 120.3 the result is 131,
    // rounded up so that the end is not cut off.
    const qreal margins = measured.width() - QFontMetricsF(option.font).horizontalAdvance(text);
    return {std::max(measured.width(), int(std::ceil(widest_ + margins))), measured.height()};
}

void ListLineSizes::measureRows(int first, int last) {
    if (!list_)
        return;
    for (int row = first; row <= last; ++row) {
        const QString line = model_->index(row, 0).data(Qt::DisplayRole).toString();
        qreal width = 0;
        for (const QChar c : platform::displayName(line))
            width += advance(c);
        widest_ = std::max(widest_, width);
    }
}

void ListLineSizes::measureAll() {
    widest_ = 0;
    // An empty model gives the range 0 to -1, which measures nothing and leaves the width at 0.
    measureRows(0, model_->rowCount() - 1);
}

qreal ListLineSizes::advance(QChar c) {
    const char16_t u = c.unicode();
    // Characters below 256 use a plain array with a flag each, as an advance of 0 is a valid
    // result; the rest go through the hash.
    if (u < latin1Advances_.size()) {
        if (!latin1Known_[u]) {
            latin1Advances_[u] = QFontMetricsF(list_->font()).horizontalAdvance(c);
            latin1Known_[u] = true;
        }
        return latin1Advances_[u];
    }
    auto known = otherAdvances_.constFind(u);
    if (known == otherAdvances_.constEnd())
        known = otherAdvances_.insert(u, QFontMetricsF(list_->font()).horizontalAdvance(c));
    return *known;
}

} // namespace ui
