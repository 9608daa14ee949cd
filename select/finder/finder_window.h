// The file finder "Trovex": collects the full paths of the files below a start folder whose
// names match up to four patterns; Scan Documents can take its list as the documents to scan.
// Exit only hides it, so the list lives on; closing it from its title bar destroys it.
#pragma once

#include "platform/services.h"
#include "select/finder/found_files.h"
#include "select/lists/drive_folders.h"
#include "ui/list_widget_results.h"

#include <QMainWindow>
#include <QStringList>
#include <optional>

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
    void buildPatternBoxes(QWidget* area);
    void buildFolderChoice(QWidget* area);
    void buildResultList(QWidget* area);
    void buildStatusLine(QWidget* area);
    void buildMenu();
    // The patterns the search walks with; none, after telling the user, when the first is unusable.
    std::optional<QString> searchPatterns();
    // Walks from the remembered folder and appends what it finds to the result list.
    FoundFiles walkIntoList(const QString& patterns);
    void reportSearchEnd(const FoundFiles& found);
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

    QLineEdit* patternBoxes_[4] = {};
    QComboBox* driveList_ = nullptr;
    FolderList* folderList_ = nullptr;
    FileList* fileList_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QListWidget* resultList_ = nullptr;
    QLineEdit* statusLine_ = nullptr;
    ui::ListWidgetResults results_;
};

} // namespace selection
