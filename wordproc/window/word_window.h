// The word processor's own window: the open documents and, read-only, the active one's text
// with its colours and bold. File menu: Save, Close (the active document, without saving or
// asking) and Hide. A compared document shows its revisions and their count; the Review
// menu steps through them (F7, Shift+F7), and Save asks for a new name.
#pragma once

#include "wordproc/engine/instance_view.h"

#include <QMainWindow>
#include <functional>

class QLabel;
class QListWidget;
class QTextEdit;

namespace wordproc {

class WordInstance;

class WordWindow : public QMainWindow, public InstanceView {
    Q_OBJECT
public:
    explicit WordWindow(WordInstance& instance);

    // Makes this window as the view of every copy the factory is given to.
    static InstanceViewFactory factory();

    // Shown in front, as Word comes forward when a program makes it visible.
    void setShown(bool shown) override {
        setVisible(shown);
        if (shown) {
            raise();
            activateWindow();
        }
    }

    // Shows the documents and the active one's text as they are now; while hidden, only
    // notes that it must do so when shown (a scan changes documents many times).
    void refresh();

    QListWidget* documentList() const { return documentList_; }
    QTextEdit* documentView() const { return documentView_; }
    // The count of changes of a compared active document; empty for any other.
    QLabel* changeCount() const { return changeCount_; }

    // Asks for the name to save a compared document under, offering `suggested`; empty
    // when the user cancels. A save dialog unless a test replaces it.
    std::function<QString(const QString& suggested)> askSaveName;

    void saveActive();
    // Select the next (previous) change after (before) the cursor, wrapping around.
    void nextChange();
    void previousChange();
    void closeActive();
    void hideWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activateRow(int row);
    void saveComparison();
    void selectChange(bool forward);
    bool stale_ = true;

    WordInstance& instance_;
    QListWidget* documentList_;
    QTextEdit* documentView_;
    QLabel* changeCount_;
};

} // namespace wordproc
