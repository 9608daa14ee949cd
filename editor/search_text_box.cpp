#include "editor/search_text_box.h"

#include "editor/editor_text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace editor {
namespace {

bool isClipboardKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Paste);
}

} // namespace

SearchTextBox::SearchTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selection stays visible, in its usual colours, while the box has no focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

void SearchTextBox::setEditActions(QAction* cut, QAction* copy, QAction* paste) {
    cut_ = cut;
    copy_ = copy;
    paste_ = paste;
}

bool SearchTextBox::event(QEvent* event) {
    // Leave the clipboard keys to the window's menu shortcuts.
    if (event->type() == QEvent::ShortcutOverride &&
        isClipboardKey(static_cast<QKeyEvent*>(event))) {
        // Qt sends this event first to ask whether the focused widget wants the key for itself.
        // The base class would accept it for clipboard keys, and the menu shortcut would then not
        // fire.
        event->ignore();
        return false;
    }
    return QPlainTextEdit::event(event);
}

void SearchTextBox::keyPressEvent(QKeyEvent* event) {
    if (isClipboardKey(event)) {
        event->ignore();
        return;
    }
    // Shift+Enter would insert a line separator, which the search-term reader does not
    // see as a line end; every typed line break is an ordinary one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // The copied cursor edits the document directly, and the box's own cursor moves along with
        // the insertion, so no setTextCursor() is needed.
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SearchTextBox::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns this menu, and popup() below returns at once, so the menu has to delete
    // itself when it closes.
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char*, QAction*> ours[] = {
        {"edit-cut", cut_}, {"edit-copy", copy_}, {"edit-paste", paste_}};
    for (const auto& [name, action] : ours) {
        QAction* standard = menu->findChild<QAction*>(QString::fromLatin1(name));
        if (!standard || !action)
            continue;
        auto* replacement = new QAction(standard->icon(), standard->text(), menu);
        replacement->setShortcut(standard->shortcut());
        // Cut and Copy take over the state of the standard entry, which needs a selection; Paste
        // is enabled whatever that state is.
        replacement->setEnabled(standard->isEnabled() || action == paste_);
        connect(replacement, &QAction::triggered, action, &QAction::trigger);
        // The standard entry marks the position, so the replacement goes in before it is removed.
        menu->insertAction(standard, replacement);
        menu->removeAction(standard);
    }
    menu->popup(event->globalPos());
}

QMimeData* SearchTextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectedFileText(textCursor()));
    return data;
}

void SearchTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    insertFileText(cursor, source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace editor
