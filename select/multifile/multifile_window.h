// The multi-file picker "frmMultifile": the user browses a drive and folder and gathers
// documents into List1, the scan list of Scan Documents and Scan Modules. Exit only hides
// the window, so the list lives on; closing it from the title bar destroys it.
#pragma once

#include "app/core/list_widget_results.h"
#include "select/lists/drive_folders.h"

#include <QDir>
#include <QMainWindow>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace selection {

class FileList;
class FolderList;

class MultiFileWindow : public QMainWindow {
    Q_OBJECT
public:
    // Created hidden; the folder list starts at `startFolder`, the current folder of its drive.
    explicit MultiFileWindow(const QString& startFolder = QDir::currentPath(),
                             QWidget* parent = nullptr);

    // The scan list: every entry of List1 in order, each a full path.
    const app::EntryList& scanList() const { return entries_; }
    // The folder the folder list shows, where Copy All and double-click take their files.
    const QString& rememberedFolder() const { return rememberedFolder_; }

    // Adds documents to the end of List1 (the program's command line puts its files here).
    void addDocuments(const QStringList& paths) { addEntries(paths); }

    // Most entries List1 holds, as its 16-bit index allows.
    static constexpr int kMaxEntries = 32767;

private:
    void buildControls();
    void buildMenu();
    void chooseDrive(int index);
    void folderChanged(const QString& path);
    void extensionClicked(int box);
    void copyAll();
    void addFile(QListWidgetItem* item);
    void addEntries(const QStringList& paths);
    void deleteEntry();
    void deleteAll();

    DriveFolders drives_;
    QString rememberedFolder_;
    QComboBox* drive1_ = nullptr;
    FolderList* dir2_ = nullptr;
    FileList* file1_ = nullptr;
    QPushButton* copyAll_ = nullptr;
    std::array<QCheckBox*, 7> boxes_{}; // in the order of kExtensionBoxes
    QListWidget* list1_ = nullptr;
    app::ListWidgetResults entries_;
};

} // namespace selection
