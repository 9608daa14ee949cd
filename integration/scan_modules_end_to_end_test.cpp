// Scan Modules from the main window through the built-in word processor: the picker's list
// of .docm and .doc files searched, replaced and saved on the Word 97 path (the saved macro
// source read back with the project library, and with LibreOffice where it is installed),
// and the Normal template's macros on the Word 95 path.
#include "app/main_window.h"
#include "app/tests/test_folder.h"
#include "platform/fakes/fake_services.h"
#include "select/multifile/multifile_window.h"
#include "wordproc/macros/tests/macro_test_files.h"
#include "wordproc/macros/vba_project.h"
#include "wordproc/tests/test_files.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using wordproc::vba::VbaProject;

using wordproc::testing::readBytes;
using wordproc::testing::writeBytes;

QString copyOf(const QString& name, const QString& to) {
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name, to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

bool isLegacy(const QString& path) {
    return path.endsWith(QLatin1String(".doc"));
}

VbaProject projectOf(const QString& path) {
    const QByteArray bytes = readBytes(path);
    return isLegacy(path) ? wordproc::vba::openLegacyProject(bytes)
                          : wordproc::vba::openPackageProject(bytes);
}

QStringList moduleLines(const QString& path, const QString& module) {
    const VbaProject project = projectOf(path);
    for (const auto& m : project.modules())
        if (m.name == module)
            return m.source.lines();
    ADD_FAILURE() << "no module " << module.toStdString() << " in " << path.toStdString();
    return {};
}

// The lines with `from` replaced by `to` wherever it occurs.
QStringList replaced(QStringList lines, const QString& from, const QString& to) {
    for (QString& line : lines)
        line.replace(from, to);
    return lines;
}

QString withoutTimes(QString lines) {
    static const QRegularExpression stamp(QStringLiteral("(Begun at  |Ended at  )[^\n]*"));
    return lines.replace(stamp, QStringLiteral("\\1<time>"));
}

// SimpleMacro.docm whose Module1 ends in a line holding "zebra": a term on a module's last
// line. Written with the project library.
QString lastLineFixture(const QString& path) {
    const QByteArray original =
        readBytes(QStringLiteral(VERBEX_TEST_DATA_DIR "/poi_SimpleMacro.docm"));
    VbaProject project = wordproc::vba::openPackageProject(original);
    wordproc::vba::ModuleSource& source = project.module(QStringLiteral("Module1"))->source;
    source.replaceLine(source.countOfLines(), QStringLiteral("' zebra"));
    writeBytes(path, wordproc::vba::writePackageProject(original, project));
    return path;
}

class ScanModulesEndToEnd : public ::testing::Test {
protected:
    app::testing::TestProgramFolder program;
    QTemporaryDir docs;
    platform::fakes::FakeServices fakes;
    wordproc::WordProcessor word;
    platform::Clock clock;
    app::MainWindow window{fakes.services(), word, clock};

    QString doc(const QString& name) const { return QDir(docs.path()).filePath(name); }

    QStringList scan(const QByteArray& terms, const QStringList& paths,
                     const QList<session::Option>& boxes) {
        writeBytes(program.file(QStringLiteral("search")), terms);
        window.startUp();
        window.picker().addDocuments(paths);
        for (session::Option box : boxes)
            window.options().setChecked(box, true);
        window.scanModulesCommand();
        QStringList lines;
        for (int i = 0; i < window.results().count(); ++i)
            lines.append(window.results().entry(i));
        return lines;
    }
};

// The Word 97 path: each document's own modules are searched, a term on a module's last line
// is found, matches are replaced line by line and every changed document is saved.
TEST_F(ScanModulesEndToEnd, Word97ReplacesAndSavesTheMacrosOfDocmAndDocFiles) {
    const QString simple = copyOf(QStringLiteral("poi_SimpleMacro.docm"), doc("simple.docm"));
    const QString findReplace = copyOf(QStringLiteral("poi_60158.docm"), doc("find.docm"));
    const QString legacy = copyOf(QStringLiteral("poi_SimpleMacro.doc"), doc("simple.doc"));
    const QString lastLine = lastLineFixture(doc("lastline.docm"));
    const QStringList paths{simple, findReplace, legacy, lastLine};
    QMap<QString, QStringList> before;
    for (const QString& path : paths)
        before.insert(path, moduleLines(path, path == findReplace ? "NewMacros" : "Module1"));

    const QStringList lines = scan("fox vixen\r\nParagraphs Sections\r\nzebra okapi\r\nabsent\r\n",
                                   paths, {session::Option::ChkReplace, session::Option::ChkSave});

    // Per document: Begun, Document is, the Found lines in term order, Ended, an empty line.
    const QMap<QString, QStringList> found{
        {simple, {"Found Paragraphs in Module1"}},
        {findReplace, {"Found fox in NewMacros"}},
        {legacy, {"Found Paragraphs in Module1"}},
        {lastLine, {"Found Paragraphs in Module1", "Found zebra in Module1"}},
    };
    QStringList expected;
    for (const QString& path : paths)
        expected << "Verbex for Modules Processing Begun at  <time>"
                 << "Document is " + path << found.value(path)
                 << "Verbex for Modules Processing Ended at  <time>"
                 << "";
    EXPECT_EQ(withoutTimes(lines.join(u'\n')).split(u'\n'), expected);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());

    EXPECT_EQ(moduleLines(simple, "Module1"), replaced(before[simple], "Paragraphs", "Sections"));
    EXPECT_EQ(moduleLines(legacy, "Module1"), replaced(before[legacy], "Paragraphs", "Sections"));
    EXPECT_EQ(moduleLines(findReplace, "NewMacros"), replaced(before[findReplace], "fox", "vixen"));
    EXPECT_EQ(moduleLines(lastLine, "Module1"),
              replaced(replaced(before[lastLine], "Paragraphs", "Sections"), "zebra", "okapi"));
    for (const QString& path : paths)
        EXPECT_EQ(moduleLines(path, "ThisDocument"), QStringList{}) << path.toStdString();

    // LibreOffice reads the rewritten macros as the library does.
    if (wordproc::vba::test_files::libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    for (const QString& path : {findReplace, legacy}) {
        const QString module = path == findReplace ? "NewMacros" : "Module1";
        const auto modules = wordproc::vba::test_files::libreOfficeModules(
            readBytes(path), isLegacy(path) ? "doc" : "docm", {module});
        ASSERT_TRUE(modules && modules->contains(module)) << path.toStdString();
        EXPECT_EQ(modules->value(module),
                  wordproc::vba::test_files::normalisedText(moduleLines(path, module)));
    }
}

// The Word 95 path: the Normal template's macros are opened one by one in the macro window,
// found and replaced there, and FileSaveAll writes the template.
TEST_F(ScanModulesEndToEnd, Word95ReplacesAndSavesTheNormalTemplatesMacros) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/verbex")));
    const QString normal =
        copyOf(QStringLiteral("poi_60158.docm"), data + QStringLiteral("/verbex/Normal.dotm"));
    const QStringList before = moduleLines(normal, "NewMacros");
    const QString document = copyOf(QStringLiteral("poi_delins.docx"), doc("letter.docx"));
    const QByteArray documentBefore = readBytes(document);

    const QStringList lines =
        scan("fox vixen\r\ndirty clean\r\nabsent\r\n", {document},
             {session::Option::ChkWord95, session::Option::ChkReplace, session::Option::ChkSave});
    const QStringList expected{
        "Verbex for Modules Processing Begun at  <time>", "Document is " + document,
        // fox: in Macro1 only; dirty: in TestMacro and in Macro1
        "Found fox in " + document, "Found dirty in " + document, "Found dirty in " + document,
        "Verbex for Modules Processing Ended at  <time>", ""};
    EXPECT_EQ(withoutTimes(lines.join(u'\n')).split(u'\n'), expected);
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());

    EXPECT_EQ(moduleLines(normal, "NewMacros"),
              replaced(replaced(before, "fox", "vixen"), "dirty", "clean"));
    EXPECT_EQ(readBytes(document), documentBefore); // its text was never searched
    QFile::remove(normal);
}

// A .doc that holds macros is scanned for its text like any document: Scan Documents finds
// the term in the .doc's text, without a message box, and goes on with the next document.
TEST_F(ScanModulesEndToEnd, ScanDocumentsReadsTheTextOfALegacyDocumentWithMacros) {
    const QString legacy = copyOf(QStringLiteral("poi_SimpleMacro.doc"), doc("simple.doc"));
    const QString text = doc("notes.txt");
    writeBytes(text, "an apple a day\r\n");
    // antiword reads the .doc's text as "This is a macro word processing document".
    writeBytes(program.file(QStringLiteral("search")), "processing\r\napple\r\n");
    window.startUp();
    window.picker().addDocuments({legacy, text});
    window.scanDocumentsCommand();
    QStringList lines;
    for (int i = 0; i < window.results().count(); ++i)
        lines.append(window.results().entry(i));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
    ASSERT_EQ(lines.size(), 10) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[1], "Document is " + legacy);
    EXPECT_EQ(lines[2], "Found processing in " + legacy);
    EXPECT_EQ(lines[7], "Found apple in " + text);
}

} // namespace
