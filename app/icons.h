// The pictures of the main window: its three buttons, the logo and the window icon.
// Drawn in code, so they scale with the screen and need no image files.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace app::icons {

QIcon openDocument();
QIcon wordWindow();
QIcon printReport();
QPixmap logo(const QSize& size);
QIcon windowIcon();

} // namespace app::icons
