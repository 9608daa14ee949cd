/*
 * Fits captions to fixed boxes by handing shrunkToFit a test that measures the caption in a trial
 * font. Labels are measured with font metrics alone; check boxes and the menu bar must wear the
 * trial font, since their size hints come from the widget's own font.
 */
#include "ui/caption_fit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>

namespace ui {

namespace {

constexpr qreal kSmallestSize = 6.0;
constexpr qreal kStep = 0.25;

} // namespace

QFont shrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits) {
    // The last step is cut to land on 6: 6.35 goes to 6.1, then 6.0, which is accepted without a
    // test. A font sized in pixels reports -1 points and comes back unchanged.
    while (font.pointSizeF() > kSmallestSize && !fits(font))
        font.setPointSizeF(std::max(kSmallestSize, font.pointSizeF() - kStep));
    return font;
}

void fitCaption(QLabel* label) {
    label->setFont(shrunkToFit(label->font(), [label](const QFont& font) {
        return QFontMetrics(font).horizontalAdvance(label->text()) <= label->width();
    }));
}

void fitWrappedCaption(QLabel* label) {
    label->setFont(shrunkToFit(label->font(), [label](const QFont& font) {
        // The great height leaves the wrapped text free to run past the label, so its full height
        // is measured.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 10000),
                                                             Qt::TextWordWrap, label->text());
        return needed.height() <= label->height();
    }));
}

void fitCheckBoxCaptions(const QList<QCheckBox*>& boxes) {
    if (boxes.isEmpty())
        return;
    const QFont font = shrunkToFit(boxes.first()->font(), [&boxes](const QFont& font) {
        for (QCheckBox* box : boxes) {
            box->setFont(font);
            if (box->sizeHint().width() > box->width())
                return false;
        }
        return true;
    });
    // A trial stops at the first box that is too narrow, and 6 points is never tried, so the boxes
    // may still hold different fonts here.
    for (QCheckBox* box : boxes)
        box->setFont(font);
}

void fitMenuBar(QMenuBar* bar, int width) {
    bar->setFont(shrunkToFit(bar->font(), [bar, width](const QFont& font) {
        bar->setFont(font);
        return bar->sizeHint().width() <= width;
    }));
}

} // namespace ui
