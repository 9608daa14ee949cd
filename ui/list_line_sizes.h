// The size of every line of a text-only list, kept up to date as lines are added, so that the
// list lays out its lines without measuring each of them at every layout. A list view measures
// every line whenever it lays out, and it lays out again after every line added; for a list
// that grows to thousands of lines while a scan runs, that measuring is nearly all the work.
//
// Every line gets the height of one line and the width of the widest line, so the list can
// scroll sideways to the end of its longest line. A line's width is the sum of its
// characters' advances in the list's font, each character measured once.
#pragma once

#include "ui/shown_names.h"

#include <QHash>
#include <array>

class QAbstractItemModel;
class QListWidget;

namespace ui {

// Lines that name files show them as shown_names.h shows them.
class ListLineSizes : public ShownNameDelegate {
public:
    // Becomes the list's item delegate and tells the list that all lines have one size.
    explicit ListLineSizes(QListWidget* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void measureRows(int first, int last);
    void measureAll();
    qreal advance(QChar c);

    QListWidget* list_;
    // The lines are read from the model: it tells of its last lines going while the list
    // itself is already being destroyed.
    QAbstractItemModel* model_;
    qreal widest_ = 0;
    std::array<qreal, 256> latin1Advances_{};
    std::array<bool, 256> latin1Known_{};
    QHash<char16_t, qreal> otherAdvances_;
};

} // namespace ui
