/*
 * Builds the picker and keeps its browsing controls in step: a drive choice sets the folder list,
 * whose change signal reaches folderChanged, which records the folder, makes it current for its
 * drive and points the file list at it. Copy All, a double-click and addDocuments all end in
 * addEntries, so the entry limit is kept in one place. The drive list both starts folder changes
 * and follows them, so its signals are blocked while code sets its index.
 */
#include "select/multifile/multifile_window.h"

#include "platform/file_system.h"
#include "select/lists/file_list.h"
#include "select/lists/folder_list.h"
#include "select/multifile/copy_all.h"
#include "ui/caption_fit.h"
#include "ui/menu_table.h"
#include "ui/shown_names.h"
#include "ui/twips_layout.h"
#include "ui/window_flags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace selection {

namespace {

// Client area in twips, like the placements below; Label2 ends exactly at the bottom edge, 6360 +
// 375 = 6735.
constexpr int kWidth = 7215;
constexpr int kHeight = 6735;

} // namespace

// scanEntries_ is built from the scanList_ pointer, so the header must keep scanList_ declared
// before it: members are initialized in declaration order.
MultiFileWindow::MultiFileWindow(const QString& startFolder, QWidget* parent)
    : QMainWindow(parent, ui::kFixedToolWindow), drives_(platform::mountedVolumes(), startFolder),
      scanList_(new QListWidget), scanEntries_(scanList_) {
    setObjectName(QStringLiteral("frmMultifile"));
    setWindowTitle(QStringLiteral("Verbex File Selection"));
    // Closing from the title bar destroys the window and its list; Exit only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenu();
    ui::fixWindowSize(this);

    // Load: the folder list shows the current folder of the drive shown, the files follow.
    const QString volume = drives_.volumeOf(startFolder);
    {
        const QSignalBlocker quiet(driveList_);
        driveList_->setCurrentIndex(drives_.volumes().indexOf(volume));
    }
    folderList_->setPath(drives_.currentFolder(volume));
    // Called directly, so rememberedFolder_ and the file list are set even if setPath reports no
    // change.
    folderChanged(folderList_->path());
}

void MultiFileWindow::buildControls() {
    QWidget* area = ui::fixedClientArea(this, kWidth, kHeight);
    buildFolderChoice(area);
    buildCopyAll(area);
    buildExtensionBoxes(area);
    // Without a parent since the constructor created it; from here on the area owns the list.
    scanList_->setParent(area);
    ui::placed(scanList_, QStringLiteral("List1"), 2640, 1680, 3975, 4935,
               QStringLiteral("Documents to scan"));
    scanList_->setSelectionMode(QAbstractItemView::SingleSelection);
    scanList_->setUniformItemSizes(true);
    ui::showFileNames(scanList_);
}

void MultiFileWindow::buildFolderChoice(QWidget* area) {
    driveList_ = ui::placed(new QComboBox(area), QStringLiteral("Drive1"), 240, 240, 2055, 315,
                            QStringLiteral("Drive"));
    // Filled before the signal is connected: the first item added to an empty combo box becomes
    // current and emits currentIndexChanged, which would run chooseDrive before folderList_
    // exists.
    driveList_->addItems(drives_.volumes());
    connect(driveList_, &QComboBox::currentIndexChanged, this, &MultiFileWindow::chooseDrive);

    folderList_ = ui::placed(new FolderList(area), QStringLiteral("Dir2"), 240, 720, 2055, 2340,
                             QStringLiteral("Folder"));
    connect(folderList_, &FolderList::pathChanged, this, &MultiFileWindow::folderChanged);

    fileList_ = ui::placed(new FileList(area), QStringLiteral("File1"), 240, 3120, 2055, 2625,
                           QStringLiteral("Files in the folder"));
    connect(fileList_, &QListWidget::itemDoubleClicked, this, &MultiFileWindow::addFile);
}

void MultiFileWindow::buildCopyAll(QWidget* area) {
    auto* copyAllButton = ui::placed(new QPushButton(QStringLiteral("Copy All"), area),
                                     QStringLiteral("CopyAll"), 480, 5880, 1215, 375);
    connect(copyAllButton, &QPushButton::clicked, this, &MultiFileWindow::copyAll);
    // The caption carries no access key of its own; Alt+C reaches the command all the same
    // (the menu holds D, A and E).
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    connect(shortcut, &QShortcut::activated, copyAllButton, &QPushButton::click);
    copyAllButton->setToolTip(QStringLiteral("Copy All (Alt+C)"));

    auto* hint = ui::placed(
        new QLabel(QStringLiteral("Double-click on filename to move individual files to Scan List"),
                   area),
        QStringLiteral("Label2"), 120, 6360, 2295, 375);
    hint->setWordWrap(true);
    ui::fitWrappedCaption(hint);
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::Disabled, QPalette::Text));
    hint->setPalette(grey);
}

void MultiFileWindow::buildExtensionBoxes(QWidget* area) {
    // The heading's box reaches into the first row of boxes; its caption stays at its top.
    ui::placed(new QLabel(QStringLiteral("Search for files ending in:"), area),
               QStringLiteral("Label1"), 2760, 240, 3615, 375)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Created in the order they appear on screen, so Tab moves through them row by row.
    const std::array<int, 7> screenOrder{1, 4, 3, 0, 6, 2, 5};
    // Indices into kExtensionBoxes: 1, 4, 3 are the row at top 480, 0 and 6 the row at 840, 2 and
    // 5 the row at 1200. Each box is stored under its table index, which copyAll relies on.
    for (int i : screenOrder) {
        const ExtensionBox& box = kExtensionBoxes[i];
        extensionBoxes_[i] =
            ui::placed(new QCheckBox(QString::fromLatin1(box.caption), area),
                       QString::fromLatin1(box.name), box.left, box.top, box.width, 255);
        connect(extensionBoxes_[i], &QCheckBox::clicked, this, [this, i] { extensionClicked(i); });
    }
    ui::fitCheckBoxCaptions({extensionBoxes_.begin(), extensionBoxes_.end()});
}

void MultiFileWindow::buildMenu() {
    ui::addCommands(menuBar(), {{"Delete", "&Delete Entry", [this] { deleteEntry(); }},
                                {"DeleteAll", "Delete &All", [this] { deleteAll(); }},
                                {"Exit", "&Exit", [this] { hide(); }}});
}

// An index of -1 (no drive current) makes value() return an empty string, and the folder stays as
// it is.
void MultiFileWindow::chooseDrive(int index) {
    const QString volume = drives_.volumes().value(index);
    if (!volume.isEmpty())
        folderList_->setPath(drives_.currentFolder(volume));
}

void MultiFileWindow::folderChanged(const QString& path) {
    rememberedFolder_ = path;
    drives_.makeCurrent(path);
    fileList_->setPath(path);
    // A folder reached on another volume shows that volume in the drive list.
    const QSignalBlocker quiet(driveList_);
    // Without the blocker this would re-enter chooseDrive and set the folder list again from
    // within its own change signal.
    driveList_->setCurrentIndex(drives_.volumes().indexOf(drives_.volumeOf(path)));
}

// Runs on clicked, which setChecked does not emit, so clearing the others cannot call back here.
// The clicked box keeps its new state; clicking the only checked one leaves none, and copyAll
// falls back to "*.doc".
void MultiFileWindow::extensionClicked(int clicked) {
    for (int i = 0; i < int(extensionBoxes_.size()); ++i) {
        if (i != clicked)
            extensionBoxes_[i]->setChecked(false);
    }
}

void MultiFileWindow::copyAll() {
    const QString pattern =
        copyAllPattern([this](int i) { return extensionBoxes_[i]->isChecked(); });
    addEntries(copyAllPaths(rememberedFolder_, pattern));
}

void MultiFileWindow::addFile(QListWidgetItem* item) {
    if (item)
        addEntries({pickerPath(rememberedFolder_, item->text())});
}

void MultiFileWindow::addEntries(const QStringList& paths) {
    // Entries beyond the limit are dropped from the end: with 32766 in the list and two paths
    // given, room is 1 and only the first goes in. The max matters because mid() takes a negative
    // length as "all the rest". Duplicates are kept.
    const int room = kMaxEntries - scanList_->count();
    scanList_->addItems(paths.mid(0, std::max(0, room)));
}

// takeItem hands the item over to the caller, so it must be deleted here.
void MultiFileWindow::deleteEntry() {
    const QList<QListWidgetItem*> selected = scanList_->selectedItems();
    if (!selected.isEmpty())
        delete scanList_->takeItem(scanList_->row(selected.first()));
}

void MultiFileWindow::deleteAll() {
    scanList_->clear();
}

} // namespace selection
