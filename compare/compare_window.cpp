#include "compare/compare_window.h"

#include "compare/binary_compare.h"
#include "compare/document_compare.h"
#include "compare/text_compare_run.h"
#include "compare/text_compare_window.h"
#include "platform/twips.h"
#include "ui/menu_table.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

namespace compare {

namespace {
const QString kTitle = QStringLiteral("Verbex");
}

CompareWindow::CompareWindow(platform::Services ui, session::ReportLog& log, platform::Clock& clock,
                             word::Automation& word, const session::OptionBoxes& options,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window), ui_(ui), clock_(clock), word_(word), options_(options),
      sink_(results_, log), textWindow_([this] { return createTextCompareWindow(); }) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Verbex Compare"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenus();
    resize(platform::twips(9000), platform::twips(6000));
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    auto* names = new QHBoxLayout;
    column->addLayout(names);
    auto nameBox = [&](const QString& name, const QString& readerName, const QString& text) {
        auto* box = new QLineEdit(text, client);
        platform::nameControl(box, name, readerName);
        box->setEnabled(false);
        names->addWidget(box);
        return box;
    };
    file1Name_ = nameBox(QStringLiteral("frmName1"), QStringLiteral("File 1"),
                         QStringLiteral("Click on File to select files to compare"));
    file2Name_ = nameBox(QStringLiteral("frmName2"), QStringLiteral("File 2"), QString());
    resultList_ = new QListWidget(client);
    platform::nameControl(resultList_, QStringLiteral("List1"), QStringLiteral("Result list"));
    column->addWidget(resultList_, 1);
    results_ = ui::ListWidgetResults(resultList_);
}

TextCompareWindow* CompareWindow::textCompareWindow() const {
    return textWindow_.find();
}

void CompareWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    ui::addCommands(ui::addMenu(bar, "mnuFile", "&File"),
                    {{"mnuFileItem(0)", "&Select Files", [this] { selectFilesCommand(); }},
                     {"mnuFileItem(1)", "&Exit", [this] { exitCommand(); }}});
    ui::addCommands(bar,
                    {{"mnuClear", "&Clear List", [this] { clearListCommand(); }},
                     {"mnuBinary", "&Binary Compare", [this] { binaryCompareCommand(); }},
                     {"mnuDocument", "&Document Compare", [this] { documentCompareCommand(); }},
                     {"mnuText", "&Text Compare", [this] { textCompareCommand(); }},
                     {"mnuHelp", "&Help", [this] { helpCommand(); }}});
}

void CompareWindow::selectFilesCommand() {
    ui_.pointer.hourglass();
    const QString first =
        ui_.dialogs.openFile(QString(), QStringLiteral("Verbex: Select First File"));
    if (!first.isEmpty()) {
        file1Path_ = first;
        file1Name_->setText(first);
        const QString second =
            ui_.dialogs.openFile(QString(), QStringLiteral("Verbex: Select Second File"));
        if (!second.isEmpty()) {
            file2Path_ = second;
            file2Name_->setText(second);
        }
    }
    ui_.pointer.normal();
}

void CompareWindow::exitCommand() {
    hide();
}

void CompareWindow::clearListCommand() {
    results_.clear();
}

void CompareWindow::binaryCompareCommand() {
    binaryCompare(file1Path_, file2Path_, ui_.messageBox, ui_.pointer, sink_, clock_);
}

void CompareWindow::documentCompareCommand() {
    documentCompare(file1Path_, file2Path_,
                    options_.isChecked(session::Option::ChkWord95) ? WordVersion::Word95
                                                                   : WordVersion::Word97,
                    word_, ui_.messageBox, ui_.pointer);
}

void CompareWindow::textCompareCommand() {
    if (file2Path_.isEmpty() || file1Path_.isEmpty()) {
        ui_.messageBox.show(QStringLiteral("Files have not be selected"), kTitle,
                            platform::Icon::Exclamation);
        ui_.pointer.normal();
        return;
    }
    textWindow_.show();
}

TextCompareWindow* CompareWindow::createTextCompareWindow() {
    auto* window = new TextCompareWindow(file1Name_->text(), file2Name_->text(), this);
    connect(window, &TextCompareWindow::startRequested, this, &CompareWindow::startTextCompare);
    return window;
}

void CompareWindow::startTextCompare() {
    TextCompareWindow* settingsWindow = textWindow_.find();
    if (!settingsWindow)
        return;
    const TextRunEnd end = runTextCompare(settingsWindow->settings(), file1Name_->text(),
                                          file2Name_->text(), ui_.messageBox, ui_.pointer, sink_,
                                          clock_, [settingsWindow] { settingsWindow->hide(); });
    if (end == TextRunEnd::Completed) {
        // Unloaded: the next "&Text Compare" starts from the initial values.
        textWindow_.discard();
    }
}

void CompareWindow::helpCommand() {
    ui_.pointer.hourglass();
    ui_.help.showTopics(platform::programFile(QStringLiteral("VERBEX.hlp")));
    ui_.pointer.normal();
}

} // namespace compare
