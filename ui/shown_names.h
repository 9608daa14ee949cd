// Lists whose entries are file names or paths, or lines naming them, as file_names.h maps
// them: each entry keeps the name's own bytes (so that it opens), and is shown with U+FFFD
// where a byte cannot be shown.
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {

class ShownNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

// Makes `view` show its entries so; what the entries hold stays as it is.
void showFileNames(QAbstractItemView* view);

} // namespace ui
