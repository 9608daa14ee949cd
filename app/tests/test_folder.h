// A temporary program folder for tests that read or write the program's own files.
#pragma once

#include "platform/paths.h"

#include <QFile>
#include <QTemporaryDir>

namespace app::testing {

class TestProgramFolder {
public:
    TestProgramFolder() { platform::setProgramFolderForTesting(dir.path()); }
    ~TestProgramFolder() { platform::setProgramFolderForTesting(QString()); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace app::testing
