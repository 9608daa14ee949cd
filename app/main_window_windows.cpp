// The windows the main window opens, and the scans that read their lists.
#include "app/main_window.h"

namespace app {

void MainWindow::showFinder() {}
void MainWindow::showPicker() {}
void MainWindow::showEditor() {}
void MainWindow::showCompare() {}
void MainWindow::closeEditor() {}
void MainWindow::scanDocumentsCommand() {}

void MainWindow::scanModulesCommand() {
    ui_.messageBox.show(QStringLiteral("Scan Modules is not available in this version of Verbex."),
                        QStringLiteral("Verbex"), platform::Icon::Information);
}

} // namespace app
