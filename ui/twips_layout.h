// Fixed layouts in twips: a control placed and named in one call, a client area of a fixed
// size, and a window that holds exactly that area and its menu bar.
#pragma once

#include "platform/twips.h"

#include <QList>
#include <QString>

class QMainWindow;
class QWidget;

namespace ui {

// A button or label that shows a text of its own.
bool hasCaption(const QWidget* widget);

// Names the control and places it by its twips layout. Assistive technology reads a captioned
// control by its caption (Qt drops the "&"); a control without one is read as `readerName`,
// its role ("Result list"), never by its name in code.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, int left, int top, int width, int height,
               const QString& readerName = {}) {
    platform::nameControl(widget, name, hasCaption(widget) ? QString() : readerName);
    platform::placeTwips(widget, left, top, width, height);
    return widget;
}

// A client area of the given size in twips, set as the window's central widget.
QWidget* fixedClientArea(QMainWindow* window, int width, int height);

// Fits the menu bar into one row as wide as the client area, then fixes the window's size to
// the client area and that row; the user cannot resize it. The Tab key then goes through the
// controls as they stand (orderTabsByLayout).
void fixWindowSize(QMainWindow* window);

// Orders the Tab key's way through the controls of `area` as they stand in it, whatever order
// they were made in: rows from the top where a line between controls separates them, columns
// from the left inside a row (so a column beside a tall list is read down before the list),
// a frame's controls together.
void orderTabsByLayout(QWidget* area);

// The controls of `area` the Tab key stops at, in that order (a combo box's editor is part of
// its combo box).
QList<QWidget*> tabStopsByLayout(QWidget* area);

// For an area laid out by Qt layouts, whose controls have their places only once it is shown:
// orders its Tab key's way (orderTabsByLayout) each time it is shown, before it takes focus.
void orderTabsWhenShown(QWidget* area);

// Moves the window's frame to its place in twips.
void moveToTwips(QWidget* window, int left, int top);

} // namespace ui
