/*
 * Paints the main window's pictures with QPainter. The three button pictures are lambdas that draw
 * in fixed 64-unit coordinates and go through drawnIcon, while logo works from the size it is
 * given and windowIcon calls it once per size. Later shapes cover earlier ones, so the order of
 * the drawing calls is part of each picture.
 */
#include "app/icons.h"

#include "ui/drawn_icon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace app::icons {

namespace {

constexpr int kSize = 64; // each picture is drawn in a 64-unit square

template <typename Draw> QIcon drawnIcon(Draw draw) {
    return ui::drawnIcon(kSize, draw);
}

// A page with a folded corner, the common picture of a document.
void drawPage(QPainter& p, const QRectF& r, const QColor& fill) {
    QPainterPath page;
    // For the page 30 wide at (20, 4) the fold is 9, so the cut corner runs from (41, 4) to (50,
    // 13).
    const qreal fold = r.width() * 0.3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 2.5));
    p.setBrush(fill);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

} // namespace

// The folder is drawn last and hides the page's lower part: the page reaches down to y = 42, while
// the folder's front starts at about 30.
QIcon openDocument() {
    return drawnIcon([](QPainter& p) {
        // An open folder with a page coming out of it.
        drawPage(p, QRectF(20, 4, 30, 38), Qt::white);
        p.setPen(QPen(QColor(90, 60, 0), 2.5));
        p.setBrush(QColor(240, 190, 60));
        QPolygonF folder;
        folder << QPointF(4, 26) << QPointF(22, 26) << QPointF(26, 30) << QPointF(60, 30)
               << QPointF(54, 60) << QPointF(4, 60);
        p.drawPolygon(folder);
    });
}

QIcon wordWindow() {
    return drawnIcon([](QPainter& p) {
        // A window frame with a large W: the word processor's own window.
        p.setPen(QPen(QColor(20, 40, 110), 2.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 6, 56, 52), 4, 4);
        p.setBrush(QColor(40, 80, 180));
        p.drawRect(QRectF(4, 6, 56, 10));
        QFont font(QStringLiteral("Sans"));
        font.setBold(true);
        font.setPixelSize(34);
        p.setFont(font);
        p.setPen(QColor(40, 80, 180));
        p.drawText(QRectF(4, 16, 56, 42), Qt::AlignCenter, QStringLiteral("W"));
    });
}

QIcon printReport() {
    return drawnIcon([](QPainter& p) {
        // A printer with a sheet of lines.
        drawPage(p, QRectF(16, 2, 32, 30), Qt::white);
        p.setPen(QPen(QColor(40, 40, 40), 2.5));
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(4, 26, 56, 24), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 42, 36, 18));
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(QPointF(18, 48), QPointF(46, 48));
        p.drawLine(QPointF(18, 54), QPointF(40, 54));
    });
}

QPixmap logo(const QSize& size, qreal devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, and the corners outside the rounded rectangle stay
    // unpainted.
    pixmap.fill(Qt::transparent);
    // Painted in logical units; the pixmap holds as many pixels as the screen shows.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, size.width() - 4, size.height() - 4);
    QLinearGradient gradient(r.topLeft(), r.bottomRight());
    gradient.setColorAt(0, QColor(30, 60, 140));
    gradient.setColorAt(1, QColor(10, 20, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(r, 8, 8);
    // A magnifying glass over a red-marked line: finding and highlighting.
    const qreal w = r.width();
    const qreal h = r.height();
    p.setPen(QPen(Qt::white, 3));
    // The lines lie at 0.2, 0.3, 0.4 and 0.5 of the height; the third is red and passes through
    // the lens, whose centre is at 0.42.
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + h * (0.2 + 0.1 * i);
        p.setPen(QPen(i == 2 ? QColor(230, 40, 40) : QColor(220, 220, 230), 4, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.15, y), QPointF(r.right() - w * 0.15, y));
    }
    p.setPen(QPen(QColor(240, 200, 70), 6));
    // The gradient is still the brush; without this the circle would be filled and cover the
    // lines.
    p.setBrush(Qt::NoBrush);
    const QPointF centre(r.left() + w * 0.55, r.top() + h * 0.42);
    const qreal radius = w * 0.22;
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(240, 200, 70), 8, Qt::SolidLine, Qt::RoundCap));
    // 0.7 on both axes is about one radius from the centre, so the handle starts on the rim.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.6, radius * 1.6));
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    // The cast cuts off: a logo 64 high gives h = 60 and 8 pixels, one 16 high gives h = 12 and 1
    // pixel. Qt wants a size above zero.
    font.setPixelSize(int(h * 0.14));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left(), r.bottom() - h * 0.22, w, h * 0.2), Qt::AlignCenter,
               QStringLiteral("Verbex"));
    // Painting has to stop before the return value is made, since p itself is destroyed only after
    // that.
    p.end();
    return pixmap;
}

// Each size is drawn for itself, not scaled from a larger one.
QIcon windowIcon() {
    QIcon icon;
    for (int side : {16, 32, 64, 128, 256})
        icon.addPixmap(logo(QSize(side, side), 1));
    return icon;
}

} // namespace app::icons
