// frmNotePad, "Verbex Variable Edit": a small plain-text editor for the search-term file
// "search" in the program's folder. Open reads the whole file, Save writes the text back
// followed by one CR LF; Cut, Copy and Paste go through the platform clipboard. The window
// is destroyed when closed (Qt::WA_DeleteOnClose), discarding its text without asking.
#pragma once

#include "platform/eight_bit_text.h"
#include "platform/services.h"

#include <QMainWindow>

class QMenu;

namespace editor {

class SearchTextBox;

class NotePadWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NotePadWindow(platform::Services services, QWidget* parent = nullptr);

    // The commands, as the menu runs them.
    void openCommand();
    void saveCommand();
    void exitCommand();
    void cutCommand();
    void copyCommand();
    void pasteCommand();

    // The editor text as the file would hold it.
    QString text() const;

private:
    void buildMenus();
    void addRecentFileItems(QMenu* file);

    platform::Services services_;
    SearchTextBox* textBox_ = nullptr;
    // How the file last opened was read; Save writes the same way.
    platform::TextEncoding encoding_;
};

} // namespace editor
