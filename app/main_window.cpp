/*
 * Builds the main window in code and turns its buttons, boxes, menus and close event into
 * commands. The commands hold little logic: they pass the shared state, the report log and the
 * platform services to free functions, and pass the window itself as the OptionBoxes those
 * functions ask. The constructor builds the controls, the menus and the window holders; startUp
 * then opens the log. The Exit item and closing the frame both end in exitCommand.
 */
#include "app/main_window.h"

#include "app/commands/exit_program.h"
#include "app/commands/open_document.h"
#include "app/commands/report_printing.h"
#include "app/icons.h"
#include "platform/twips.h"
#include "ui/caption_fit.h"
#include "ui/list_line_sizes.h"
#include "ui/menu_table.h"
#include "ui/twips_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QToolButton>

namespace app {

namespace {

// One option box: the key the session rules use, its object name, its caption and its place in
// twips. An option without a row here has no box, and isChecked reports it as unchecked.
struct BoxLayout {
    session::Option option;
    const char* name;
    const char* caption;
    int left, top, width, height;
};

// The option boxes as the window lays them out, in twips.
constexpr BoxLayout kBoxes[] = {
    {session::Option::ChkWord95, "ChkWord95", "Word 95", 1560, 480, 1215, 375},
    {session::Option::ChkWildcards, "ChkWildcards", "Match Wildcards (Doc/Mod)", 120, 2520, 2535,
     255},
    {session::Option::chkSoundsLike, "chkSoundsLike", "Match Sounds Like (Doc)", 120, 2880, 2535,
     255},
    {session::Option::chkCase, "chkCase", "Match Case (Doc)", 120, 3240, 2535, 255},
    {session::Option::chkWholeWord, "chkWholeWord", "Match Whole Word (Doc/Mod)", 120, 3600, 2535,
     255},
    {session::Option::ChkAllVariations, "ChkAllVariations", "Match All Variations (Doc 97/only)",
     120, 3960, 2775, 255},
    {session::Option::ChkFindFile, "ChkFindFile", "Use Find File Results", 120, 4560, 2535, 255},
    {session::Option::ChkMakeBold, "ChkMakeBold", "Highlight Matches Red (Doc)", 120, 4920, 2535,
     255},
    {session::Option::ChkClearRed, "ChkClearRed", "Clear Highlighting (Doc)", 120, 5280, 2535, 255},
    {session::Option::ChkSave, "ChkSave", "Save  Document (Doc/Mod))", 120, 5640, 2775, 255},
    {session::Option::ChkReplace, "ChkReplace", "Search/ Replace (Doc/Mod)", 120, 6000, 2535, 255},
};

// The window's outer size and place, in twips.
constexpr int kWindowLeft = 375;
constexpr int kWindowTop = 630;
constexpr int kWindowWidth = 8775;
constexpr int kWindowHeight = 6795;

} // namespace

// The holders only remember how to create the other windows, yet they must exist before a command
// runs, since showing or reading a window goes through them. Place and fixed size are set last,
// when the menu bar and contents exist.
MainWindow::MainWindow(platform::Services ui, word::Automation& word, platform::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), ui_(ui), word_(word), clock_(clock) {
    setObjectName(QStringLiteral("Verbex"));
    setWindowTitle(QStringLiteral("Verbex"));
    // The program's icon, on this window and on every other: the word processor's window has
    // no parent to take it from.
    QApplication::setWindowIcon(icons::windowIcon());
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    buildControls();
    buildMenus();
    createWindowHolders();

    ui::moveToTwips(this, kWindowLeft, kWindowTop);
    ui::fixWindowSize(this);
}

void MainWindow::buildControls() {
    // The controls keep their places; the client area holds the window's full layout.
    QWidget* client = ui::fixedClientArea(this, kWindowWidth, kWindowHeight - 150);
    client->setObjectName(QStringLiteral("client"));
    buildPictureButtons(client);
    auto* logo = ui::placed(new QLabel(client), QStringLiteral("Image1"), 120, 480, 1320, 1545,
                            QStringLiteral("Verbex logo"));
    // The picture is painted for the label's own size, so the label has to be placed first.
    logo->setPixmap(icons::logo(logo->size(), logo->devicePixelRatioF()));
    buildOptionBoxes(client);
    resultList_ = ui::placed(new QListWidget(client), QStringLiteral("List1"), 3000, 480, 5655,
                             6105, QStringLiteral("Result list"));
    // The scans add thousands of lines while they run; the list must not measure them all
    // again at every line.
    new ui::ListLineSizes(resultList_);
    // Until here results_ wraps a null list, so no line may be added before this.
    results_ = ui::ListWidgetResults(resultList_);
}

// The buttons differ only in name, tip, picture and left edge. The edges are 360 twips apart and
// each button is 375 wide, so neighbours overlap by 15.
void MainWindow::buildPictureButtons(QWidget* client) {
    auto pictureButton = [&](const char* name, const char* tip, QIcon icon, int left) {
        auto* button = ui::placed(new QToolButton(client), QString::fromLatin1(name), left, 0, 375,
                                  375, QString::fromLatin1(tip));
        button->setToolTip(QString::fromLatin1(tip));
        button->setIcon(icon);
        // At 15 twips to the pixel, 375 twips are 25 pixels and the icon gets 19, leaving 3 on
        // each side.
        button->setIconSize(QSize(platform::twips(375) - 6, platform::twips(375) - 6));
        return button;
    };
    // The flags run opposite ways: false here means not from the menu, while true for printCommand
    // below means from the button.
    connect(pictureButton("CmdOpen", "Open Document", icons::openDocument(), 120),
            &QToolButton::clicked, this, [this] { openDocumentCommand(false); });
    connect(pictureButton("chkWord", "Open Word for Windows", icons::wordWindow(), 480),
            &QToolButton::clicked, this, &MainWindow::openWordWindowCommand);
    connect(pictureButton("CmdPrint", "Print Report", icons::printReport(), 840),
            &QToolButton::clicked, this, [this] { printCommand(true); });
}

void MainWindow::buildOptionBoxes(QWidget* client) {
    for (const BoxLayout& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption), client);
        box->setObjectName(QString::fromLatin1(b.name));
        platform::placeTwips(box, b.left, b.top, b.width, b.height);
        optionBoxes_.insert(b.option, box);
        const session::Option option = b.option;
        // Only a user's click runs a box's rule; clearing a box in code does not.
        connect(box, &QCheckBox::clicked, this,
                [this, option] { session::applyOptionRule(option, *this); });
    }
    ui::fitCheckBoxCaptions(optionBoxes_.values());
}

// Entries added to the bar itself run at one click; those of File and Help sit in a submenu. An
// ampersand marks the letter used with Alt. Open and Print pass the flags that pick the menu's
// order of steps, not the button's.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    ui::addCommands(ui::addMenu(bar, "mnuFile", "&File"),
                    {{"mnuFileItem(0)", "&Open Document", [this] { openDocumentCommand(true); }},
                     {"mnuFileItem(1)", "Open &Word Window", [this] { openWordWindowCommand(); }},
                     {"mnuFileItem(2)", "Print Set&up", [this] { printSetupCommand(); }},
                     {"mnuFileItem(3)", "&Print", [this] { printCommand(false); }},
                     {"mnuFileItem(4)", "E&xit", [this] { exitCommand(); }}});
    ui::addCommands(bar, {{"mnuFind", "Fi&nd File", [this] { showFinder(); }},
                          {"mnuSelect", "M&ultiFile ", [this] { showPicker(); }},
                          {"mnuEdit", "&Edit Search ", [this] { showEditor(); }},
                          {"ClearList", "Clear &List", [this] { clearListCommand(); }},
                          {"mnuSpeed", "&Scan Documents", [this] { scanDocumentsCommand(); }},
                          {"mnuMod", "Scan &Modules", [this] { scanModulesCommand(); }},
                          {"mnuCompare", "&Compare Files", [this] { showCompare(); }}});
    ui::addCommands(ui::addMenu(bar, "mnuHelp", "&Help"),
                    {{"mnuHelpItem(0)", "He&lp File", [this] { helpCommand(); }},
                     {"mnuHelpItem(1)", "&About", [this] { aboutCommand(); }}});
}

// main calls this after show(), so the message has a visible window behind it. A failed open is
// only reported; the program goes on.
void MainWindow::startUp() {
    if (!log_.open(platform::programFile(QStringLiteral("excprt")))) {
        ui_.messageBox.show(
            QStringLiteral("The report log \"excprt\" cannot be created in %1, so no report "
                           "log will be written while Verbex runs.")
                .arg(platform::programFolder()),
            QStringLiteral("Verbex"), platform::Icon::Exclamation);
    }
}

// value() gives a null pointer for an option without a box, and that reads as unchecked.
bool MainWindow::isChecked(session::Option option) const {
    const QCheckBox* box = optionBoxes_.value(option);
    return box && box->isChecked();
}

// An option without a box is ignored. QCheckBox::setChecked emits toggled but not clicked, so a
// rule that changes other boxes through here does not start their rules.
void MainWindow::setChecked(session::Option option, bool checked) {
    if (QCheckBox* box = optionBoxes_.value(option))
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

// Empties the list on screen only; the report log keeps its lines.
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
    // Set before the work starts: quit() can send the window a close event, which comes back to
    // exitCommand and must find the flag.
    exited_ = true;
    exitProgram(state_, *this, log_, ui_.pointer, [this] { closeEditor(); });
    QApplication::quit();
}

// main turns off quitting on the last closed window, so accepting the event alone would leave the
// event loop running. After Exit has run, the call returns at once and the window just closes.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the frame ends the program as Exit does, so no hidden window keeps it running.
    exitCommand();
    event->accept();
}

} // namespace app
