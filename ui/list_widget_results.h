// A window's QListWidget as a result list: what the scans and compares append to, and what
// other windows read entry by entry.
#pragma once

#include "session/result_list.h"

class QListWidget;

namespace ui {

class ListWidgetResults : public session::ResultList {
public:
    explicit ListWidgetResults(QListWidget* list = nullptr) : list_(list) {}
    int count() const override;
    QString entry(int index) const override;
    void append(const QString& text) override;
    void clear() override;
    // Paints what was appended while a command runs, without handling any input.
    void repaintNow();

private:
    QListWidget* list_;
};

} // namespace ui
