// A zip package held in memory: reading entries with a cap on what they may expand to, and
// writing a copy in which only the given entries are replaced (every other entry is copied
// with its compressed data as it was).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

namespace wordproc {

class ZipPackage {
public:
    // Throws FormatError when the bytes are not a readable zip archive.
    explicit ZipPackage(QByteArray bytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool contains(const QString& name) const;
    // The entry that holds the package part `partName` (no leading slash, percent-decoded):
    // the entry of that name, else the one whose name matches it with percent-encoding
    // decoded and ASCII letter case ignored, as part names compare. Empty when there is none.
    QString entryForPart(const QString& partName) const;
    // The entry's content; throws FormatError when missing, damaged or larger than `cap`.
    QByteArray read(const QString& name, qint64 cap) const;
    // The whole archive with the named entries' contents replaced.
    QByteArray withReplacedEntries(const QHash<QString, QByteArray>& entries) const;

    static bool hasZipSignature(const QByteArray& bytes) { return bytes.startsWith("PK\x03\x04"); }

private:
    QByteArray bytes_;
    struct Archive;
    std::unique_ptr<Archive> archive_;
};

} // namespace wordproc
