// The multi-file picker "frmMultifile": the user browses a drive and folder and gathers
// documents into List1, the scan list of Scan Documents and Scan Modules. Exit only hides
// the window, so the list lives on; closing it from the title bar destroys it.
#pragma once

#include "select/lists/drive_folders.h"
#include "ui/list_widget_results.h"

#include <QDir>
#include <QMainWindow>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;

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
    const session::EntryList& scanList() const { return scanEntries_; }
    // The folder the folder list shows, where Copy All and double-click take their files.
    const QString& rememberedFolder() const { return rememberedFolder_; }

    // Adds documents to the end of List1 (the program's command line puts its files here).
    void addDocuments(const QStringList& paths) { addEntries(paths); }

    // Most entries List1 holds, as its 16-bit index allows.
    static constexpr int kMaxEntries = 32767;

private:
    void buildControls();
    void buildFolderChoice(QWidget* area);
    void buildCopyAll(QWidget* area);
    void buildExtensionBoxes(QWidget* area);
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
    QComboBox* driveList_ = nullptr;
    FolderList* folderList_ = nullptr;
    FileList* fileList_ = nullptr;
    std::array<QCheckBox*, 7> extensionBoxes_{}; // in the order of kExtensionBoxes
    QListWidget* scanList_ = nullptr;
    ui::ListWidgetResults scanEntries_;
};

} // namespace selection
