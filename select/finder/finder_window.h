// The file finder "Trovex": collects the full paths of the files below a start folder whose
// names match up to four patterns; Scan Documents can take its list as the documents to scan.
// Exit only hides it, so the list lives on; closing it from its title bar destroys it.
#pragma once

#include "platform/services.h"
#include "select/lists/drive_folders.h"
#include "ui/list_widget_results.h"

#include <QMainWindow>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace selection {

class FileList;
class FolderList;

class FinderWindow : public QMainWindow {
    Q_OBJECT
public:
    // Created hidden, with an empty list and the working folder as start folder.
    explicit FinderWindow(platform::Services services, QWidget* parent = nullptr);

    // The result list, first to last, as Scan Documents reads it.
    const session::EntryList& results() const { return results_; }

    // The start folder the next search walks.
    QString rememberedFolder() const { return rememberedFolder_; }

    // The commands, as the window's controls run them.
    void find();
    void showClickedSize();
    void deleteEntry();
    void clearList();
    void saveMatches();
    void print();
    void printSetup();
    void help();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void chooseDrive(int index);
    void folderChanged(const QString& path);
    QStringList entries() const;

    platform::Services services_;
    DriveFolders drives_;
    QString rememberedFolder_;
    float runningCount_ = 0;
    float runningBytes_ = 0;
    // Set while code changes the list, so that only the user's clicks report a size.
    bool changingList_ = false;

    QLineEdit* filename_[4] = {};
    QComboBox* drive1_ = nullptr;
    FolderList* dir1_ = nullptr;
    FileList* file1_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLineEdit* status_ = nullptr;
    ui::ListWidgetResults results_;
};

} // namespace selection
