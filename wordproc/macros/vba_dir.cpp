/*
 * Reads a decompressed dir stream as a flat run of records, a 2-byte id, a 4-byte size and then
 * the data, and gathers them into a Directory with one ModuleRecord per module. Names are decoded
 * as they are met, so the code page record has to come before them. The raw records are kept
 * beside the parsed values, and each module remembers where its source offset stands in them. A
 * save can therefore patch the offsets in a copy and leave all other bytes as they were.
 */
#include "wordproc/macros/vba_dir.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/macros/project_text.h"

#include <QtEndian>

namespace wordproc::vba {

namespace {

// Record ids of the dir stream.
enum : quint16 {
    codePageId = 0x0003,
    projectNameId = 0x0004,
    projectVersionId = 0x0009,
    dirTerminatorId = 0x0010,
    moduleNameId = 0x0019,
    moduleNameUnicodeId = 0x0047,
    streamNameId = 0x001A,
    streamNameUnicodeId = 0x0032,
    moduleOffsetId = 0x0031,
    proceduralModuleId = 0x0021,
    nonProceduralModuleId = 0x0022,
    readOnlyModuleId = 0x0025,
    privateModuleId = 0x0028,
    moduleTerminatorId = 0x002B,
};

FormatError damaged() {
    return FormatError(QStringLiteral("The macro project's dir stream is damaged."));
}

// The size is in bytes, so five bytes give two characters and the odd one is ignored.
QString fromUtf16(const QByteArray& data) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
}

// Good for one parse, as the result is moved out at the end. `inModule_` tells whether `module_`
// is still being filled.
class RecordParser {
public:
    explicit RecordParser(const QByteArray& records) { directory_.records = records; }

    Directory parse() {
        const QByteArray& records = directory_.records;
        qsizetype at = 0;
        while (at + 6 <= records.size()) {
            const quint16 id = qFromLittleEndian<quint16>(records.constData() + at);
            // The version record's size field is fixed at 4 although 6 bytes follow it.
            const qsizetype size = id == projectVersionId
                                       ? 6
                                       : qFromLittleEndian<quint32>(records.constData() + at + 2);
            const qsizetype dataAt = at + 6;
            // Compares with what is left rather than adding to the position. The loop condition
            // ensures that the header fits, so the remainder is not negative.
            if (size > records.size() - dataAt)
                throw damaged();
            if (id == dirTerminatorId)
                return finish();
            // mid() loses the position in the stream, so it is passed along. A 4-byte record at
            // 100 has its data at 106, and the next record starts at 110.
            take(id, records.mid(dataAt, size), dataAt);
            at = dataAt + size;
        }
        throw damaged(); // no terminator
    }

private:
    void take(quint16 id, const QByteArray& data, qsizetype dataAt) {
        switch (id) {
        case codePageId:
            if (data.size() >= 2)
                directory_.codePage = qFromLittleEndian<quint16>(data.constData());
            break;
        case projectNameId:
            directory_.projectName = decodeText(data, directory_.codePage);
            break;
        case moduleNameId:
            // A new name also closes a module that had no terminator record.
            finishModule();
            module_ = ModuleRecord{};
            inModule_ = true;
            module_.name = decodeText(data, directory_.codePage);
            // Stands until a stream name record replaces it.
            module_.streamName = module_.name;
            break;
        default:
            // Records with other ids are skipped here but survive in `records`.
            if (inModule_)
                takeModuleRecord(id, data, dataAt);
        }
    }

    void takeModuleRecord(quint16 id, const QByteArray& data, qsizetype dataAt) {
        switch (id) {
        case moduleNameUnicodeId:
            module_.name = fromUtf16(data);
            break;
        case streamNameId:
            module_.streamName = decodeText(data, directory_.codePage);
            break;
        case streamNameUnicodeId:
            module_.streamName = fromUtf16(data);
            break;
        case moduleOffsetId:
            // Must be exactly four bytes, because withTextOffsets later writes four bytes in
            // place.
            if (data.size() != 4)
                throw damaged();
            module_.textOffset = qFromLittleEndian<quint32>(data.constData());
            module_.textOffsetAt = dataAt;
            break;
        case proceduralModuleId:
            module_.procedural = true;
            break;
        case nonProceduralModuleId:
            module_.procedural = false;
            break;
        case readOnlyModuleId:
            module_.readOnly = true;
            break;
        case privateModuleId:
            module_.isPrivate = true;
            break;
        case moduleTerminatorId:
            finishModule();
            break;
        }
    }

    void finishModule() {
        if (!inModule_)
            return;
        // Still negative if no offset record was seen; without one the source cannot be found or
        // patched.
        if (module_.textOffsetAt < 0)
            throw damaged();
        directory_.modules.append(module_);
        inModule_ = false;
    }

    Directory finish() {
        // The last module may still be open when the dir terminator comes.
        finishModule();
        return std::move(directory_);
    }

    Directory directory_;
    ModuleRecord module_;
    bool inModule_ = false;
};

} // namespace

Directory Directory::parse(const QByteArray& decompressed) {
    return RecordParser(decompressed).parse();
}

// Offsets pair with modules by index. If there are fewer offsets, the remaining modules keep
// theirs; surplus ones are ignored. The length stays the same.
QByteArray Directory::withTextOffsets(const QList<quint32>& offsets) const {
    QByteArray result = records;
    for (qsizetype i = 0; i < modules.size() && i < offsets.size(); ++i)
        qToLittleEndian(offsets[i], result.data() + modules[i].textOffsetAt);
    return result;
}

} // namespace wordproc::vba
