/*
 * Builds the finder's fixed-size window and runs its commands: a search walks the tree below the
 * remembered folder and appends the matching paths to the result list. Choosing a drive sets the
 * folder list's path, and that list's pathChanged signal updates the remembered folder, the hidden
 * file list and the drive box. A search takes its patterns from the four boxes and stores its
 * totals, which later clicks show beside a file's size. Commands work on the list widget itself,
 * and changingList_ is set during edits to keep them from reporting sizes.
 */
#include "select/finder/finder_window.h"

#include "platform/file_names.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "select/finder/first_pattern.h"
#include "select/finder/folder_walk.h"
#include "select/finder/found_files.h"
#include "select/finder/number_format.h"
#include "select/finder/scan_file.h"
#include "select/finder/size_line.h"
#include "select/lists/file_list.h"
#include "select/lists/folder_list.h"
#include "ui/caption_fit.h"
#include "ui/menu_table.h"
#include "ui/shown_names.h"
#include "ui/twips_layout.h"
#include "ui/window_flags.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace selection {

namespace {
const QString kTitle = QStringLiteral("Trovex");

// The family is the system's general font; only size and weight are set here. The size is a qreal
// because fractions such as 8.25 are used.
QFont sansFont(qreal points, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// resultList_ is declared before results_, so the pointer is set when results_ receives it. The
// widget has no parent until buildResultList gives it one, which then owns it.
FinderWindow::FinderWindow(platform::Services services, QWidget* parent)
    : QMainWindow(parent, ui::kFixedToolWindow), services_(services),
      drives_(platform::mountedVolumes(), QDir::currentPath()), resultList_(new QListWidget),
      results_(resultList_) {
    setObjectName(QStringLiteral("trovex"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before setPath below: folderChanged uses fileList_ and driveList_, which are null
    // until the controls are built.
    buildControls();
    buildMenu();
    ui::fixWindowSize(this);

    // Load: the folder list starts at the working folder (its change sets the remembered
    // folder and the file list); the result list starts empty.
    folderList_->setPath(QDir::currentPath());
}

void FinderWindow::buildControls() {
    QWidget* area = ui::fixedClientArea(this, 7695, 6495);
    // Child widgets inherit this font unless they set their own, as the pattern boxes and the
    // format hint do.
    area->setFont(sansFont(8.25, true));
    QPalette grey = area->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    area->setPalette(grey);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // grey would not show.
    area->setAutoFillBackground(true);

    buildPatternBoxes(area);
    buildFolderChoice(area);
    findButton_ = ui::placed(new QPushButton(QStringLiteral("&Find"), area),
                             QStringLiteral("FindFilebtn"), 720, 4440, 735, 375);
    findButton_->setDefault(true);
    connect(findButton_, &QPushButton::clicked, this, &FinderWindow::find);
    buildResultList(area);
    buildStatusLine(area);

    // Never shown: the file list follows the folder list, List2 is used by no command.
    fileList_ = ui::placed(new FileList(area), QStringLiteral("File1"), 6840, 120, 735, 225);
    fileList_->hide();
    ui::placed(new QListWidget(area), QStringLiteral("List2"), 6120, 120, 735, 225)->hide();
}

void FinderWindow::buildPatternBoxes(QWidget* area) {
    ui::fitCaption(ui::placed(new QLabel(QStringLiteral("Enter File Name or Extension (plus 3 "
                                                        "additional extensions)"),
                                         area),
                              QStringLiteral("Label1"), 2520, 360, 5175, 255));
    const QFont patternFont = sansFont(9.75, true);
    // The order is fixed by use: patternBoxes_[0] is the pattern that gets checked and completed,
    // the other three are optional extras. Only left and width differ; all boxes share top 600 and
    // height 420.
    const struct {
        const char* name;
        const char* readerName;
        int left, width;
    } boxes[4] = {{"Filename", "File name or extension", 2520, 2415},
                  {"Filename2", "Additional extension 1", 5040, 735},
                  {"Filename3", "Additional extension 2", 5880, 735},
                  {"Filename4", "Additional extension 3", 6720, 735}};
    for (int i = 0; i < 4; ++i) {
        patternBoxes_[i] =
            ui::placed(new QLineEdit(area), QString::fromLatin1(boxes[i].name), boxes[i].left, 600,
                       boxes[i].width, 420, QString::fromLatin1(boxes[i].readerName));
        patternBoxes_[i]->setFont(patternFont);
    }
    auto* hint = ui::placed(new QLabel(QStringLiteral("Format example  *.bas"), area),
                            QStringLiteral("Label2"), 2520, 1080, 1815, 255);
    hint->setFont(sansFont(8.25, false));
    ui::fitCaption(hint);
}

void FinderWindow::buildFolderChoice(QWidget* area) {
    driveList_ = ui::placed(new QComboBox(area), QStringLiteral("Drive1"), 120, 480, 1815, 315,
                            QStringLiteral("Drive"));
    driveList_->addItems(drives_.volumes());
    // Connected after the items are added: filling an empty combo box selects its first item and
    // emits this signal, which would run chooseDrive while folderList_ is still null.
    connect(driveList_, &QComboBox::currentIndexChanged, this, &FinderWindow::chooseDrive);

    folderList_ = ui::placed(new FolderList(area), QStringLiteral("Dir1"), 120, 960, 1815, 3015,
                             QStringLiteral("Folder"));
    connect(folderList_, &FolderList::pathChanged, this, &FinderWindow::folderChanged);
}

void FinderWindow::buildResultList(QWidget* area) {
    resultList_->setParent(area);
    ui::placed(resultList_, QStringLiteral("list1"), 2520, 1440, 5055, 4545,
               QStringLiteral("Found files"));
    resultList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view measure one row and reuse its size, which keeps long lists quick; it requires
    // all rows to be equally high.
    resultList_->setUniformItemSizes(true);
    ui::showFileNames(resultList_);
    connect(resultList_, &QListWidget::clicked, this, &FinderWindow::showClickedSize);
    // Covers selection by keyboard, which sends no click, while the clicked signal covers a click
    // on a row that is already selected. One mouse click may trigger both; the second call just
    // sets the same text again.
    connect(resultList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!changingList_)
            showClickedSize();
    });
}

void FinderWindow::buildStatusLine(QWidget* area) {
    statusLine_ = ui::placed(new QLineEdit(area), QStringLiteral("status"), 2520, 6120, 5055, 285,
                             QStringLiteral("Status"));
    statusLine_->setFrame(false);
    QPalette white = statusLine_->palette();
    // The box is disabled below, so it is drawn with the Disabled colours; setting only the active
    // group would leave its text greyed.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        white.setColor(group, QPalette::Base, Qt::white);
        white.setColor(group, QPalette::Text, Qt::black); // readable, though not editable
    }
    statusLine_->setPalette(white);
    statusLine_->setEnabled(false);
}

void FinderWindow::buildMenu() {
    // Exit uses hide() because close() would delete the window under WA_DeleteOnClose, and with it
    // the list that results() refers to.
    ui::addCommands(ui::addMenu(menuBar(), "mnuFile", "&File"),
                    {{"mnuFileItem(0)", "Print Setup", [this] { printSetup(); }},
                     {"mnuFileItem(1)", "Print", [this] { print(); }},
                     {"mnuFileItem(2)", "Exit", [this] { hide(); }}});
    ui::addCommands(menuBar(), {{"ClearList", "&Clear List", [this] { clearList(); }},
                                {"DelEntry", "&Delete Entry", [this] { deleteEntry(); }},
                                {"SavMatch", "&Save Matches", [this] { saveMatches(); }},
                                {"helpmnu", "&Help", [this] { help(); }}});
}

void FinderWindow::chooseDrive(int index) {
    // value() gives an empty string for an index outside the list, such as the -1 of a combo box
    // without a selection, and the folder then stays as it is.
    const QString volume = drives_.volumes().value(index);
    if (!volume.isEmpty())
        folderList_->setPath(drives_.currentFolder(volume));
}

void FinderWindow::folderChanged(const QString& path) {
    rememberedFolder_ = path;
    fileList_->setPath(path);
    // Without the blocker, moving the drive box would call chooseDrive, which would set the folder
    // list to that drive's current folder in the middle of this change. A volume not in the list
    // gives index -1, which clears the box's selection.
    const QSignalBlocker quiet(driveList_);
    driveList_->setCurrentIndex(drives_.volumes().indexOf(drives_.volumeOf(path)));
}

QStringList FinderWindow::entries() const {
    QStringList all;
    all.reserve(resultList_->count());
    for (int i = 0; i < resultList_->count(); ++i)
        all.append(resultList_->item(i)->text());
    return all;
}

// Earlier matches stay in the list, but the totals start again from 0, even when the patterns are
// then refused.
void FinderWindow::find() {
    runningBytes_ = 0;
    runningCount_ = 0;
    // The previous search may have hidden the line in reportSearchEnd.
    statusLine_->setVisible(true);
    services_.pointer.hourglass();
    const std::optional<QString> patterns = searchPatterns();
    // No pointer reset is needed here: searchPatterns restores it before showing its message.
    if (!patterns)
        return;
    fileList_->setPattern(*patterns);
    const FoundFiles found = walkIntoList(*patterns);
    runningCount_ = found.count();
    runningBytes_ = found.bytes();
    reportSearchEnd(found);
    services_.pointer.normal();
}

std::optional<QString> FinderWindow::searchPatterns() {
    QLineEdit* first = patternBoxes_[0];
    switch (checkFirstPattern(first->text())) {
    case FirstPatternCheck::Missing:
        services_.pointer.normal();
        services_.messageBox.show(QStringLiteral("You must specify a filename"), kTitle,
                                  platform::Icon::Information);
        return std::nullopt;
    case FirstPatternCheck::TooLong:
        services_.pointer.normal();
        services_.messageBox.show(QStringLiteral("Filename is Too Long"), QStringLiteral("Verbex"),
                                  platform::Icon::None);
        first->setFocus();
        return std::nullopt;
    case FirstPatternCheck::Usable:
        break;
    }
    // The completed text goes back into the box, so the user sees the pattern that is really
    // searched.
    first->setText(completeFirstPattern(first->text()));
    // The extra patterns are joined as typed, without completion: "report", "*.doc", an empty box
    // and "*.txt" give "report.*;*.doc;*.txt".
    return joinSearchPatterns(first->text(), {patternBoxes_[1]->text(), patternBoxes_[2]->text(),
                                              patternBoxes_[3]->text()});
}

FoundFiles FinderWindow::walkIntoList(const QString& patterns) {
    drives_.makeCurrent(rememberedFolder_);
    // A copy, because folderChanged overwrites rememberedFolder_ whenever the folder list moves.
    const QString start = rememberedFolder_;
    FoundFiles found(resultList_->count(), [this](const QString& folder) {
        statusLine_->setText(platform::displayName(folder));
        // The walk runs without returning to the event loop, so an ordinary update() would not be
        // painted until it ended.
        statusLine_->repaint();
    });
    walkFolder(start, patterns, found);
    {
        const QScopedValueRollback guard(changingList_, true);
        resultList_->addItems(found.paths());
    }
    // The folder list ends at the start folder again, listed afresh.
    folderList_->setPath(start);
    return found;
}

void FinderWindow::reportSearchEnd(const FoundFiles& found) {
    if (found.listFull())
        services_.messageBox.show(
            QStringLiteral("The list is full (%1 entries): no more files were added")
                .arg(formatWholeNumber(kResultListCapacity)),
            kTitle, platform::Icon::Exclamation);
    // Tests the whole list, not this search alone: entries kept from an earlier search suppress
    // the message.
    if (resultList_->count() == 0)
        services_.messageBox.show(QStringLiteral("No files found"), kTitle,
                                  platform::Icon::Information);
    // The bytes decide, not the count: a total of 0 hides the line until the next search shows it
    // again.
    if (runningBytes_ > 0)
        statusLine_->setText(QStringLiteral("# matches is ") + formatWholeNumber(runningCount_));
    else
        statusLine_->setVisible(false);
}

void FinderWindow::showClickedSize() {
    QList<int> selected;
    for (const QModelIndex& index : resultList_->selectionModel()->selectedRows())
        selected.append(index.row());
    // Row numbers index straight into entries(), which keeps the list's order. Without a result
    // the status line keeps its text.
    const std::optional<float> size = clickedSize(entries(), resultList_->currentRow(), selected);
    if (size)
        statusLine_->setText(sizeLineText(*size, runningBytes_, runningCount_));
}

void FinderWindow::deleteEntry() {
    // Only the current row is removed, even if several are selected; currentRow() is -1 when there
    // is none.
    const int row = resultList_->currentRow();
    if (row < 0)
        return;
    const QScopedValueRollback guard(changingList_, true);
    // takeItem hands ownership to the caller, so the item must be deleted here. Removing it can
    // change the selection, hence the guard above.
    delete resultList_->takeItem(row);
}

void FinderWindow::clearList() {
    {
        const QScopedValueRollback guard(changingList_, true);
        resultList_->clear();
    }
    patternBoxes_[0]->setFocus();
    statusLine_->clear();
}

void FinderWindow::saveMatches() {
    // The qualifier is needed: the plain name would find this member function instead of the free
    // one.
    selection::saveMatches(entries(), scanFilePath(), services_);
}

void FinderWindow::print() {
    // Passes no entries, only whether the list is empty and the same path that saveMatches uses.
    printMatches(resultList_->count() == 0, scanFilePath(), services_);
}

void FinderWindow::printSetup() {
    services_.dialogs.printerSetup();
}

void FinderWindow::help() {
    services_.pointer.hourglass();
    services_.help.showTopics(platform::programFile(QStringLiteral("VERBEX.hlp")));
    services_.pointer.normal();
}

void FinderWindow::keyPressEvent(QKeyEvent* event) {
    // The Find button is the window's default button: Enter in any box starts a search.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QMainWindow does not act on default buttons as QDialog does. click() takes the same
        // route as the mouse, through the clicked signal to find.
        findButton_->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace selection
