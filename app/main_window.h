// The main window "Verbex": the scan options, the result list List1 and the menu from which
// every other window and command is reached. It owns the main-window state, the report log
// and the windows it opens.
#pragma once

#include "platform/paths.h"
#include "platform/services.h"
#include "scan/scan_environment.h"
#include "session/main_state.h"
#include "session/options.h"
#include "session/report_log.h"
#include "ui/list_widget_results.h"
#include "ui/window_holder.h"
#include "word/word.h"

#include <QHash>
#include <QMainWindow>
#include <memory>
#include <utility>

class QCheckBox;
class QListWidget;

namespace compare {
class CompareWindow;
}
namespace editor {
class NotePadWindow;
}
namespace selection {
class FinderWindow;
class MultiFileWindow;
} // namespace selection

namespace app {

class MainWindow : public QMainWindow, private session::OptionBoxes {
    Q_OBJECT
public:
    MainWindow(platform::Services ui, word::Automation& word, platform::Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the report log; tells the user once when it cannot be created.
    void startUp();

    session::MainState& state() { return state_; }
    session::ReportLog& reportLog() { return log_; }
    session::ResultList& results() { return results_; }
    session::OptionBoxes& options() { return *this; }
    // The finder's and the picker's windows, created hidden when they do not exist.
    selection::FinderWindow& finder();
    selection::MultiFileWindow& picker();

    // The commands, as the menu and buttons run them.
    void openDocumentCommand(bool fromMenu);
    void openWordWindowCommand();
    void printSetupCommand();
    void printCommand(bool fromButton);
    void exitCommand();
    void clearListCommand();
    void scanDocumentsCommand();
    void scanModulesCommand();
    void helpCommand();
    void aboutCommand();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isChecked(session::Option option) const override;
    void setChecked(session::Option option, bool checked) override;

    // What both scans work with: this window's state, boxes, List1 and log, and the lists.
    scan::ScanEnvironment scanEnvironment();
    void showScanProgress();
    void restoreTitle();

    // The other windows, each created when first shown or first read.
    void showFinder();
    void showPicker();
    void showEditor();
    void showCompare();
    void closeEditor();
    void createWindowHolders();

    void buildControls();
    void buildPictureButtons(QWidget* client);
    void buildOptionBoxes(QWidget* client);
    void buildMenus();

    platform::Services ui_;
    word::Automation& word_;
    platform::Clock& clock_;
    session::MainState state_;
    session::ReportLog log_;
    QListWidget* resultList_ = nullptr;
    ui::ListWidgetResults results_{nullptr};
    QHash<session::Option, QCheckBox*> optionBoxes_;
    bool exited_ = false;
    // The document number and count the title bar shows during a scan (0 of 0: none).
    std::pair<int, int> titleProgress_{0, 0};
    std::unique_ptr<ui::WindowHolder<selection::FinderWindow>> finder_;
    std::unique_ptr<ui::WindowHolder<selection::MultiFileWindow>> picker_;
    std::unique_ptr<ui::WindowHolder<editor::NotePadWindow>> editor_;
    std::unique_ptr<ui::WindowHolder<compare::CompareWindow>> compare_;
};

} // namespace app
