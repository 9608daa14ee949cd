#include "ui/twips_layout.h"

#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <algorithm>

namespace ui {

bool hasCaption(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return false;
}

QWidget* fixedClientArea(QMainWindow* window, int width, int height) {
    auto* area = new QWidget(window);
    area->setFixedSize(platform::twips(width), platform::twips(height));
    window->setCentralWidget(area);
    return area;
}

void fixWindowSize(QMainWindow* window) {
    QWidget* area = window->centralWidget();
    fitMenuBar(window->menuBar(), area->width());
    window->setFixedSize(area->width(), area->height() + window->menuBar()->sizeHint().height());
    orderTabsByLayout(area);
}

namespace {

// Appends the stops inside `container`: its own controls in reading order (row by row from the
// top, left to right), a frame's controls all before the control after the frame. A stop's own
// children (a combo box's editor) are part of it.
void appendStops(QWidget* container, QList<QWidget*>& stops) {
    QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        if (child->focusPolicy() & Qt::TabFocus)
            stops.append(child);
        else
            appendStops(child, stops);
    }
}

} // namespace

QList<QWidget*> tabStopsByLayout(QWidget* area) {
    QList<QWidget*> stops;
    appendStops(area, stops);
    return stops;
}

void orderTabsByLayout(QWidget* area) {
    const QList<QWidget*> stops = tabStopsByLayout(area);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void moveToTwips(QWidget* window, int left, int top) {
    window->move(platform::twips(left), platform::twips(top));
}

} // namespace ui
