/*
 * Builds menus from rows of Latin-1 names and captions, giving each item an objectName by which it
 * can be found later.
 */
#include "ui/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ui {

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QList<QAction*> addCommands(QWidget* menu, std::initializer_list<MenuCommand> commands) {
    QList<QAction*> actions;
    for (const MenuCommand& command : commands) {
        // The menu is made the parent because QWidget::addAction does not take ownership.
        auto* action = new QAction(QString::fromLatin1(command.caption), menu);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcut(command.shortcut);
        // The connection keeps its own copy of `run`, so the table may be a temporary.
        QObject::connect(action, &QAction::triggered, menu, command.run);
        menu->addAction(action);
        actions.append(action);
    }
    return actions;
}

QAction* addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

} // namespace ui
