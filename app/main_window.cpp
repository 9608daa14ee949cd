#include "app/main_window.h"

#include "app/core/list_line_sizes.h"

#include "app/commands/exit_program.h"
#include "app/commands/open_document.h"
#include "app/commands/report_printing.h"
#include "app/icons.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace app {

namespace {

struct BoxLayout {
    Option option;
    const char* name;
    const char* caption;
    int left, top, width, height;
};

// The option boxes as the window lays them out, in twips.
constexpr BoxLayout kBoxes[] = {
    {Option::ChkWord95, "ChkWord95", "Word 95", 1560, 480, 1215, 375},
    {Option::ChkWildcards, "ChkWildcards", "Match Wildcards (Doc/Mod)", 120, 2520, 2535, 255},
    {Option::chkSoundsLike, "chkSoundsLike", "Match Sounds Like (Doc)", 120, 2880, 2535, 255},
    {Option::chkCase, "chkCase", "Match Case (Doc)", 120, 3240, 2535, 255},
    {Option::chkWholeWord, "chkWholeWord", "Match Whole Word (Doc/Mod)", 120, 3600, 2535, 255},
    {Option::ChkAllVariations, "ChkAllVariations", "Match All Variations (Doc 97/only)", 120, 3960,
     2775, 255},
    {Option::ChkFindFile, "ChkFindFile", "Use Find File Results", 120, 4560, 2535, 255},
    {Option::ChkMakeBold, "ChkMakeBold", "Highlight Matches Red (Doc)", 120, 4920, 2535, 255},
    {Option::ChkClearRed, "ChkClearRed", "Clear Highlighting (Doc)", 120, 5280, 2535, 255},
    {Option::ChkSave, "ChkSave", "Save  Document (Doc/Mod))", 120, 5640, 2775, 255},
    {Option::ChkReplace, "ChkReplace", "Search/ Replace (Doc/Mod)", 120, 6000, 2535, 255},
};

// The window's outer size and place, in twips.
constexpr int kWindowLeft = 375;
constexpr int kWindowTop = 630;
constexpr int kWindowWidth = 8775;
constexpr int kWindowHeight = 6795;

} // namespace

MainWindow::MainWindow(platform::Services ui, word::Automation& word, platform::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), ui_(ui), word_(word), clock_(clock) {
    setObjectName(QStringLiteral("Verbex"));
    setWindowTitle(QStringLiteral("Verbex"));
    setWindowIcon(icons::windowIcon());
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    buildControls();
    buildMenus();
    createWindowHolders();

    // The controls keep their places; the client area holds the window's full layout.
    centralWidget()->setFixedSize(platform::twips(kWindowWidth),
                                  platform::twips(kWindowHeight - 150));
    move(platform::twips(kWindowLeft), platform::twips(kWindowTop));
    fitMenuBar();
    setFixedSize(sizeHint());
}

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    auto pictureButton = [&](const char* name, const char* tip, QIcon icon, int left) {
        auto* button = new QToolButton(client);
        platform::nameControl(button, QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(tip));
        button->setIcon(icon);
        button->setIconSize(QSize(platform::twips(375) - 6, platform::twips(375) - 6));
        platform::placeTwips(button, left, 0, 375, 375);
        return button;
    };
    connect(pictureButton("CmdOpen", "Open Document", icons::openDocument(), 120),
            &QToolButton::clicked, this, [this] { openDocumentCommand(false); });
    connect(pictureButton("chkWord", "Open Word for Windows", icons::wordWindow(), 480),
            &QToolButton::clicked, this, &MainWindow::openWordWindowCommand);
    connect(pictureButton("CmdPrint", "Print Report", icons::printReport(), 840),
            &QToolButton::clicked, this, [this] { printCommand(true); });

    auto* logo = new QLabel(client);
    platform::nameControl(logo, QStringLiteral("Image1"));
    platform::placeTwips(logo, 120, 480, 1320, 1545);
    logo->setPixmap(icons::logo(logo->size()));

    for (const BoxLayout& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption), client);
        box->setObjectName(QString::fromLatin1(b.name));
        platform::placeTwips(box, b.left, b.top, b.width, b.height);
        boxes_.insert(b.option, box);
        const Option option = b.option;
        // Only a user's click runs a box's rule; clearing a box in code does not.
        connect(box, &QCheckBox::clicked, this, [this, option] { applyOptionRule(option, *this); });
    }

    fitCaptions();

    list1_ = new QListWidget(client);
    platform::nameControl(list1_, QStringLiteral("List1"));
    platform::placeTwips(list1_, 3000, 480, 5655, 6105);
    // The scans add thousands of lines while they run; the list must not measure them all
    // again at every line.
    new ListLineSizes(list1_);
    results_ = ListWidgetResults(list1_);
}

void MainWindow::fitCaptions() {
    // The boxes keep their places; the caption font shrinks until every caption fits its box,
    // as the screen's font may be wider than the one the layout was made for.
    QFont captionFont = font();
    for (qreal size = captionFont.pointSizeF(); size >= 6.0; size -= 0.25) {
        captionFont.setPointSizeF(size);
        const QFontMetrics metrics(captionFont);
        bool fits = true;
        for (QCheckBox* box : std::as_const(boxes_)) {
            const int indicator =
                box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
            if (indicator + metrics.horizontalAdvance(box->text()) + 2 > box->width())
                fits = false;
        }
        if (fits)
            break;
    }
    for (QCheckBox* box : std::as_const(boxes_))
        box->setFont(captionFont);
}

void MainWindow::fitMenuBar() {
    // Every command of the menu bar stays in view in one row as wide as the window.
    QFont menuFont = menuBar()->font();
    const int available = centralWidget()->width();
    for (qreal size = menuFont.pointSizeF(); size >= 6.0; size -= 0.25) {
        menuFont.setPointSizeF(size);
        menuBar()->setFont(menuFont);
        if (menuBar()->sizeHint().width() <= available)
            break;
    }
}

QAction* MainWindow::menuCommand(const QString& name, const QString& caption,
                                 void (MainWindow::*command)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, command);
    return action;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    auto fileItem = [&](int index, const QString& caption, auto handler) {
        auto* action = file->addAction(caption);
        action->setObjectName(QStringLiteral("mnuFileItem(%1)").arg(index));
        connect(action, &QAction::triggered, this, handler);
    };
    fileItem(0, QStringLiteral("&Open Document"), [this] { openDocumentCommand(true); });
    fileItem(1, QStringLiteral("Open &Word Window"), [this] { openWordWindowCommand(); });
    fileItem(2, QStringLiteral("Print Set&up"), [this] { printSetupCommand(); });
    fileItem(3, QStringLiteral("&Print"), [this] { printCommand(false); });
    fileItem(4, QStringLiteral("E&xit"), [this] { exitCommand(); });

    bar->addAction(menuCommand(QStringLiteral("mnuFind"), QStringLiteral("Fi&nd File"),
                               &MainWindow::showFinder));
    bar->addAction(menuCommand(QStringLiteral("mnuSelect"), QStringLiteral("M&ultiFile "),
                               &MainWindow::showPicker));
    bar->addAction(menuCommand(QStringLiteral("mnuEdit"), QStringLiteral("&Edit Search "),
                               &MainWindow::showEditor));
    bar->addAction(menuCommand(QStringLiteral("ClearList"), QStringLiteral("Clear &List"),
                               &MainWindow::clearListCommand));
    bar->addAction(menuCommand(QStringLiteral("mnuSpeed"), QStringLiteral("&Scan Documents"),
                               &MainWindow::scanDocumentsCommand));
    bar->addAction(menuCommand(QStringLiteral("mnuMod"), QStringLiteral("Scan &Modules"),
                               &MainWindow::scanModulesCommand));
    bar->addAction(menuCommand(QStringLiteral("mnuCompare"), QStringLiteral("&Compare Files"),
                               &MainWindow::showCompare));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    auto* helpFile = help->addAction(QStringLiteral("He&lp File"));
    helpFile->setObjectName(QStringLiteral("mnuHelpItem(0)"));
    connect(helpFile, &QAction::triggered, this, &MainWindow::helpCommand);
    auto* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuHelpItem(1)"));
    connect(about, &QAction::triggered, this, &MainWindow::aboutCommand);
}

void MainWindow::startUp() {
    if (!log_.open(platform::programFile(QStringLiteral("excprt")))) {
        ui_.messageBox.show(
            QStringLiteral("The report log \"excprt\" cannot be created in %1, so no report "
                           "log will be written while Verbex runs.")
                .arg(platform::programFolder()),
            QStringLiteral("Verbex"), platform::Icon::Exclamation);
    }
}

bool MainWindow::isChecked(Option option) const {
    const QCheckBox* box = boxes_.value(option);
    return box && box->isChecked();
}

void MainWindow::setChecked(Option option, bool checked) {
    if (QCheckBox* box = boxes_.value(option))
        box->setChecked(checked);
}

void MainWindow::openDocumentCommand(bool fromMenu) {
    openDocument(fromMenu ? OpenForm::Menu : OpenForm::Button, state_, *this, word_, ui_);
}

void MainWindow::openWordWindowCommand() {
    openWordWindow(state_, *this);
}

void MainWindow::printSetupCommand() {
    ui_.dialogs.printerSetup();
}

void MainWindow::printCommand(bool fromButton) {
    printReport(log_, ui_.printer, ui_.pointer,
                fromButton ? PrintOrder::ReopenThenEndJob : PrintOrder::EndJobThenReopen);
}

void MainWindow::clearListCommand() {
    results_.clear();
}

void MainWindow::helpCommand() {
    showHelpFile(ui_.help, ui_.pointer);
}

void MainWindow::aboutCommand() {
    showAbout(ui_.messageBox);
}

void MainWindow::exitCommand() {
    if (exited_)
        return;
    exited_ = true;
    exitProgram(state_, *this, log_, ui_.pointer, [this] { closeEditor(); });
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the frame ends the program as Exit does, so no hidden window keeps it running.
    exitCommand();
    event->accept();
}

} // namespace app
