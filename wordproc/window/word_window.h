// The word processor's own window: the open documents and, read-only, the active one's text
// with its colours and bold. File menu: Save, Close (the active document, without saving or
// asking) and Hide.
#pragma once

#include "wordproc/engine/instance_view.h"

#include <QMainWindow>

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

    void setShown(bool shown) override { setVisible(shown); }

    // Shows the documents and the active one's text as they are now; while hidden, only
    // notes that it must do so when shown (a scan changes documents many times).
    void refresh();

    QListWidget* documentList() const { return documentList_; }
    QTextEdit* documentView() const { return documentView_; }

    void saveActive();
    void closeActive();
    void hideWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activateRow(int row);
    bool stale_ = true;

    WordInstance& instance_;
    QListWidget* documentList_;
    QTextEdit* documentView_;
};

} // namespace wordproc
