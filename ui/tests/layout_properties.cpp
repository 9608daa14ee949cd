/*
 * Inspects a built window without showing it and records what is wrong as nonfatal test failures,
 * so that one run lists every breach. expectSoundLayout first activates the layouts to settle the
 * geometry, then runs checks that share no state and read the window afresh through ownControls
 * and ownActions. A control counts as shown if it would appear once the window does. The window
 * needs its central widget and its final size before the call.
 */
#include "ui/tests/layout_properties.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace ui::testing {

namespace {

std::string text(const QString& s) {
    return s.toStdString();
}

// The window's own controls: not Qt's internal helpers, not those of windows it owns.
QList<QWidget*> ownControls(QMainWindow& window) {
    // findChildren goes down the whole tree, so a dialog parented to this window turns up too; its
    // window() is the dialog itself, which drops it and its contents.
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() == &window && !widget->objectName().startsWith(u"qt_"))
            controls.append(widget);
    }
    return controls;
}

QList<QAction*> ownActions(QMainWindow& window) {
    QList<QAction*> actions;
    for (QAction* action : window.findChildren<QAction*>()) {
        // An action whose parent is not a widget gives a null owner and is left out.
        const auto* owner = qobject_cast<const QWidget*>(action->parent());
        if (owner && owner->window() == &window && !action->isSeparator() &&
            !action->objectName().isEmpty())
            actions.append(action);
    }
    return actions;
}

void expectUniqueNames(QMainWindow& window) {
    // One set serves controls and commands alike, so a button and an action with the same name
    // count as a clash.
    QSet<QString> seen;
    auto check = [&seen](const QString& name) {
        if (name.isEmpty())
            return;
        EXPECT_FALSE(seen.contains(name)) << "two controls or commands are named " << text(name);
        seen.insert(name);
    };
    for (const QWidget* control : ownControls(window))
        check(control->objectName());
    for (const QAction* action : ownActions(window))
        check(action->objectName());
}

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// "name (left, top, width x height)", for failure messages.
std::string placeOf(const QWidget* widget, const QRect& rect) {
    return QStringLiteral("%1 (%2, %3, %4 x %5)")
        .arg(nameOf(widget))
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

// Shown once the window is: not hidden on purpose, and not a window of its own.
bool shownInLayout(const QWidget* widget) {
    return !widget->isWindow() && widget->isVisibleTo(widget->window());
}

// The named controls of the client area, each checked against its parent and siblings.
void expectControlsInsideAndApart(QMainWindow& window, const AllowedOverlaps& allowed) {
    // geometry() is relative to the direct parent, so nested frames need a turn of their own: each
    // named, shown descendant is added as a parent, and one without named children has nothing to
    // check.
    QList<QWidget*> parents{window.centralWidget()};
    for (QWidget* control : ownControls(window)) {
        if (control != window.centralWidget() && window.centralWidget()->isAncestorOf(control) &&
            shownInLayout(control) && !control->objectName().isEmpty())
            parents.append(control);
    }
    auto overlapAllowed = [&allowed](const QString& a, const QString& b) {
        return allowed.contains({a, b}) || allowed.contains({b, a});
    };
    for (const QWidget* parent : parents) {
        QList<const QWidget*> siblings;
        for (const QObject* child : parent->children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            if (widget && shownInLayout(widget) && !widget->objectName().isEmpty() &&
                !widget->objectName().startsWith(u"qt_"))
                siblings.append(widget);
        }
        for (int i = 0; i < siblings.size(); ++i) {
            // A child may touch the parent's edge but not cross it: in a parent 300 wide, a child
            // 40 wide fits at left 260, while at 266 it would reach 306.
            EXPECT_TRUE(parent->rect().contains(siblings[i]->geometry()))
                << placeOf(siblings[i], siblings[i]->geometry()) << " leaves "
                << placeOf(parent, parent->rect());
            for (int j = i + 1; j < siblings.size(); ++j) {
                if (overlapAllowed(nameOf(siblings[i]), nameOf(siblings[j])))
                    continue;
                // Neighbours that only touch do not intersect: one covering pixels 0 to 39 passes
                // beside one that starts at 40.
                EXPECT_FALSE(siblings[i]->geometry().intersects(siblings[j]->geometry()))
                    << placeOf(siblings[i], siblings[i]->geometry()) << " overlaps "
                    << placeOf(siblings[j], siblings[j]->geometry());
            }
        }
    }
}

QString withoutMnemonic(QString caption) {
    // Drops an "&" unless another follows it: "&Find" becomes "Find", and "A && B" becomes "A &
    // B", as a button draws them.
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The room a caption has inside its control, and the room it takes.
void expectCaptionFits(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty())
            return;
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            // The text wraps at the label's own width, with 10000 pixels of height to grow into,
            // so that the height it really takes can be compared with the label's.
            const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                      Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.height(), label->height())
                << text(nameOf(label) + u' ' + label->text());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
                << text(nameOf(label) + u' ' + label->text());
        }
    } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        // A check box is a QAbstractButton too, so this branch has to come before the next one;
        // its size hint counts the indicator as well as the text.
        EXPECT_LE(box->sizeHint().width(), box->width()) << text(nameOf(box) + u' ' + box->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        const int needed =
            QFontMetrics(button->font()).horizontalAdvance(withoutMnemonic(button->text()));
        EXPECT_LE(needed, button->width()) << text(nameOf(button) + u' ' + button->text());
    }
}

void expectMenuBarInOneRow(QMainWindow& window) {
    // menuBar() creates an empty bar if the window has none, so the pointer needs no null check.
    QMenuBar* bar = window.menuBar();
    EXPECT_LE(bar->sizeHint().width(), window.width()) << "the menu bar needs a second row";
    for (QAction* action : bar->actions())
        EXPECT_FALSE(bar->actionGeometry(action).isEmpty())
            << text(action->text()) << " is out of view";
}

} // namespace

void expectSoundLayout(QMainWindow& window, const AllowedOverlaps& allowed) {
    // Layouts normally take effect when a window is shown or handles events, and neither happens
    // here. The outer layout goes first because the inner ones divide the space it gives them.
    if (QLayout* layout = window.layout())
        layout->activate();
    for (QLayout* inner : window.findChildren<QLayout*>())
        inner->activate();
    expectUniqueNames(window);
    expectControlsInsideAndApart(window, allowed);
    for (const QWidget* control : ownControls(window)) {
        if (shownInLayout(control))
            expectCaptionFits(control);
    }
    expectMenuBarInOneRow(window);
}

} // namespace ui::testing
