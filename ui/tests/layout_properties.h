// Checks that any window of the program's must pass, whatever its layout: its own controls
// and commands have unique names, every shown control lies inside its parent, shown
// siblings do not overlap, every caption fits its control, and the menu bar shows every
// command in one row.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QMainWindow;

namespace ui::testing {

// Pairs of sibling controls (by objectName) whose overlap is part of the window's layout.
using AllowedOverlaps = QList<QPair<QString, QString>>;

// Lays the window out (without showing it) and reports every breach as a test failure.
void expectSoundLayout(QMainWindow& window, const AllowedOverlaps& allowed = {});

} // namespace ui::testing
