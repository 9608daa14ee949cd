/*
 * Opens real .doc and .docm files, edits their macro modules, saves them and checks the result.
 * The `package` flag of a corpus entry steers the helpers to either the zip route or the compound
 * file route, so one test body covers both. Saved documents are examined twice: reopened as a
 * VbaProject, and stream by stream as a CompoundFile, which shows what was rewritten, dropped or
 * kept. The failure tests start from a good document, damage it or the opened project, and expect
 * a FormatError.
 */
#include "wordproc/macros/vba_project.h"

#include "macro_test_files.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/zip_package.h"
#include "wordproc/macros/vba_compression.h"
#include "wordproc/macros/vba_dir.h"
#include "wordproc/tests/test_files.h"

#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::vba;
using wordproc::vba::test_files::readTestFile;

namespace {

// One document and what opening it must give. `package` decides which open and write functions are
// called and where the project's streams are looked for.
struct CorpusFile {
    const char* file;
    bool package;        // .docm rather than a legacy .doc
    QStringList modules; // in dir order; the last one holds the macros
};

// The order matters: tests pick entries 0, 2 and 3 by index for checks on their text, and the save
// test edits module 1 of each entry. Add new documents at the end, with at least two modules.
const CorpusFile corpus[] = {
    {"poi_SimpleMacro.docm", true, {"ThisDocument", "Module1"}},
    {"poi_SimpleMacro.doc", false, {"ThisDocument", "Module1"}},
    {"poi_60158.docm", true, {"ThisDocument", "NewMacros"}},
    {"poi_45690.docm", true, {"ThisDocument", "NewMacros"}},
};

// The bytes of the compound file that holds the project. A .doc is itself that file; in a .docm it
// is one entry that has to be unpacked first.
QByteArray projectBin(const CorpusFile& file) {
    const QByteArray bytes = readTestFile(QString::fromLatin1(file.file));
    if (!file.package)
        return bytes;
    return ZipPackage(bytes).read(QString::fromLatin1(packageProjectEntry), maxExpandedSize);
}

// A package's entries but the project, names and uncompressed bytes in archive order, as
// libzip reads them.
QList<std::pair<QString, QByteArray>> entriesBesideTheProject(const QByteArray& package) {
    QList<std::pair<QString, QByteArray>> entries = wordproc::testing::zipEntries(package);
    // Two empty lists would compare equal, so an archive that could not be listed must fail here.
    EXPECT_FALSE(entries.isEmpty());
    entries.removeIf(
        [](const auto& entry) { return entry.first == QLatin1String(packageProjectEntry); });
    return entries;
}

// Empty for a package, whose project sits at the root of its own compound file; in a .doc it lies
// in a storage beside the document's other streams.
QString storageOf(const CorpusFile& file) {
    return file.package ? QString() : QString::fromLatin1(legacyProjectStorage);
}

// With an empty name this gives just the prefix, such as "Macros/VBA/" for a .doc, to which
// callers add a stream name.
QString vbaPath(const CorpusFile& file, const QString& name) {
    return (file.package ? QString() : QStringLiteral("Macros/")) + QStringLiteral("VBA/") + name;
}

// Reads the file anew on each call, so a second call gives the unedited project to compare an
// edited one with.
VbaProject openCorpus(const CorpusFile& file) {
    const QByteArray bytes = readTestFile(QString::fromLatin1(file.file));
    return file.package ? openPackageProject(bytes) : openLegacyProject(bytes);
}

// Keeps the project's order, so comparing with `modules` checks the order as well as the names.
QStringList moduleNames(const VbaProject& project) {
    QStringList names;
    for (const VbaModule& module : project.modules())
        names.append(module.name);
    return names;
}

// The source of a module stream as stored, decompressed from the offset dir gives.
QByteArray storedSource(const CompoundFile& file, const QString& storage, const QString& module) {
    // Goes to the streams without VbaProject, so a mistake there cannot hide itself in the
    // comparison.
    const QString vba = storage.isEmpty() ? QStringLiteral("VBA/") : storage + "/VBA/";
    // dir has to be read first: it holds the stream name and the offset at which the compressed
    // source begins.
    const Directory dir = Directory::parse(decompress(file.stream(vba + "dir"), maxExpandedSize));
    for (const ModuleRecord& record : dir.modules)
        if (record.name == module)
            return decompress(file.stream(vba + record.streamName).mid(record.textOffset),
                              maxExpandedSize);
    // No record has that name. The caller checks for an empty result, as two missing modules would
    // otherwise count as equal.
    return {};
}

} // namespace

// What the document descriptions say about the corpus projects.
TEST(VbaProjectTest, ReadsTheModulesOfCorpusDocuments) {
    for (const CorpusFile& file : corpus) {
        SCOPED_TRACE(file.file);
        const VbaProject project = openCorpus(file);
        EXPECT_EQ(moduleNames(project), file.modules);
        for (const VbaModule& module : project.modules()) {
            EXPECT_TRUE(module.unreadable.isEmpty()) << module.unreadable.toStdString();
            EXPECT_EQ(module.type, module.name == QLatin1String("ThisDocument")
                                       ? ModuleType::Document
                                       : ModuleType::Standard);
            // The stored source names its module in a hidden first line.
            EXPECT_TRUE(module.source.storedText().startsWith(
                QStringLiteral("Attribute VB_Name = \"%1\"").arg(module.name)));
            // lines() is the visible text, so the Attribute lines that storedText() keeps must not
            // appear in it.
            for (const QString& line : module.source.lines())
                EXPECT_FALSE(line.startsWith(QLatin1String("Attribute "))) << line.toStdString();
        }
    }
    // The module is called Module1; asking for "module1" also checks that the lookup ignores case.
    VbaProject simple = openCorpus(corpus[0]);
    EXPECT_TRUE(simple.module(QStringLiteral("module1"))
                    ->source.lines()
                    .contains(QStringLiteral(
                        "    ActiveDocument.Paragraphs(1).Range.Text = \"This is a macro word "
                        "processing document\"")));
    VbaProject findReplace = openCorpus(corpus[2]);
    const QStringList lines = findReplace.module(QStringLiteral("NewMacros"))->source.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("        .Text = \"fox\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("        .Replacement.Text = \"dirty\"")));
    VbaProject cyrillic = openCorpus(corpus[3]);
    // The Cyrillic comment below comes out right only if the source bytes are decoded with the
    // project's own code page.
    EXPECT_EQ(cyrillic.codePage(), 1251);
    EXPECT_TRUE(cyrillic.module(QStringLiteral("NewMacros"))
                    ->source.lines()
                    .contains(QStringLiteral("' Конфиденциальная информация, сокрытая в макросе")));
}

// LibreOffice's own import of the projects gives the same visible source.
TEST(VbaProjectTest, SourceMatchesLibreOfficesImport) {
    if (vba::test_files::libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    for (const CorpusFile& file : corpus) {
        SCOPED_TRACE(file.file);
        const auto imported =
            vba::test_files::libreOfficeModules(readTestFile(QString::fromLatin1(file.file)),
                                                file.package ? "docm" : "doc", file.modules);
        // Stops the test, since the lookups below need a value.
        ASSERT_TRUE(imported.has_value());
        const VbaProject project = openCorpus(file);
        for (const VbaModule& module : project.modules()) {
            ASSERT_TRUE(imported->contains(module.name)) << module.name.toStdString();
            EXPECT_EQ(vba::test_files::normalisedText(module.source.lines()),
                      imported->value(module.name))
                << module.name.toStdString();
        }
    }
}

// A replaced line is saved and read back; every other module decompresses to the same
// source, every stream outside the project's changed parts is copied byte for byte, and
// the compiled caches are gone; in a package every entry but the project is kept as it was.
TEST(VbaProjectTest, ReplacementIsSavedAndEverythingElseKept) {
    for (const CorpusFile& file : corpus) {
        SCOPED_TRACE(file.file);
        const QByteArray original = readTestFile(QString::fromLatin1(file.file));
        VbaProject project = openCorpus(file);
        // A reference into the project, so after the save it still gives the edited text to
        // compare with.
        ModuleSource& changed = project.modules()[1].source;
        changed.replaceLine(3, QStringLiteral("    ' Verbex was here: \"fox\""));
        // Both writers take the original document as well as the project and return a whole new
        // document; `original` stays available for the comparisons below.
        const QByteArray saved = file.package ? writePackageProject(original, project)
                                              : writeLegacyProject(original, project);

        const VbaProject reread =
            file.package ? openPackageProject(saved) : openLegacyProject(saved);
        // An assertion rather than an expectation, because module 1 is indexed next.
        ASSERT_EQ(moduleNames(reread), file.modules);
        EXPECT_EQ(reread.modules()[1].source.line(3),
                  QStringLiteral("    ' Verbex was here: \"fox\""));
        EXPECT_EQ(reread.modules()[1].source.storedText(), changed.storedText());
        // Guards against a replacement equal to the line already there, with which the checks
        // above would pass without any change.
        EXPECT_NE(changed.storedText(), openCorpus(file).modules()[1].source.storedText());

        const CompoundFile before = CompoundFile::read(projectBin(file));
        const CompoundFile after = CompoundFile::read(
            file.package ? ZipPackage(saved).read(packageProjectEntry, maxExpandedSize) : saved);
        const QByteArray untouched = storedSource(before, storageOf(file), file.modules[0]);
        EXPECT_FALSE(untouched.isEmpty());
        EXPECT_EQ(storedSource(after, storageOf(file), file.modules[0]), untouched);
        // Built from the stream name, which dir records separately from the module name.
        const QString changedStream = vbaPath(file, project.modules()[1].streamName);
        // Three streams are exempt from the byte comparison: the edited module, dir, which holds
        // that module's new source offset, and _VBA_PROJECT, whose expected content is checked
        // after the loop.
        for (const QString& path : before.streamPaths()) {
            if (path == changedStream || path == vbaPath(file, "dir") ||
                path == vbaPath(file, "_VBA_PROJECT"))
                continue;
            if (path.startsWith(vbaPath(file, "__SRP_"))) {
                EXPECT_FALSE(after.hasStream(path)) << path.toStdString();
                continue;
            }
            EXPECT_EQ(after.stream(path), before.stream(path)) << path.toStdString();
        }
        // The compiled data is replaced by exactly these seven bytes, whatever the stream held
        // before.
        EXPECT_EQ(after.stream(vbaPath(file, "_VBA_PROJECT")).toHex(),
                  QByteArray("cc61ffff000000"));
        // The changed module's source now starts the stream.
        EXPECT_EQ(decompress(after.stream(changedStream), maxExpandedSize), changed.storedBytes());
        // The loop above walks the old paths and would miss a stream the save added. With 12
        // streams before, 3 of them __SRP_, 9 must be left.
        EXPECT_EQ(after.streamPaths().size(),
                  before.streamPaths().size() -
                      before.streamPaths().filter(QStringLiteral("__SRP_")).size());
        if (file.package) {
            EXPECT_EQ(entriesBesideTheProject(saved), entriesBesideTheProject(original));
        }
    }
}

// An unchanged project writes nothing new.
TEST(VbaProjectTest, UnchangedProjectLeavesTheFileAlone) {
    // Compares whole documents, so merely repacking the zip or laying out the compound file afresh
    // would fail here.
    for (const CorpusFile& file : corpus) {
        const QByteArray original = readTestFile(QString::fromLatin1(file.file));
        const VbaProject project = openCorpus(file);
        EXPECT_EQ(file.package ? writePackageProject(original, project)
                               : writeLegacyProject(original, project),
                  original)
            << file.file;
    }
}

// Every corpus module's source round-trips through our compressor, which stores it in no
// more bytes than the file's own chunks.
TEST(VbaProjectTest, CompressedSourceIsNoLargerThanOfficesOwn) {
    for (const CorpusFile& file : corpus) {
        const CompoundFile bin = CompoundFile::read(projectBin(file));
        const QString vba = vbaPath(file, QString());
        const Directory dir =
            Directory::parse(decompress(bin.stream(vba + "dir"), maxExpandedSize));
        for (const ModuleRecord& record : dir.modules) {
            // Runs from the source offset to the end of the stream, so whatever lies before the
            // source does not count towards the stored size.
            const QByteArray stored = bin.stream(vba + record.streamName).mid(record.textOffset);
            const QByteArray plain = decompress(stored, maxExpandedSize);
            const QByteArray ours = compress(plain);
            // Checked along with the size, since a smaller result is worth nothing if it loses
            // text.
            EXPECT_EQ(decompress(ours, maxExpandedSize), plain);
            EXPECT_LE(ours.size(), stored.size()) << file.file << " " << record.name.toStdString();
            std::printf("%s %s: stored %lld bytes, ours %lld bytes\n", file.file,
                        qPrintable(record.name), qlonglong(stored.size()), qlonglong(ours.size()));
        }
    }
}

// A save that would lose a module fails and leaves the document as it was.
TEST(VbaProjectTest, SaveFailsWhenAModuleCannotBeRead) {
    const QByteArray original = readTestFile(QStringLiteral("poi_SimpleMacro.doc"));
    // dir still lists Module1 in both damaged copies; in this one its stream is gone.
    CompoundFile missing = CompoundFile::read(original);
    missing.removeStream(QStringLiteral("Macros/VBA/Module1"));
    // Here the stream exists but holds no source: a container must begin with byte 0x01, and no
    // offset into these bytes finds one.
    CompoundFile garbled = CompoundFile::read(original);
    garbled.setStream(QStringLiteral("Macros/VBA/Module1"), QByteArray(3000, '\x7f'));
    for (const CompoundFile& damaged : {missing, garbled}) {
        const QByteArray document = damaged.write();
        // Opening must succeed despite the damage. The module stays in the list with `unreadable`
        // set, and the other one can still be used.
        VbaProject project = openLegacyProject(document);
        ASSERT_EQ(moduleNames(project), (QStringList{"ThisDocument", "Module1"}));
        EXPECT_FALSE(project.modules()[1].unreadable.isEmpty());
        // Edits the readable module so that there is something to save; an unchanged project would
        // just give the document back.
        project.modules()[0].source.replaceLines(1, 0, {QStringLiteral("' changed")});
        // Caught by hand instead of with EXPECT_THROW because the message has to name the module
        // that would be lost.
        try {
            writeLegacyProject(document, project);
            ADD_FAILURE() << "the save succeeded";
        } catch (const FormatError& error) {
            EXPECT_TRUE(error.reason().contains(QLatin1String("Module1"))) << error.what();
        }
        // writeTo changes the file it is given, so a failure halfway through would show up as a
        // changed dir or a missing stream.
        CompoundFile untouched = CompoundFile::read(document);
        EXPECT_THROW(project.writeTo(untouched), FormatError);
        EXPECT_EQ(untouched.stream("Macros/VBA/dir"),
                  CompoundFile::read(document).stream("Macros/VBA/dir"));
        EXPECT_EQ(untouched.streamPaths(), CompoundFile::read(document).streamPaths());
    }
}

TEST(VbaProjectTest, SaveFailsWhenModulesWereAddedOrRemoved) {
    // The dir stream cannot describe a module it has no record for, nor drop one: either
    // save would give a project that no longer matches its streams.
    const QByteArray original = readTestFile(QStringLiteral("poi_SimpleMacro.doc"));
    for (const bool add : {true, false}) {
        VbaProject project = openLegacyProject(original);
        ASSERT_EQ(project.modules().size(), 2);
        // The added module is a copy of a valid one, so the save can fail only over the count, not
        // over the module's content.
        if (add)
            project.modules().append(project.modules()[1]);
        else
            project.modules().removeLast();
        project.modules()[0].source.replaceLines(1, 0, {QStringLiteral("' changed")});
        CompoundFile file = CompoundFile::read(original);
        EXPECT_THROW(project.writeTo(file), FormatError) << (add ? "added" : "removed");
        // Both sides go through write(), so the comparison is about content and does not depend on
        // how the original file was laid out.
        EXPECT_EQ(file.write(), CompoundFile::read(original).write());
    }
}

TEST(VbaProjectTest, SaveFailsForTextTheCodePageCannotStore) {
    const QByteArray original = readTestFile(QStringLiteral("poi_SimpleMacro.docm"));
    VbaProject project = openPackageProject(original);
    // The premise of the test: code page 1252 has no bytes for the Japanese text below. The save
    // must fail rather than store substitutes.
    ASSERT_EQ(project.codePage(), 1252);
    project.modules()[1].source.replaceLine(2, QStringLiteral("' 日本語"));
    EXPECT_THROW(writePackageProject(original, project), FormatError);
}

TEST(VbaProjectTest, DocumentsWithoutProjectsAreRefused) {
    // A compound file without any streams is valid but has no project, so exists() answers false
    // instead of throwing.
    EXPECT_FALSE(VbaProject::exists(CompoundFile::read(CompoundFile().write()), QString()));
    // Opening is stricter: a document without a project gives an error, not an empty project.
    EXPECT_THROW(openPackageProject(readTestFile(QStringLiteral("poi_delins.docx"))), FormatError);
}
