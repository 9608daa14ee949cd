// The windows the main window opens, and the scan that reads their lists.
#include "app/main_window.h"

#include "compare/compare_window.h"
#include "editor/note_pad_window.h"
#include "scan/scan_documents.h"
#include "scan/scan_modules.h"
#include "select/finder/finder_window.h"
#include "select/multifile/multifile_window.h"

namespace app {

namespace {
const QString kTitle = QStringLiteral("Verbex");
} // namespace

MainWindow::~MainWindow() = default;

void MainWindow::createWindowHolders() {
    finder_ = std::make_unique<ui::WindowHolder<selection::FinderWindow>>(
        [this] { return new selection::FinderWindow(ui_, this); });
    picker_ = std::make_unique<ui::WindowHolder<selection::MultiFileWindow>>(
        [this] { return new selection::MultiFileWindow(QDir::currentPath(), this); });
    editor_ = std::make_unique<ui::WindowHolder<editor::NotePadWindow>>(
        [this] { return new editor::NotePadWindow(ui_, this); });
    compare_ = std::make_unique<ui::WindowHolder<compare::CompareWindow>>(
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

scan::ScanEnvironment MainWindow::scanEnvironment() {
    return scan::ScanEnvironment{
        state_,
        *this,
        results_,
        log_,
        ui_,
        word_,
        clock_,
        platform::programFile(QStringLiteral("search")),
        [this]() -> const session::EntryList& { return picker().scanList(); },
        [this]() -> const session::EntryList& { return finder().results(); },
        [this] {
            showScanProgress();
            results_.repaintNow();
        }};
}

void MainWindow::scanDocumentsCommand() {
    scan::ScanEnvironment env = scanEnvironment();
    ui::ListWidgetResults::LiveRun liveList(results_);
    scan::scanDocuments(env);
    restoreTitle();
}

void MainWindow::scanModulesCommand() {
    scan::ScanEnvironment env = scanEnvironment();
    ui::ListWidgetResults::LiveRun liveList(results_);
    scan::scanModules(env);
    restoreTitle();
}

// A long scan over a list shows where it is in the title bar ("Verbex – 37 of 200"); the
// title is redrawn with the list, since the scan handles no input meanwhile. It is set when
// the scan reaches another document, not after every line: a new title costs as much as the
// line itself.
void MainWindow::showScanProgress() {
    const std::pair<int, int> progress{state_.DocumentIndex, state_.DocumentCount};
    if (progress.second < 2 || progress == titleProgress_)
        return;
    titleProgress_ = progress;
    setWindowTitle(QStringLiteral("%1 \u2013 %2 of %3")
                       .arg(kTitle)
                       .arg(state_.DocumentIndex)
                       .arg(state_.DocumentCount));
}

void MainWindow::restoreTitle() {
    titleProgress_ = {0, 0};
    setWindowTitle(kTitle);
}

} // namespace app
