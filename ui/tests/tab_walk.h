// The check a keyboard user makes of a window: pressing Tab from the control that has focus
// when the window opens reaches every control that takes focus, and goes through them as
// they are read, row by row from the top and left to right in a row, a frame's controls
// together.
#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace ui::testing {

// Shows and activates the window, then presses Tab on the focused control until focus comes
// back to the first one (or stays put): the controls focused, in order, starting with the
// first.
QList<QWidget*> tabWalk(QWidget& window);

// The steps of `walk` that go back against reading order, and the window's focusable controls
// the walk never reached.
QStringList tabStepsAgainstLayout(QWidget& window, const QList<QWidget*>& walk);

// Walks the window and reports each such step or control as a test failure.
void expectTabFollowsLayout(QWidget& window);

} // namespace ui::testing
