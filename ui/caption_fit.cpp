#include "ui/caption_fit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>

namespace ui {

namespace {

constexpr qreal kSmallestSize = 6.0;
constexpr qreal kStep = 0.25;

// The width a check box needs beside its caption: the indicator and the gap after it.
int indicatorWidth(const QCheckBox* box) {
    const QStyle* style = box->style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
}

} // namespace

QFont shrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits) {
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
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 10000),
                                                             Qt::TextWordWrap, label->text());
        return needed.height() <= label->height();
    }));
}

void fitCheckBoxCaptions(const QList<QCheckBox*>& boxes) {
    if (boxes.isEmpty())
        return;
    const QFont font = shrunkToFit(boxes.first()->font(), [&boxes](const QFont& font) {
        const QFontMetrics metrics(font);
        for (const QCheckBox* box : boxes) {
            if (indicatorWidth(box) + metrics.horizontalAdvance(box->text()) + 2 > box->width())
                return false;
        }
        return true;
    });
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
