/*
 * Creates the files, folders and links of a test tree on disk, failing the running test when a
 * step does not succeed.
 */
#include "select/finder/tests/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace selection::testing {

TempTree::TempTree() {
    // ASSERT macros return from their function, which a constructor does not allow.
    EXPECT_TRUE(dir_.isValid());
}

void TempTree::folder(const QString& relative) {
    ASSERT_TRUE(QDir().mkpath(path(relative))) << relative.toStdString();
}

void TempTree::file(const QString& relative, int bytes) {
    folder(QFileInfo(relative).path());
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(QByteArray(bytes, 'x'));
}

void TempTree::link(const QString& relative, const QString& target) {
    ASSERT_TRUE(QFile::link(path(target), path(relative))) << relative.toStdString();
}

} // namespace selection::testing
