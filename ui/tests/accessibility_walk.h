// The check a screen-reader user makes of a window: walking its accessibility tree, every
// control that takes focus or shows content has a name to read, and that name is what the
// control says or does (its caption, its role), never the name it has in code.
#pragma once

#include <QStringList>

class QWidget;

namespace ui::testing {

// The controls (by objectName and accessible role) whose name is missing or is their
// objectName, walking the tree from the window's accessible interface.
QStringList controlsWithoutReadableNames(QWidget& window);

// Reports each of them as a test failure.
void expectReadableNames(QWidget& window);

} // namespace ui::testing
