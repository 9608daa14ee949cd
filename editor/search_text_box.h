// Text1 of the search-term editor: a plain multi-line text box holding the file text
// faithfully (editor_text.h). Its clipboard keys and context-menu entries run the window's
// Cut, Copy and Paste commands, so the clipboard is reached only through the platform.
#pragma once

#include <QPlainTextEdit>

class QAction;

namespace editor {

class SearchTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SearchTextBox(QWidget* parent = nullptr);

    // The window's edit commands, used for the keys and the context menu.
    void setEditActions(QAction* cut, QAction* copy, QAction* paste);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
};

} // namespace editor
