// The folder list while the user browses: subfolders, links to folders among them, and moving
// into one by double-click.
#include "select/lists/folder_list.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace selection {
namespace {

// The search is recursive because subfolders hang below the chain of folders leading to them, not
// at the top level.
QTreeWidgetItem* entryNamed(FolderList& list, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        list.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

TEST(FolderList, ALinkToAFolderIsListedAndCanBeOpened) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QDir(dir.path()).mkdir(QStringLiteral("real"));
    QDir(elsewhere.path()).mkdir(QStringLiteral("inside"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath(QStringLiteral("linked"))));

    FolderList list;
    list.setPath(dir.path());
    EXPECT_EQ(list.subfolders(), (QStringList{dir.filePath(QStringLiteral("linked")),
                                              dir.filePath(QStringLiteral("real"))}));
    QTreeWidgetItem* linked = entryNamed(list, QStringLiteral("linked"));
    ASSERT_NE(linked, nullptr);

    // Attached after the first setPath(), whose own signal is therefore not counted.
    QSignalSpy changed(&list, &FolderList::pathChanged);
    // Emitting the signal runs the connected move directly, with no mouse event. The move rebuilds
    // the list, which deletes its items, so `linked` must not be used afterwards.
    emit list.itemDoubleClicked(linked, 0);
    EXPECT_EQ(list.path(), dir.filePath(QStringLiteral("linked")));
    EXPECT_EQ(changed.count(), 1);
    // The subfolder's path goes through the link's name, not through the folder it leads to.
    EXPECT_EQ(list.subfolders(),
              QStringList{dir.filePath(QStringLiteral("linked")) + QStringLiteral("/inside")});
}

} // namespace
} // namespace selection
