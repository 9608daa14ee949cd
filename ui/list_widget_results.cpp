#include "ui/list_widget_results.h"

#include <QListWidget>

namespace ui {

int ListWidgetResults::count() const {
    return list_->count() + int(held_.size());
}

QString ListWidgetResults::entry(int index) const {
    const int inList = list_->count();
    if (index >= inList)
        return held_.value(index - inList);
    const QListWidgetItem* item = list_->item(index);
    return item ? item->text() : QString();
}

void ListWidgetResults::append(const QString& text) {
    if (holding_)
        held_.append(text);
    else
        list_->addItem(text);
}

void ListWidgetResults::clear() {
    held_.clear();
    list_->clear();
}

ListWidgetResults::LiveRun::LiveRun(ListWidgetResults& results) : results_(results) {
    results_.holding_ = true;
}

ListWidgetResults::LiveRun::~LiveRun() {
    // The command ends here: the window paints the list as soon as it handles events again.
    results_.addHeldLines();
    results_.holding_ = false;
    results_.list_->scrollToBottom();
    results_.list_->viewport()->update();
}

void ListWidgetResults::repaintNow() {
    if (pacing_.due())
        showLatest();
}

void ListWidgetResults::showLatest() {
    addHeldLines();
    pacing_.paint([this] {
        // Scrolling lays out the lines added since the last paint.
        list_->scrollToBottom();
        list_->viewport()->repaint();
    });
}

void ListWidgetResults::addHeldLines() {
    if (held_.isEmpty())
        return;
    list_->addItems(held_);
    held_.clear();
}

} // namespace ui
