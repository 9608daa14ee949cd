/*
 * Refills the list from disk whenever the folder or the pattern is set, even to the value it had,
 * dropping the old entries first.
 */
#include "select/lists/file_list.h"

#include "platform/file_system.h"
#include "ui/shown_names.h"

namespace selection {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    ui::showFileNames(this);
}

void FileList::setPath(const QString& folder) {
    path_ = folder;
    fill();
}

void FileList::setPattern(const QString& patterns) {
    pattern_ = patterns;
    fill();
}

void FileList::fill() {
    clear();
    addItems(platform::listFiles(path_, pattern_));
}

} // namespace selection
