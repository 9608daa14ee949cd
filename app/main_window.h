// The main window "Verbex": the scan options, the result list List1 and the menu from which
// every other window and command is reached. It owns the main-window state, the report log
// and the windows it opens.
#pragma once

#include "app/core/list_widget_results.h"
#include "app/core/main_state.h"
#include "app/core/options.h"
#include "app/core/report_log.h"
#include "app/window_holder.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "scan/scan_environment.h"
#include "word/word.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QListWidget;
class QToolButton;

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

class MainWindow : public QMainWindow, private OptionBoxes {
    Q_OBJECT
public:
    MainWindow(platform::Services ui, word::Automation& word, platform::Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the report log; tells the user once when it cannot be created.
    void startUp();

    MainState& state() { return state_; }
    ReportLog& reportLog() { return log_; }
    ResultList& results() { return results_; }
    OptionBoxes& options() { return *this; }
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
    bool isChecked(Option option) const override;
    void setChecked(Option option, bool checked) override;

    // What both scans work with: this window's state, boxes, List1 and log, and the lists.
    scan::ScanEnvironment scanEnvironment();

    // The other windows, each created when first shown or first read.
    void showFinder();
    void showPicker();
    void showEditor();
    void showCompare();
    void closeEditor();
    void createWindowHolders();

    void buildControls();
    void fitCaptions();
    void fitMenuBar();
    void buildMenus();
    QAction* menuCommand(const QString& name, const QString& caption,
                         void (MainWindow::*command)());

    platform::Services ui_;
    word::Automation& word_;
    platform::Clock& clock_;
    MainState state_;
    ReportLog log_;
    QListWidget* list1_ = nullptr;
    ListWidgetResults results_{nullptr};
    QHash<Option, QCheckBox*> boxes_;
    bool exited_ = false;
    std::unique_ptr<WindowHolder<selection::FinderWindow>> finder_;
    std::unique_ptr<WindowHolder<selection::MultiFileWindow>> picker_;
    std::unique_ptr<WindowHolder<editor::NotePadWindow>> editor_;
    std::unique_ptr<WindowHolder<compare::CompareWindow>> compare_;
};

} // namespace app
