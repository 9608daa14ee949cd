#include "ui/twips_layout.h"

#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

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
    const QWidget* area = window->centralWidget();
    fitMenuBar(window->menuBar(), area->width());
    window->setFixedSize(area->width(), area->height() + window->menuBar()->sizeHint().height());
}

void moveToTwips(QWidget* window, int left, int top) {
    window->move(platform::twips(left), platform::twips(top));
}

} // namespace ui
