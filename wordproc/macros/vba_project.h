// A VBA project inside a compound file: the storage holding a PROJECT stream and a VBA
// storage with the dir stream and one stream per module. It is the root of a package's
// word/vbaProject.bin and the "Macros" storage of a legacy .doc/.dot.
#pragma once

#include "wordproc/formats/shared/compound_file.h"
#include "wordproc/macros/module_source.h"
#include "wordproc/macros/vba_dir.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace wordproc::vba {

enum class ModuleType { Standard, Class, Document, Form };

struct VbaModule {
    QString name;
    QString streamName;
    ModuleType type = ModuleType::Standard;
    ModuleSource source;
    // Why the source could not be read (missing stream, damaged compression); empty when
    // it was read. A project with such a module cannot be written back.
    QString unreadable;
};

class VbaProject {
public:
    // The project of the storage at `storagePath` ("" for the root, "Macros" for a legacy
    // document). Throws FormatError when there is none or its dir stream is damaged.
    static VbaProject open(const CompoundFile& file, const QString& storagePath);
    static bool exists(const CompoundFile& file, const QString& storagePath);

    QString name() const { return directory_.projectName; }
    int codePage() const { return directory_.codePage; }
    const QList<VbaModule>& modules() const { return modules_; }
    // For changing the modules' sources; a project written back keeps its modules.
    QList<VbaModule>& modules() { return modules_; }
    VbaModule* module(const QString& name); // the editor's names ignore case
    bool isModified() const;

    // Writes the changed modules back into `file`: each changed module's stream holds its
    // newly compressed source from offset 0, dir records the offsets, and the compiled
    // caches are dropped so that Office compiles the project from source again. Nothing
    // else in `file` changes. Throws FormatError (leaving `file` unchanged) when a module
    // could not be read or a changed line cannot be stored in the code page.
    void writeTo(CompoundFile& file) const;

private:
    QString storagePath_;
    Directory directory_;
    QList<VbaModule> modules_;
    QList<quint32> textOffsets_; // as read
};

// word/vbaProject.bin of a macro-enabled package (.docm, .dotm).
inline constexpr char packageProjectEntry[] = "word/vbaProject.bin";
// The storage of a legacy document's (.doc, .dot) project.
inline constexpr char legacyProjectStorage[] = "Macros";

// Opens the project of a macro-enabled package; throws FormatError when it has none.
VbaProject openPackageProject(const QByteArray& package);
// The package with its project written back: word/vbaProject.bin rewritten, every other
// entry copied as it was. Throws FormatError without a result when the project cannot be
// written.
QByteArray writePackageProject(const QByteArray& package, const VbaProject& project);

// The same for a legacy document: every stream outside the project copied as it was.
VbaProject openLegacyProject(const QByteArray& document);
QByteArray writeLegacyProject(const QByteArray& document, const VbaProject& project);

} // namespace wordproc::vba
