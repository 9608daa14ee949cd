// Captions that keep their boxes: a control keeps its place and size from the layout, and its
// font shrinks until the caption fits, as the screen's font may be wider than the one the
// layout was made for. Fonts shrink in quarter points and never below 6 points.
#pragma once

#include <QFont>
#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QMenuBar;

namespace ui {

// The largest size from the font's own down to 6 points, in quarter points, at which `fits`
// holds; 6 points when none does.
QFont shrunkToFit(QFont font, const std::function<bool(const QFont&)>& fits);

// A one-line label.
void fitCaption(QLabel* label);
// A word-wrapped label, fitted to its box's height.
void fitWrappedCaption(QLabel* label);
// A group of check boxes shares one font, the largest at which every box holds its indicator
// and caption.
void fitCheckBoxCaptions(const QList<QCheckBox*>& boxes);
// Every command of the menu bar stays in view in one row of the given width.
void fitMenuBar(QMenuBar* bar, int width);

} // namespace ui
