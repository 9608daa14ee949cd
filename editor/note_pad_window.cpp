#include "editor/note_pad_window.h"

#include "editor/editor_text.h"
#include "editor/search_file.h"
#include "editor/search_text_box.h"
#include "platform/twips.h"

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
    text1_ = new SearchTextBox(this);
    platform::nameControl(text1_, QStringLiteral("Text1"));
    setCentralWidget(text1_);
    buildMenus();

    move(platform::twips(kWindowLeft), platform::twips(kWindowTop));
    resize(platform::twips(kWindowWidth), platform::twips(kWindowHeight));
}

void NotePadWindow::buildMenus() {
    auto command = [this](QMenu* menu, const QString& name, const QString& caption,
                          void (NotePadWindow::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    command(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open..."),
            &NotePadWindow::openCommand);
    command(file, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"),
            &NotePadWindow::saveCommand);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFSep"));
    command(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"),
            &NotePadWindow::exitCommand);
    // The recent-file list is never shown and never filled.
    const QStringList recent = {QStringLiteral("-"),           QStringLiteral("RecentFile1"),
                                QStringLiteral("RecentFile2"), QStringLiteral("RecentFile3"),
                                QStringLiteral("RecentFile4"), QStringLiteral("RecentFile5")};
    for (int index = 0; index < recent.size(); ++index) {
        QAction* item = file->addAction(recent[index]);
        item->setObjectName(QStringLiteral("mnuRecentFile(%1)").arg(index));
        item->setSeparator(recent[index] == QStringLiteral("-"));
        item->setVisible(false);
    }

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* cut = command(edit, QStringLiteral("mnuEditCut"), QStringLiteral("Cu&t"),
                           &NotePadWindow::cutCommand);
    cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction* copy = command(edit, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"),
                            &NotePadWindow::copyCommand);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* paste = command(edit, QStringLiteral("mnuEditPaste"), QStringLiteral("&Paste"),
                             &NotePadWindow::pasteCommand);
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    text1_->setEditActions(cut, copy, paste);
}

void NotePadWindow::openCommand() {
    platform::TextEncoding opened;
    if (std::optional<QString> loaded =
            openSearchFile(searchFilePath(), services_.messageBox, services_.pointer, &opened)) {
        encoding_ = opened;
        setFileText(*text1_->document(), *loaded);
        text1_->document()->clearUndoRedoStacks();
        text1_->moveCursor(QTextCursor::Start);
    }
}

void NotePadWindow::saveCommand() {
    saveSearchFile(searchFilePath(), text(), services_.messageBox, services_.pointer, encoding_);
}

void NotePadWindow::exitCommand() {
    close();
}

void NotePadWindow::cutCommand() {
    QTextCursor cursor = text1_->textCursor();
    services_.clipboard.setText(selectedFileText(cursor));
    cursor.removeSelectedText();
    text1_->setTextCursor(cursor);
}

void NotePadWindow::copyCommand() {
    services_.clipboard.setText(selectedFileText(text1_->textCursor()));
}

void NotePadWindow::pasteCommand() {
    QTextCursor cursor = text1_->textCursor();
    insertFileText(cursor, services_.clipboard.text());
    text1_->setTextCursor(cursor);
    text1_->ensureCursorVisible();
}

QString NotePadWindow::text() const {
    return fileText(*text1_->document());
}

} // namespace editor
