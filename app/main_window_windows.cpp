// The windows the main window opens, and the scan that reads their lists.
#include "app/main_window.h"

#include "compare/compare_window.h"
#include "editor/note_pad_window.h"
#include "scan/scan_documents.h"
#include "select/finder/finder_window.h"
#include "select/multifile/multifile_window.h"

namespace app {

MainWindow::~MainWindow() = default;

void MainWindow::createWindowHolders() {
    finder_ = std::make_unique<WindowHolder<selection::FinderWindow>>(
        [this] { return new selection::FinderWindow(ui_, this); });
    picker_ = std::make_unique<WindowHolder<selection::MultiFileWindow>>(
        [this] { return new selection::MultiFileWindow(QDir::currentPath(), this); });
    editor_ = std::make_unique<WindowHolder<editor::NotePadWindow>>(
        [this] { return new editor::NotePadWindow(ui_, this); });
    compare_ = std::make_unique<WindowHolder<compare::CompareWindow>>(
        [this] { return new compare::CompareWindow(ui_, log_, clock_, word_, *this, this); });
}

void MainWindow::showFinder() {
    finder_->show();
}

void MainWindow::showPicker() {
    picker_->show();
}

void MainWindow::showEditor() {
    editor_->show();
}

void MainWindow::showCompare() {
    compare_->show();
}

void MainWindow::closeEditor() {
    editor_->close();
}

selection::FinderWindow& MainWindow::finder() {
    return finder_->get();
}

selection::MultiFileWindow& MainWindow::picker() {
    return picker_->get();
}

void MainWindow::scanDocumentsCommand() {
    scan::ScanEnvironment env{state_,
                              *this,
                              results_,
                              log_,
                              ui_,
                              word_,
                              clock_,
                              platform::programFile(QStringLiteral("search")),
                              [this]() -> const EntryList& { return picker().scanList(); },
                              [this]() -> const EntryList& { return finder().results(); },
                              [this] { results_.repaintNow(); }};
    ListWidgetResults::LiveRun liveList(results_);
    scan::scanDocuments(env);
}

void MainWindow::scanModulesCommand() {
    ui_.messageBox.show(QStringLiteral("Scan Modules is not available in this version of Verbex."),
                        QStringLiteral("Verbex"), platform::Icon::Information);
}

} // namespace app
