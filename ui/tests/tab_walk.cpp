#include "ui/tests/tab_walk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui::testing {

namespace {

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The ancestors of `widget` from itself up to the window.
QList<const QWidget*> lineage(const QWidget* widget) {
    QList<const QWidget*> line;
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        line.prepend(widget);
    return line;
}

// Whether `next` stands before `previous` as the window is read. The two are compared as the
// children of their nearest common parent that hold them, so a frame's controls count as the
// frame's place: above means wholly above the other's row; in a row (their heights overlap),
// before means to the left.
bool readBefore(const QWidget* next, const QWidget* previous) {
    const QList<const QWidget*> a = lineage(previous);
    const QList<const QWidget*> b = lineage(next);
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == 0 || i == a.size() || i == b.size())
        return false; // one holds the other
    const QRect from = a[i]->geometry();
    const QRect to = b[i]->geometry();
    if (to.y() + to.height() <= from.y())
        return true;
    const bool sameRow = to.y() < from.y() + from.height();
    return sameRow && to.x() < from.x();
}

} // namespace

QList<QWidget*> tabWalk(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    QList<QWidget*> walk;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return walk;
    walk.append(first);
    const qsizetype limit = window.findChildren<QWidget*>().size() + 1;
    for (qsizetype i = 0; i < limit; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == before || now == first)
            break;
        walk.append(now);
    }
    return walk;
}

QStringList tabStepsAgainstLayout(QWidget& window, const QList<QWidget*>& walk) {
    QStringList faults;
    for (qsizetype i = 1; i < walk.size(); ++i) {
        if (readBefore(walk[i], walk[i - 1]))
            faults.append(QStringLiteral("Tab goes back from %1 to %2")
                              .arg(nameOf(walk[i - 1]), nameOf(walk[i])));
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() == &window && control->isVisibleTo(&window) && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
            !walk.contains(control))
            faults.append(QStringLiteral("Tab never reaches %1").arg(nameOf(control)));
    }
    return faults;
}

void expectTabFollowsLayout(QWidget& window) {
    const QList<QWidget*> walk = tabWalk(window);
    ASSERT_FALSE(walk.isEmpty()) << window.objectName().toStdString()
                                 << ": no control has focus in the active window";
    const QStringList faults = tabStepsAgainstLayout(window, walk);
    QStringList steps; // the walk, each control at its place in the window
    for (const QWidget* control : walk) {
        const QRect r(control->mapTo(&window, QPoint(0, 0)), control->size());
        steps.append(QStringLiteral("%1 (%2,%3 %4x%5)")
                         .arg(nameOf(control))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << window.objectName().toStdString() << ":\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString()
                                  << "\n  walk: "
                                  << steps.join(QStringLiteral(" > ")).toStdString();
}

} // namespace ui::testing
