// A compound file (OLE2 structured storage, the container of .doc/.dot files and of a
// package's vbaProject.bin) held whole in memory, read and written through libgsf.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace wordproc {

// A compound file read whole into memory: its streams by path ("WordDocument",
// "Macros/VBA/dir"), its storages with their class ids. Paths join the names below the root
// with '/'; the root storage itself is "".
class CompoundFile {
public:
    // Throws FormatError (wordproc/formats/format_backend.h) with a short reason when the bytes are
    // not a compound file, are damaged, or would expand beyond maxExpandedSize.
    static CompoundFile read(const QByteArray& bytes);

    QStringList streamPaths() const; // in the order the directory lists them
    bool hasStream(const QString& path) const;
    QByteArray stream(const QString& path) const; // empty when there is no such stream
    void setStream(const QString& path, const QByteArray& data); // replace or add
    void removeStream(const QString& path);

    QStringList storagePaths() const; // below the root, in directory order
    bool hasStorage(const QString& path) const;
    QByteArray classId(const QString& storagePath) const; // 16 bytes; "" is the root
    void removeStorage(const QString& path);              // and everything below it

    // A complete compound file: every stream's bytes and every storage's class id as held.
    QByteArray write() const;

private:
    struct Entry {
        QString path;
        bool isStorage = false;
        QByteArray bytes; // a stream's content, or a storage's class id
    };
    friend class CompoundFileReader;
    friend class CompoundFileWriter;

    qsizetype indexOf(const QString& path, bool isStorage) const;
    void addMissingStorages(const QString& path);

    QByteArray rootClassId_ = QByteArray(16, '\0');
    QList<Entry> entries_; // a storage always comes before what it holds
};

// A password-protected Word (or other Office Open XML) document: the package is encrypted
// and stored as the stream "EncryptedPackage" of a compound file. False for bytes that are
// no readable compound file.
bool isEncryptedOfficePackage(const QByteArray& bytes);

} // namespace wordproc
