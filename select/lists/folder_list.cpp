#include "select/lists/folder_list.h"

#include "platform/file_names.h"
#include "platform/file_system.h"
#include "ui/drawn_icon.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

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

// A folder in a 16-unit square, open (its flap folded forward) or closed, drawn once for
// every scale a screen may show it at: the style's own folder pictures may hold only 16
// pixels, which a high-dpi screen shows blurred.
QIcon folderIcon(bool open) {
    return ui::drawnIcon(16, [open](QPainter& p) {
        p.setPen(QPen(QColor(120, 80, 0), 1));
        p.setBrush(QColor(230, 180, 50));
        QPolygonF back;
        back << QPointF(1.5, 3.5) << QPointF(6, 3.5) << QPointF(7.5, 5) << QPointF(14.5, 5)
             << QPointF(14.5, 13.5) << QPointF(1.5, 13.5);
        p.drawPolygon(back);
        p.setBrush(QColor(250, 210, 90));
        if (open) {
            QPolygonF flap;
            flap << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5)
                 << QPointF(1.5, 13.5);
            p.drawPolygon(flap);
        } else {
            p.drawRect(QRectF(1.5, 6.5, 13, 7));
        }
    });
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
    const QIcon open = folderIcon(true);
    const QIcon closed = folderIcon(false);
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
