// The pictures of the main window: its three buttons, the logo and the window icon.
// Drawn in code, so they scale with the screen and need no image files.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace app::icons {

QIcon openDocument();
QIcon wordWindow();
QIcon printReport();
// The logo at `size` in logical pixels, sharp on a screen of the given pixel ratio.
QPixmap logo(const QSize& size, qreal devicePixelRatio);
QIcon windowIcon();

} // namespace app::icons
