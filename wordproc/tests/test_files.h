// Helpers for the word processor's tests: fixture copies in a temporary folder and small zip
// packages built on the spot.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>

namespace wordproc::testing {

inline QString fixture(const QString& name) {
    return QStringLiteral(VERBEX_WORDPROC_TEST_DATA_DIR "/") + name;
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A writable copy of a fixture in `dir`.
inline QString copyFixture(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    writeBytes(path, readBytes(fixture(name)));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A zip archive holding the entries in order, deflated but for those named in `stored`.
QByteArray makeZip(const QList<std::pair<QString, QByteArray>>& entries,
                   const QStringList& stored = {});
// Each entry's name and uncompressed content, in archive order.
QList<std::pair<QString, QByteArray>> zipEntries(const QByteArray& archive);

// A minimal WordprocessingML package whose body is `bodyXml`.
QByteArray makeDocx(const QString& bodyXml);
// A package of `count` paragraphs, each `text`: a file of a few kilobytes whose document.xml is
// compressed a hundredfold and more.
QByteArray makeRepetitiveDocx(int count, const QString& text);

} // namespace wordproc::testing
