// A folder tree in a temporary folder, built from relative paths, for the finder's tests.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace selection::testing {

class TempTree {
public:
    TempTree();
    // The tree's root, without a trailing "/".
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }
    // Creates the file (and the folders above it) holding `bytes` bytes.
    void file(const QString& relative, int bytes = 1);
    void folder(const QString& relative);
    // A symbolic link at `relative` pointing to `target` (a path relative to the root).
    void link(const QString& relative, const QString& target);

private:
    QTemporaryDir dir_;
};

} // namespace selection::testing
