// The drives (mounted volumes) of the finder's drive list, each with its current folder.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace selection {

class DriveFolders {
public:
    // `volumes`: root paths, "/" among them; `workingFolder`: the current folder of its drive.
    DriveFolders(QStringList volumes, const QString& workingFolder);

    const QStringList& volumes() const { return volumes_; }
    // The volume that holds `path`: the longest volume root that is `path` or a folder above it.
    QString volumeOf(const QString& path) const;
    // The current folder of `volume`: its root until a folder on it becomes current.
    QString currentFolder(const QString& volume) const;
    // Makes `folder` the current folder of its volume.
    void makeCurrent(const QString& folder);

private:
    QStringList volumes_;
    QHash<QString, QString> current_;
};

} // namespace selection
