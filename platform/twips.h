// Window layouts are given in twips (1/1440 inch); at 96 dpi that is 15 twips per pixel.
// Qt scales pixels on high-dpi screens itself.
#pragma once

#include <QRect>
#include <QWidget>

namespace platform {

constexpr int twips(int value) {
    return value / 15;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Places a control by its layout in twips.
inline void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

// Names a control for code; `readerName` is what a screen reader says of it (its role,
// "Result list"), for a control that shows no caption of its own.
inline void nameControl(QWidget* widget, const QString& name, const QString& readerName = {}) {
    widget->setObjectName(name);
    if (!readerName.isEmpty())
        widget->setAccessibleName(readerName);
}

} // namespace platform
