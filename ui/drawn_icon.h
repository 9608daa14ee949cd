// Pictures drawn in code: a drawing in a square of `units`, painted once for every scale a
// screen may show it at (1×, 2×, 3×), so that it stays sharp on high-dpi screens and needs no
// image files.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace ui {

template <typename Draw> QIcon drawnIcon(int units, Draw draw) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        QPixmap pixmap(int(units * scale), int(units * scale));
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace ui
