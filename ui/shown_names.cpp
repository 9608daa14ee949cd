/*
 * Shows strings in item views through platform::displayName, changing only the displayed text and
 * not the model's data.
 */
#include "ui/shown_names.h"

#include "platform/file_names.h"

#include <QAbstractItemView>

namespace ui {

QString ShownNameDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    if (value.typeId() == QMetaType::QString)
        return platform::displayName(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}

void showFileNames(QAbstractItemView* view) {
    // The view does not own its delegate, so parenting it there gets it deleted.
    view->setItemDelegate(new ShownNameDelegate(view));
}

} // namespace ui
