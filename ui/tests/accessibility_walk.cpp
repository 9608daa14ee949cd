#include "ui/tests/accessibility_walk.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui::testing {

namespace {

// Roles that group or frame other controls; a reader announces their children, not them.
bool isContainer(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Window:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Separator:
    case QAccessible::MenuBar:
    case QAccessible::PopupMenu:
    case QAccessible::ToolBar:
    case QAccessible::ScrollBar:
    case QAccessible::StatusBar:
    case QAccessible::Splitter: // a frame around panes; its handle and a size grip are furniture
    case QAccessible::Grip:
    case QAccessible::NoRole:
        return true;
    default:
        return false;
    }
}

void walk(const QWidget& window, QAccessibleInterface* node, QStringList& offenders, int depth) {
    if (!node || depth > 64)
        return;
    QObject* object = node->object();
    auto* widget = qobject_cast<QWidget*>(object);
    // Hidden controls are not met; popups (a combo box's list) belong to windows of their own.
    if (widget && (widget->isHidden() || widget->window() != &window))
        return;
    // Items inside lists and menus take their names from their text; only whole controls
    // that are widgets of their own are checked here.
    if (widget && !isContainer(node->role())) {
        const QString name = node->text(QAccessible::Name);
        if (name.trimmed().isEmpty() || name == widget->objectName())
            offenders.append(QStringLiteral("%1 (role %2, reads \"%3\")")
                                 .arg(widget->objectName().isEmpty()
                                          ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName())
                                 .arg(int(node->role()))
                                 .arg(name));
    }
    for (int i = 0; i < node->childCount(); ++i)
        walk(window, node->child(i), offenders, depth + 1);
}

} // namespace

QStringList controlsWithoutReadableNames(QWidget& window) {
    window.ensurePolished();
    QStringList offenders;
    walk(window, QAccessible::queryAccessibleInterface(&window), offenders, 0);
    return offenders;
}

void expectReadableNames(QWidget& window) {
    const QStringList offenders = controlsWithoutReadableNames(window);
    EXPECT_TRUE(offenders.isEmpty())
        << window.objectName().toStdString() << ": controls a screen reader cannot name:\n  "
        << offenders.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace ui::testing
