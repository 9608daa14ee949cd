// A folder list as desktop file tools show it: the current folder with the folders above it,
// then its subfolders; double-click or Enter on an entry moves there.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace selection {

class FolderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Moves to `folder` and lists it afresh; pathChanged follows when the path differs.
    void setPath(const QString& folder);
    // Full paths of the current folder's subfolders, sorted by name.
    const QStringList& subfolders() const { return subfolders_; }

signals:
    void pathChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void moveTo(QTreeWidgetItem* item);

    QString path_;
    QStringList subfolders_;
};

} // namespace selection
