// The frame of the program's fixed tool windows: a title bar with system menu, minimise and
// close buttons, and no maximise button, since their layout has one size only.
#pragma once

#include <Qt>

namespace ui {

inline constexpr Qt::WindowFlags kFixedToolWindow =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace ui
