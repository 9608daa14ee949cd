/*
 * Reads the macro modules of a VBA project out of a compound file and puts changed ones back.
 * Opening decompresses the dir stream first, since its code page is needed to decode the PROJECT
 * stream and the module sources; names, kinds and sources are then combined record by record. The
 * module list and the list of text offsets run in parallel, so index i means the same module in
 * both. Writing gathers the new streams first and stores them last. The functions at the end wrap
 * this for zip packages and for legacy documents.
 */
#include "wordproc/macros/vba_project.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/zip_package.h"
#include "wordproc/macros/project_text.h"
#include "wordproc/macros/vba_compression.h"

#include <QHash>

namespace wordproc::vba {

namespace {

// An empty storage is the root of the file, so no leading slash is added: "" and "VBA" give "VBA",
// while "Macros" and "VBA" give "Macros/VBA".
QString joined(const QString& storage, const QString& name) {
    return storage.isEmpty() ? name : storage + u'/' + name;
}

// The compiled state's header that every Office version accepts: reserved 0x61CC, version
// 0xFFFF (none), then zeros. Office compiles from source when it finds it.
const QByteArray cacheFreeProjectStream("\xCC\x61\xFF\xFF\x00\x00\x00", 7);

// The PROJECT stream says what kind each module is: "Module=", "Class=", "BaseClass=" (a
// form) or "Document=Name/&H...".
QHash<QString, ModuleType> moduleTypesOf(const QByteArray& projectStream, int codePage) {
    QHash<QString, ModuleType> types;
    for (const QString& line : splitLines(decodeText(projectStream, codePage))) {
        if (line.startsWith(u'['))
            break; // the host's sections follow the project's properties
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // "Document=ThisDocument/&H00000000" is cut at the slash and becomes "thisdocument". Names
        // are stored in lower case because open() looks them up with the record's name lowered.
        const QString value = line.mid(equals + 1).section(u'/', 0, 0).trimmed().toLower();
        if (key == QLatin1String("Module"))
            types.insert(value, ModuleType::Standard);
        else if (key == QLatin1String("Class"))
            types.insert(value, ModuleType::Class);
        else if (key == QLatin1String("BaseClass"))
            types.insert(value, ModuleType::Form);
        else if (key == QLatin1String("Document"))
            types.insert(value, ModuleType::Document);
    }
    return types;
}

// Format errors are noted in the module instead of thrown, so one damaged module does not keep the
// others from being read; writeTo() later refuses to save such a project.
void readSource(VbaModule& module, const CompoundFile& file, const QString& vbaStorage,
                quint32 textOffset, int codePage) {
    const QString path = joined(vbaStorage, module.streamName);
    if (!file.hasStream(path)) {
        module.unreadable = QStringLiteral("its stream is missing");
        return;
    }
    const QByteArray stream = file.stream(path);
    // Checked before slicing, because sliced() requires an offset within the data. An offset equal
    // to the size passes and hands decompress() an empty view.
    if (textOffset > quint32(stream.size())) {
        module.unreadable = QStringLiteral("its source lies beyond its stream");
        return;
    }
    try {
        const QByteArray bytes =
            decompress(QByteArrayView(stream).sliced(textOffset), maxExpandedSize);
        module.source = ModuleSource::fromStored(bytes, codePage);
    } catch (const FormatError& error) {
        module.unreadable = error.reason();
    }
}

} // namespace

bool VbaProject::exists(const CompoundFile& file, const QString& storagePath) {
    return file.hasStream(
        joined(joined(storagePath, QStringLiteral("VBA")), QStringLiteral("dir")));
}

VbaProject VbaProject::open(const CompoundFile& file, const QString& storagePath) {
    if (!exists(file, storagePath))
        throw FormatError(QStringLiteral("The document has no macro project."));
    VbaProject project;
    project.storagePath_ = storagePath;
    const QString vbaStorage = joined(storagePath, QStringLiteral("VBA"));
    project.directory_ = Directory::parse(
        decompress(file.stream(joined(vbaStorage, QStringLiteral("dir"))), maxExpandedSize));
    const int codePage = project.directory_.codePage;
    const QHash<QString, ModuleType> types =
        moduleTypesOf(file.stream(joined(storagePath, QStringLiteral("PROJECT"))), codePage);
    for (const ModuleRecord& record : project.directory_.modules) {
        VbaModule module;
        module.name = record.name;
        module.streamName = record.streamName;
        // A module the PROJECT stream does not name falls back on the record's flag, which can
        // only tell standard modules from the rest; a document or form module then shows as Class.
        module.type = types.value(record.name.toLower(),
                                  record.procedural ? ModuleType::Standard : ModuleType::Class);
        readSource(module, file, vbaStorage, record.textOffset, codePage);
        project.modules_.append(std::move(module));
        // Appended in step with modules_, unreadable modules included, so that both lists keep one
        // entry per record.
        project.textOffsets_.append(record.textOffset);
    }
    return project;
}

// The pointer leads into modules_, so adding or removing modules can leave it dangling. It is null
// when no name matches; among duplicates the first wins.
VbaModule* VbaProject::module(const QString& name) {
    for (VbaModule& module : modules_)
        if (module.name.compare(name, Qt::CaseInsensitive) == 0)
            return &module;
    return nullptr;
}

bool VbaProject::isModified() const {
    for (const VbaModule& module : modules_)
        if (module.source.isModified())
            return true;
    return false;
}

void VbaProject::writeTo(CompoundFile& file) const {
    if (!isModified())
        return;
    if (modules_.size() != textOffsets_.size())
        throw FormatError(QStringLiteral("The macros cannot be saved: modules were added or "
                                         "removed, which only the editor can do."));
    // Unchanged modules count too: one that could not be read blocks the save even when the edit
    // was to another.
    for (const VbaModule& module : modules_)
        if (!module.unreadable.isEmpty())
            throw FormatError(QStringLiteral("The macros cannot be saved: module \"%1\" could "
                                             "not be read (%2), and saving would lose it.")
                                  .arg(module.name, module.unreadable));
    // Everything is computed before the file is touched, so a failure leaves it as it was.
    const QString vbaStorage = joined(storagePath_, QStringLiteral("VBA"));
    QHash<QString, QByteArray> streams;
    QList<quint32> offsets = textOffsets_;
    for (qsizetype i = 0; i < modules_.size(); ++i) {
        if (!modules_[i].source.isModified())
            continue;
        // The whole stream is replaced, so the compressed source now starts at its first byte.
        // With offsets {1200, 800} and only the second module changed, dir gets {1200, 0}; the
        // first module's stream stays and keeps its old offset.
        streams.insert(joined(vbaStorage, modules_[i].streamName),
                       compress(modules_[i].source.storedBytes()));
        offsets[i] = 0;
    }
    streams.insert(joined(vbaStorage, QStringLiteral("dir")),
                   compress(directory_.withTextOffsets(offsets)));
    streams.insert(joined(vbaStorage, QStringLiteral("_VBA_PROJECT")), cacheFreeProjectStream);

    for (auto it = streams.cbegin(); it != streams.cend(); ++it)
        file.setStream(it.key(), it.value());
    for (const QString& path : file.streamPaths())
        if (path.startsWith(joined(vbaStorage, QStringLiteral("__SRP_"))))
            file.removeStream(path);
}

VbaProject openPackageProject(const QByteArray& package) {
    const ZipPackage zip(package);
    if (!zip.contains(QString::fromLatin1(packageProjectEntry)))
        throw FormatError(QStringLiteral("The document has no macro project."));
    return VbaProject::open(
        CompoundFile::read(zip.read(QString::fromLatin1(packageProjectEntry), maxExpandedSize)),
        QString());
}

QByteArray writePackageProject(const QByteArray& package, const VbaProject& project) {
    if (!project.isModified())
        return package;
    const ZipPackage zip(package);
    const QString entry = QString::fromLatin1(packageProjectEntry);
    // The container is parsed again from the package passed in, so this must be the package the
    // project was opened from: the offsets kept for unchanged modules describe its streams.
    CompoundFile file = CompoundFile::read(zip.read(entry, maxExpandedSize));
    project.writeTo(file);
    return zip.withReplacedEntries({{entry, file.write()}});
}

VbaProject openLegacyProject(const QByteArray& document) {
    return VbaProject::open(CompoundFile::read(document),
                            QString::fromLatin1(legacyProjectStorage));
}

QByteArray writeLegacyProject(const QByteArray& document, const VbaProject& project) {
    if (!project.isModified())
        return document;
    CompoundFile file = CompoundFile::read(document);
    project.writeTo(file);
    return file.write();
}

} // namespace wordproc::vba
