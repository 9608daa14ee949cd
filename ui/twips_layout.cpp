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

// Splits `widgets` into groups that a line across the area, between two of them, separates:
// along y (rows, top first) or along x (columns, left first). One group when no line can.
QList<QList<QWidget*>> cutApart(QList<QWidget*> widgets, bool alongY) {
    const auto start = [alongY](const QWidget* w) { return alongY ? w->y() : w->x(); };
    const auto end = [alongY](const QWidget* w) {
        return alongY ? w->geometry().bottom() : w->geometry().right();
    };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&](const QWidget* a, const QWidget* b) { return start(a) < start(b); });
    QList<QList<QWidget*>> groups;
    int reach = 0;
    for (QWidget* w : widgets) {
        if (groups.isEmpty() || start(w) > reach) {
            groups.append(QList<QWidget*>());
            reach = end(w);
        }
        groups.last().append(w);
        reach = std::max(reach, end(w));
    }
    return groups;
}

QList<QWidget*> rowByRow(QList<QWidget*> widgets) {
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return widgets;
}

// Reading order: rows from the top where a horizontal line can separate the controls, inside
// each row its columns from the left where a vertical line can, and so on inside each part;
// what no line separates goes row by row, left to right. So a column of controls beside a
// tall list is read down the column before the list, not interleaved with it.
QList<QWidget*> readingOrder(const QList<QWidget*>& widgets, bool alongY = true) {
    if (widgets.size() < 2)
        return widgets;
    for (const bool axis : {alongY, !alongY}) {
        const QList<QList<QWidget*>> groups = cutApart(widgets, axis);
        if (groups.size() == 1)
            continue;
        QList<QWidget*> ordered;
        for (const QList<QWidget*>& group : groups)
            ordered += readingOrder(group, !axis);
        return ordered;
    }
    return rowByRow(widgets);
}

// Appends the stops inside `container`: its own controls in reading order, a frame's controls
// all before the control after the frame. A stop's own children (a combo box's editor) are
// part of it.
void appendStops(QWidget* container, QList<QWidget*>& stops) {
    // Hidden controls have no place to read; they keep one after the others.
    QList<QWidget*> shown;
    QList<QWidget*> hidden;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            (child->isHidden() ? hidden : shown).append(child);
    for (QWidget* child : readingOrder(shown) + rowByRow(hidden)) {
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
