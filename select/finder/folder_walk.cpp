#include "select/finder/folder_walk.h"

#include "platform/file_system.h"
#include "platform/paths.h"

namespace selection {

WalkEnd walkFolder(const QString& folder, const QString& patterns, WalkSink& sink) {
    for (const QString& name : platform::listFiles(folder, patterns)) {
        const QString path = platform::joinPath(folder, name);
        if (!sink.addFile(path, platform::fileLength(path).value_or(0)))
            return WalkEnd::Stopped;
    }
    for (const QString& subfolder : platform::listSubfolders(folder)) {
        if (walkFolder(subfolder, patterns, sink) == WalkEnd::Stopped)
            return WalkEnd::Stopped;
        sink.subfolderWalked(folder);
    }
    return WalkEnd::Completed;
}

} // namespace selection
