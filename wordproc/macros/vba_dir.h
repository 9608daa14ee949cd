// The dir stream of a VBA project (after decompression): a sequence of records, each an id,
// a size and data, that give the project's code page and name and, for every module, its
// name, the stream that holds it and where in that stream its compressed source begins.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace wordproc::vba {

struct ModuleRecord {
    QString name;
    QString streamName;
    bool procedural = true; // a standard module; otherwise a class, document or form module
    quint32 textOffset = 0; // where the compressed source starts in the module's stream
    bool readOnly = false;
    bool isPrivate = false;
    qsizetype textOffsetAt = -1; // where the offset's four bytes sit in the dir records
};

struct Directory {
    int codePage = 1252;
    QString projectName;
    QList<ModuleRecord> modules; // in the order the records list them
    QByteArray records;          // the decompressed stream as read

    // Throws FormatError when the records are damaged.
    static Directory parse(const QByteArray& decompressed);
    // The records as read with every module's text offset replaced by `offsets` (one per
    // module, in module order); nothing else changes.
    QByteArray withTextOffsets(const QList<quint32>& offsets) const;
};

} // namespace wordproc::vba
