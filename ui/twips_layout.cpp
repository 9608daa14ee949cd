#include "ui/twips_layout.h"

#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QEvent>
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
    if (stops.isEmpty())
        return;
    // The chain is a ring through the window; when the window opens, focus goes to the first
    // stop after it. setTabOrder(a, b) does nothing when the stop before b in the ring, the
    // window skipped, is already a, so a stop that follows the window would stay there, ahead of
    // the first. A stop of this function's own joins the ring just before the window while the
    // order is set, and leaves it on return.
    QWidget end(area);
    end.setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

namespace {

// Orders the Tab stops of the area it watches when the area is shown: by then its layouts, and
// those of its frames, have placed every control.
class TabOrderOnShow : public QObject {
public:
    explicit TabOrderOnShow(QWidget* area) : QObject(area), area_(area) {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == area_ && event->type() == QEvent::Show)
            orderTabsByLayout(area_);
        return false;
    }

private:
    QWidget* area_;
};

} // namespace

void orderTabsWhenShown(QWidget* area) {
    new TabOrderOnShow(area);
}

void moveToTwips(QWidget* window, int left, int top) {
    window->move(platform::twips(left), platform::twips(top));
}

} // namespace ui
