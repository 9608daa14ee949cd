// The finder's folder walk: depth first, a folder's own files (sorted by name) before its
// subfolders (sorted by name), straight on the file system.
#pragma once

#include <QString>
#include <QtGlobal>

namespace selection {

// Receives what the walk finds, in walk order.
class WalkSink {
public:
    virtual ~WalkSink() = default;
    // A matching file: its full path and its length in bytes (0 when it cannot be read).
    // Returning false stops the walk.
    virtual bool addFile(const QString& path, qint64 length) = 0;
    // One subfolder of `folder` has been walked completely.
    virtual void subfolderWalked(const QString& folder) = 0;
};

enum class WalkEnd { Completed, Stopped };

// Walks `folder` and every folder below it, handing each plain, not hidden file whose name
// matches one of the ";"-separated `patterns` to the sink. Hidden folders and symbolic links
// to folders are not entered; a folder that cannot be read is passed over and the walk goes on.
WalkEnd walkFolder(const QString& folder, const QString& patterns, WalkSink& sink);

} // namespace selection
