// A program folder of its own for each test, with helpers for the bytes of "search".
#pragma once

#include "platform/fakes/fake_services.h"
#include "platform/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace editor::testing {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        platform::setProgramFolderForTesting(folder_.path());
    }

    QString searchPath() const { return folder_.filePath(QStringLiteral("search")); }

    void writeSearch(const QByteArray& bytes) const {
        QFile file(searchPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readSearch() const {
        QFile file(searchPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every file left in the folder, so a stray temporary file shows up.
    QStringList folderEntries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
    platform::fakes::FakeServices fakes_;
};

} // namespace editor::testing
