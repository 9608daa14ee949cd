#include "ui/list_widget_results.h"

#include <QListWidget>

namespace ui {

int ListWidgetResults::count() const {
    return list_->count();
}

QString ListWidgetResults::entry(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item ? item->text() : QString();
}

void ListWidgetResults::append(const QString& text) {
    list_->addItem(text);
}

void ListWidgetResults::clear() {
    list_->clear();
}

void ListWidgetResults::repaintNow() {
    list_->doItemsLayout();
    list_->scrollToBottom();
    list_->viewport()->repaint();
}

} // namespace ui
