#include "select/lists/folder_list.h"

#include "platform/file_names.h"
#include "platform/file_system.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace selection {

namespace {
constexpr int kPathRole = Qt::UserRole;

// "/", "/home", "/home/user" for "/home/user".
QStringList foldersDownTo(const QString& path) {
    QStringList chain{QStringLiteral("/")};
    QString current;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        current += u'/' + part;
        chain.append(current);
    }
    return chain;
}

// The folder's own name as shown; its full path, bytes kept, is the entry's path role.
QString displayName(const QString& path) {
    const QString name = path.section(u'/', -1);
    return platform::displayName(name.isEmpty() ? path : name);
}
} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    setUniformRowHeights(true);
    // Every level is always open: no branch arrows to collapse it.
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { moveTo(item); });
}

void FolderList::setPath(const QString& folder) {
    const QString cleaned = QDir::cleanPath(folder);
    const bool changed = cleaned != path_;
    path_ = cleaned;
    fill();
    if (changed)
        emit pathChanged(path_);
}

void FolderList::fill() {
    // Links to folders are listed: the user may open them. Only a walk leaves them out.
    subfolders_ = platform::listSubfolders(path_, platform::FolderLinks::Listed);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const QString& folder : foldersDownTo(path_)) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, displayName(folder));
        item->setIcon(0, open);
        item->setData(0, kPathRole, folder);
        parent = item;
    }
    for (const QString& folder : subfolders_) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, displayName(folder));
        item->setIcon(0, closed);
        item->setData(0, kPathRole, folder);
    }
    expandAll();
    setCurrentItem(parent);
}

void FolderList::moveTo(QTreeWidgetItem* item) {
    if (item)
        setPath(item->data(0, kPathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveTo(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace selection
