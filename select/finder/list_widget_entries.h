// A list widget's entries as an app::EntryList, for the scans that read another window's list.
#pragma once

#include "app/core/result_list.h"

#include <QListWidget>

namespace selection {

class ListWidgetEntries : public app::EntryList {
public:
    explicit ListWidgetEntries(const QListWidget& list) : list_(list) {}
    int count() const override { return list_.count(); }
    QString entry(int index) const override {
        const QListWidgetItem* item = list_.item(index);
        return item ? item->text() : QString();
    }

private:
    const QListWidget& list_;
};

} // namespace selection
