/*
 * Builds the editor window and carries out its menu commands on the text box. File text enters the
 * document through setFileText() or insertFileText() and leaves through fileText() or
 * selectedFileText(), so stray line-end characters survive opening, copying, pasting and saving.
 * encoding_ links Open to Save and changes only when a file was really read. The text box must
 * exist before buildMenus(), which hands it the Cut, Copy and Paste actions.
 */
#include "editor/note_pad_window.h"

#include "editor/editor_text.h"
#include "editor/search_file.h"
#include "editor/search_text_box.h"
#include "platform/twips.h"
#include "ui/menu_table.h"
#include "ui/twips_layout.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>

namespace editor {
namespace {

// The window's outer place and size, in twips.
constexpr int kWindowLeft = 1515;
constexpr int kWindowTop = 3315;
constexpr int kWindowWidth = 5670;
constexpr int kWindowHeight = 3990;

QFont editorFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    // setPointSize() takes whole points only, so the fractional size needs setPointSizeF().
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

} // namespace

NotePadWindow::NotePadWindow(platform::Services services, QWidget* parent)
    : QMainWindow(parent, Qt::Window), services_(services) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmNotePad"));
    setWindowTitle(QStringLiteral("Verbex Variable Edit"));
    setFont(editorFont());

    // Text1 fills the client area and follows its size.
    textBox_ = new SearchTextBox(this);
    platform::nameControl(textBox_, QStringLiteral("Text1"), QStringLiteral("Search terms"));
    setCentralWidget(textBox_);
    buildMenus();

    ui::moveToTwips(this, kWindowLeft, kWindowTop);
    resize(platform::twips(kWindowWidth), platform::twips(kWindowHeight));
}

void NotePadWindow::buildMenus() {
    QMenu* file = ui::addMenu(menuBar(), "mnuFile", "&File");
    ui::addCommands(file, {{"mnuFileOpen", "&Open...", [this] { openCommand(); }},
                           {"mnuFileSave", "&Save", [this] { saveCommand(); }}});
    ui::addSeparator(file, "mnuFSep");
    ui::addCommands(file, {{"mnuFileExit", "E&xit", [this] { exitCommand(); }}});
    addRecentFileItems(file);

    const QList<QAction*> edit = ui::addCommands(
        ui::addMenu(menuBar(), "mnuEdit", "&Edit"),
        {{"mnuEditCut", "Cu&t", [this] { cutCommand(); }, QKeySequence(Qt::CTRL | Qt::Key_X)},
         {"mnuEditCopy", "&Copy", [this] { copyCommand(); }, QKeySequence(Qt::CTRL | Qt::Key_C)},
         {"mnuEditPaste", "&Paste", [this] { pasteCommand(); },
          QKeySequence(Qt::CTRL | Qt::Key_V)}});
    // The list follows the order of the table above: 0 is Cut, 1 is Copy, 2 is Paste. Reordering
    // the table means changing these indexes too.
    textBox_->setEditActions(edit[0], edit[1], edit[2]);
}

void NotePadWindow::addRecentFileItems(QMenu* file) {
    // The recent-file list is never shown and never filled.
    const QStringList recent = {QStringLiteral("-"),           QStringLiteral("RecentFile1"),
                                QStringLiteral("RecentFile2"), QStringLiteral("RecentFile3"),
                                QStringLiteral("RecentFile4"), QStringLiteral("RecentFile5")};
    // Index 0 is the "-" entry, which becomes a separator, so the object names run from
    // mnuRecentFile(0) to mnuRecentFile(5).
    for (int index = 0; index < recent.size(); ++index) {
        QAction* item = file->addAction(recent[index]);
        item->setObjectName(QStringLiteral("mnuRecentFile(%1)").arg(index));
        item->setSeparator(recent[index] == QStringLiteral("-"));
        item->setVisible(false);
    }
}

void NotePadWindow::openCommand() {
    // Filled as a local first, so that a failed open leaves encoding_ matching the text still in
    // the editor.
    platform::TextEncoding opened;
    if (std::optional<QString> loaded =
            openSearchFile(searchFilePath(), services_.messageBox, services_.pointer, &opened)) {
        encoding_ = opened;
        setFileText(*textBox_->document(), *loaded);
        // Replacing the text is itself an undo step; without this, Undo would bring back the text
        // from before the open.
        textBox_->document()->clearUndoRedoStacks();
        textBox_->moveCursor(QTextCursor::Start);
    }
}

void NotePadWindow::saveCommand() {
    saveSearchFile(searchFilePath(), text(), services_.messageBox, services_.pointer, encoding_);
}

void NotePadWindow::exitCommand() {
    close();
}

void NotePadWindow::cutCommand() {
    QTextCursor cursor = textBox_->textCursor();
    // The selection must be read before the removal, which leaves the cursor without one.
    services_.clipboard.setText(selectedFileText(cursor));
    cursor.removeSelectedText();
    textBox_->setTextCursor(cursor);
}

void NotePadWindow::copyCommand() {
    // With nothing selected, the clipboard is given an empty string.
    services_.clipboard.setText(selectedFileText(textBox_->textCursor()));
}

void NotePadWindow::pasteCommand() {
    QTextCursor cursor = textBox_->textCursor();
    insertFileText(cursor, services_.clipboard.text());
    // textCursor() returned a copy, so the box takes over its new position only through this call.
    textBox_->setTextCursor(cursor);
    textBox_->ensureCursorVisible();
}

QString NotePadWindow::text() const {
    return fileText(*textBox_->document());
}

} // namespace editor
