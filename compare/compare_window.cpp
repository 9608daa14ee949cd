/*
 * Builds the compare window and turns its menu clicks into compares of two chosen files. Selecting
 * files stores the paths and shows them in two name boxes, and the later commands read that state,
 * so they refuse to run until both paths are set. The binary compare runs at once, while the text
 * compare takes two steps: the menu opens a settings window, and that window's start signal runs
 * the compare. Both report through one sink, which feeds the result list and the log.
 */
#include "compare/compare_window.h"

#include "compare/binary_compare.h"
#include "compare/text_compare_run.h"
#include "compare/text_compare_window.h"
#include "platform/twips.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

namespace compare {

namespace {
const QString kTitle = QStringLiteral("Verbex");
}

// The sink is given a reference to results_ before the list widget exists. This works because
// results_ is declared ahead of sink_ and is later assigned in place, and because nothing is
// reported before buildControls has run.
CompareWindow::CompareWindow(platform::Services ui, app::ReportLog& log, platform::Clock& clock,
                             word::Automation& word, const app::OptionBoxes& options,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window), ui_(ui), clock_(clock), word_(word), options_(options),
      sink_(results_, log) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Verbex Compare"));
    // Closing the window deletes it, so it has to be created with new and not held as a plain
    // member or local.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenus();
    resize(platform::twips(9000), platform::twips(6000));
}

// Defined here because the header only forward-declares TextCompareWindow, while this file sees
// the whole type.
CompareWindow::~CompareWindow() = default;

void CompareWindow::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    auto* names = new QHBoxLayout;
    column->addLayout(names);
    auto nameBox = [&](const QString& name, const QString& text) {
        auto* box = new QLineEdit(text, client);
        platform::nameControl(box, name);
        // Disabled, so the text can't be typed over and changes only together with the stored path
        // in selectFilesCommand.
        box->setEnabled(false);
        names->addWidget(box);
        return box;
    };
    frmName1_ = nameBox(QStringLiteral("frmName1"),
                        QStringLiteral("Click on File to select files to compare"));
    frmName2_ = nameBox(QStringLiteral("frmName2"), QString());
    list1_ = new QListWidget(client);
    platform::nameControl(list1_, QStringLiteral("List1"));
    // The stretch of 1 gives the list the spare height when the window grows; the row of names
    // keeps its own.
    column->addWidget(list1_, 1);
    results_ = app::ListWidgetResults(list1_);
}

TextCompareWindow* CompareWindow::textCompareWindow() const {
    return textWindow_.data();
}

void CompareWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Ties a menu entry to a method of this window. The object name identifies the action, and the
    // checked flag that triggered carries is dropped because the methods take no argument.
    auto command = [this](QAction* action, const QString& name, void (CompareWindow::*run)()) {
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, run);
    };
    command(file->addAction(QStringLiteral("&Select Files")), QStringLiteral("mnuFileItem(0)"),
            &CompareWindow::selectFilesCommand);
    command(file->addAction(QStringLiteral("&Exit")), QStringLiteral("mnuFileItem(1)"),
            &CompareWindow::exitCommand);
    command(bar->addAction(QStringLiteral("&Clear List")), QStringLiteral("mnuClear"),
            &CompareWindow::clearListCommand);
    command(bar->addAction(QStringLiteral("&Binary Compare")), QStringLiteral("mnuBinary"),
            &CompareWindow::binaryCompareCommand);
    command(bar->addAction(QStringLiteral("&Document Compare")), QStringLiteral("mnuDocument"),
            &CompareWindow::documentCompareCommand);
    command(bar->addAction(QStringLiteral("&Text Compare")), QStringLiteral("mnuText"),
            &CompareWindow::textCompareCommand);
    command(bar->addAction(QStringLiteral("&Help")), QStringLiteral("mnuHelp"),
            &CompareWindow::helpCommand);
}

// Each choice is stored as soon as it is made. Cancelling the first dialog changes nothing and
// skips the second. Cancelling the second keeps the new first file beside the earlier second one:
// with A and B chosen, picking C and then cancelling leaves C and B.
void CompareWindow::selectFilesCommand() {
    ui_.pointer.hourglass();
    const QString first =
        ui_.dialogs.openFile(QString(), QStringLiteral("Verbex: Select First File"));
    if (!first.isEmpty()) {
        file1Path_ = first;
        frmName1_->setText(first);
        const QString second =
            ui_.dialogs.openFile(QString(), QStringLiteral("Verbex: Select Second File"));
        if (!second.isEmpty()) {
            file2Path_ = second;
            frmName2_->setText(second);
        }
    }
    ui_.pointer.normal();
}

// Hiding is not closing, so the delete-on-close attribute doesn't apply, and the paths and the
// list are still there when the window is shown again.
void CompareWindow::exitCommand() {
    hide();
}

void CompareWindow::clearListCommand() {
    results_.clear();
}

void CompareWindow::binaryCompareCommand() {
    // Empty paths are not checked here because binaryCompare does that itself, after it has
    // reported its begin line.
    binaryCompare(file1Path_, file2Path_, ui_.messageBox, ui_.pointer, sink_, clock_);
}

void CompareWindow::documentCompareCommand() {
    if (file2Path_.isEmpty() || file1Path_.isEmpty()) {
        ui_.messageBox.show(QStringLiteral("Files have not be selected, error on read or you "
                                           "selected the wrong version of Word"),
                            kTitle, platform::Icon::Exclamation);
    } else {
        // The compare through Word is not built yet: say so, rather than blame the files.
        ui_.messageBox.show(
            QStringLiteral("Document Compare is not available in this version of Verbex."), kTitle,
            platform::Icon::Information);
    }
    ui_.pointer.normal();
}

void CompareWindow::textCompareCommand() {
    // Also keeps the opening hint in the first name box from being passed on as a file name, since
    // that box is overwritten when the first path is set.
    if (file2Path_.isEmpty() || file1Path_.isEmpty()) {
        ui_.messageBox.show(QStringLiteral("Files have not be selected"), kTitle,
                            platform::Icon::Exclamation);
        ui_.pointer.normal();
        return;
    }
    // A settings window that is still loaded is brought forward again rather than replaced, so
    // there is one at a time and its start signal is connected once.
    if (!textWindow_) {
        textWindow_ = new TextCompareWindow(frmName1_->text(), frmName2_->text(), this);
        connect(textWindow_, &TextCompareWindow::startRequested, this,
                &CompareWindow::startTextCompare);
    }
    textWindow_->show();
    textWindow_->raise();
    textWindow_->activateWindow();
}

void CompareWindow::startTextCompare() {
    TextCompareWindow* settingsWindow = textWindow_.data();
    if (!settingsWindow)
        return;
    // The names are read from the boxes at this moment, so the run uses the current selection even
    // if the settings window was created earlier. The callback lets the run hide that window.
    const TextRunEnd end = runTextCompare(settingsWindow->settings(), frmName1_->text(),
                                          frmName2_->text(), ui_.messageBox, ui_.pointer, sink_,
                                          clock_, [settingsWindow] { settingsWindow->hide(); });
    if (end == TextRunEnd::Completed) {
        // Unloaded: the next "&Text Compare" starts from the initial values.
        textWindow_.clear();
        // Deleted later because this method runs inside a signal sent by that very window. The
        // holder is emptied first, so a new "&Text Compare" can't pick up the window waiting to be
        // deleted. After any other end the window stays loaded.
        settingsWindow->deleteLater();
    }
}

void CompareWindow::helpCommand() {
    ui_.pointer.hourglass();
    ui_.help.showTopics(platform::programFile(QStringLiteral("VERBEX.hlp")));
    ui_.pointer.normal();
}

} // namespace compare
