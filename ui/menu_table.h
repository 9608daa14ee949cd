// Menus written as tables: each command a row of its objectName, its caption and what it
// runs, added in order to a menu or straight to a window's menu bar.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

struct MenuCommand {
    const char* name;
    const char* caption;
    std::function<void()> run;
    QKeySequence shortcut = {};
};

// A drop-down menu at the end of the bar.
QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption);

// Adds the commands in order to `menu` (a QMenu, or a QMenuBar for commands run straight from
// the bar) and returns their actions, in the same order.
QList<QAction*> addCommands(QWidget* menu, std::initializer_list<MenuCommand> commands);

// A named separator line in a menu.
QAction* addSeparator(QMenu* menu, const char* name);

} // namespace ui
