// Macro code through both dialects on real documents with VBA projects: the Visual Basic
// editor's code panes (Word 97) over .docm and .doc files, and WordBasic's macros of the
// Normal template (Word 95). Expected sources come from the project library, which its own
// tests hold against LibreOffice's reading of the same files.
#include "word/word.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/compound_file.h"
#include "wordproc/formats/shared/zip_package.h"
#include "wordproc/macros/macro_list.h"
#include "wordproc/macros/vba_project.h"
#include "wordproc/tests/term_search_calls.h"
#include "wordproc/tests/test_files.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

bool isPackage(const QString& path) {
    return !path.endsWith(QLatin1String(".doc")) && !path.endsWith(QLatin1String(".dot"));
}

vba::VbaProject projectOf(const QString& path) {
    const QByteArray bytes = readBytes(path);
    return isPackage(path) ? vba::openPackageProject(bytes) : vba::openLegacyProject(bytes);
}

QStringList sourceLines(const vba::VbaProject& project, const QString& module) {
    for (const vba::VbaModule& m : project.modules())
        if (m.name == module)
            return m.source.lines();
    ADD_FAILURE() << "no module " << module.toStdString();
    return {};
}

// The first occurrence of `term` (case ignored) as line, first column and the column after.
struct Position {
    int line = 0, start = 0, end = 0;
    bool operator==(const Position&) const = default;
};
Position firstOccurrence(const QStringList& lines, const QString& term) {
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype at = lines[i].indexOf(term, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return {i + 1, int(at) + 1, int(at + term.size()) + 1};
    }
    return {};
}

// Every entry of a package but the project, or every stream of a compound file outside its
// "Macros" storage: what a save of the macros alone must keep byte for byte.
QMap<QString, QByteArray> partsBesideTheProject(const QString& path) {
    QMap<QString, QByteArray> parts;
    const QByteArray bytes = readBytes(path);
    if (isPackage(path)) {
        for (const auto& [name, data] : zipEntries(bytes))
            if (name != QLatin1String(vba::packageProjectEntry))
                parts.insert(name, data);
        return parts;
    }
    const CompoundFile file = CompoundFile::read(bytes);
    for (const QString& stream : file.streamPaths())
        if (!stream.startsWith(QLatin1String("Macros/")))
            parts.insert(stream, file.stream(stream));
    return parts;
}

class CodePanes : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir dir;
    QString path = copyFixture(dir, GetParam());
    WordProcessor word;
    std::shared_ptr<word::WordBasic> started = word.createWordBasic(); // starts Word
    std::shared_ptr<word::Global> global = word.global();

    std::shared_ptr<word::CodeModule> module(int pane) {
        return global->VBE()->CodePanes()->Item(pane)->CodeModule();
    }
};

// Without a Normal template the panes are the document's modules, in the project's order,
// each showing the visible source (hidden attribute lines left out).
TEST_P(CodePanes, ShowTheActiveDocumentsModulesAsTheLibraryReadsThem) {
    global->Documents()->Open(path);
    const vba::VbaProject expected = projectOf(path);
    ASSERT_EQ(global->VBE()->CodePanes()->Count(), expected.modules().size());
    for (int i = 0; i < expected.modules().size(); ++i) {
        const vba::VbaModule& m = expected.modules()[i];
        SCOPED_TRACE(m.name.toStdString());
        const auto code = module(i + 1);
        EXPECT_EQ(code->Name(), m.name);
        EXPECT_EQ(code->CountOfLines(), m.source.countOfLines());
        QStringList lines;
        for (int k = 1; k <= code->CountOfLines(); ++k)
            lines.append(code->Lines(k, 1));
        EXPECT_EQ(lines, m.source.lines());
        EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String("Attribute VB_Name")));
    }
    EXPECT_THROW(global->VBE()->CodePanes()->Item(int(expected.modules().size()) + 1),
                 word::AutomationError);
}

// Replacing one line and saving rewrites that line only: every other module keeps its source,
// and the rest of the file (the text, the other parts) stays byte for byte, although the text
// was never changed.
TEST_P(CodePanes, ReplaceLineAndSaveRewriteOnlyThatLine) {
    global->Documents()->Open(path);
    const vba::VbaProject before = projectOf(path);
    const QMap<QString, QByteArray> besides = partsBesideTheProject(path);
    const int last = int(before.modules().size());
    const auto code = module(last);
    const QString name = code->Name();
    const int line = code->CountOfLines() / 2 + 1;
    const QString newLine = QStringLiteral("    ' rewritten by the scan");
    code->ReplaceLine(line, newLine);
    global->Documents()->Save(true);

    const vba::VbaProject after = projectOf(path);
    QStringList expected = sourceLines(before, name);
    expected[line - 1] = newLine;
    EXPECT_EQ(sourceLines(after, name), expected);
    for (const vba::VbaModule& m : before.modules()) {
        if (m.name != name) {
            EXPECT_EQ(sourceLines(after, m.name), m.source.lines()) << m.name.toStdString();
        }
    }
    EXPECT_EQ(partsBesideTheProject(path), besides);
}

// Find returns the match's place by reference, columns 1-based, the end the column after it;
// the end column -1 searches to the end of the end line, column 1 stops before it.
TEST_P(CodePanes, FindGivesTheMatchAndTheEndColumnBoundsTheLastLine) {
    global->Documents()->Open(path);
    const auto code = module(global->VBE()->CodePanes()->Count());
    QStringList lines;
    for (int k = 1; k <= code->CountOfLines(); ++k)
        lines.append(code->Lines(k, 1));
    // A word of the module's last non-empty line, searched whole.
    int lastLine = int(lines.size());
    while (lastLine > 1 && lines[lastLine - 1].trimmed().isEmpty())
        --lastLine;
    const QString word = lines[lastLine - 1].trimmed().section(u' ', -1);
    ASSERT_FALSE(word.isEmpty());
    const Position expected = firstOccurrence(lines, word);

    int32_t startLine = 1, startColumn = 1, endLine = lastLine, endColumn = -1;
    ASSERT_TRUE(code->Find(word, startLine, startColumn, endLine, endColumn, false, false, false));
    EXPECT_EQ((Position{startLine, startColumn, endColumn}), expected);
    EXPECT_EQ(endLine, expected.line);

    // Searching only the last line: found to its end, not when the search stops at column 1.
    startLine = lastLine, startColumn = 1, endLine = lastLine, endColumn = -1;
    EXPECT_TRUE(code->Find(word, startLine, startColumn, endLine, endColumn, false, false, false));
    EXPECT_EQ(startLine, lastLine);
    startLine = lastLine, startColumn = 1, endLine = lastLine, endColumn = 1;
    EXPECT_FALSE(code->Find(word, startLine, startColumn, endLine, endColumn, false, false, false));

    // Match case: the word in other letters is not found; a pattern finds it.
    const QString swapped = word.toUpper() == word ? word.toLower() : word.toUpper();
    startLine = 1, startColumn = 1, endLine = -1, endColumn = -1;
    EXPECT_FALSE(
        code->Find(swapped, startLine, startColumn, endLine, endColumn, false, true, false));
    startLine = 1, startColumn = 1, endLine = -1, endColumn = -1;
    EXPECT_TRUE(code->Find(word.left(1) + QStringLiteral("*") + word.right(1), startLine,
                           startColumn, endLine, endColumn, false, false, true));
}

INSTANTIATE_TEST_SUITE_P(Corpus, CodePanes,
                         ::testing::Values("poi_SimpleMacro.docm", "poi_60158.docm",
                                           "poi_45690.docm", "poi_SimpleMacro.doc"),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param);
                             name.replace(u'.', u'_');
                             return name.toStdString();
                         });

class VisualBasicEditor : public ::testing::Test {
protected:
    QTemporaryDir dir;
    WordProcessor word;
    std::shared_ptr<word::WordBasic> started = word.createWordBasic(); // starts Word
    std::shared_ptr<word::Global> global = word.global();

    QStringList paneNames() {
        QStringList names;
        const auto panes = global->VBE()->CodePanes();
        for (int i = 1; i <= panes->Count(); ++i)
            names.append(panes->Item(i)->CodeModule()->Name());
        return names;
    }
};

// The panes follow the active document; the one opened last is active.
TEST_F(VisualBasicEditor, PanesNeverShowAnotherDocumentsModules) {
    const QString simple = copyFixture(dir, "poi_SimpleMacro.docm");
    const QString other = copyFixture(dir, "poi_60158.docm");
    global->Documents()->Open(simple);
    EXPECT_EQ(paneNames(), (QStringList{"ThisDocument", "Module1"}));
    global->Documents()->Open(other);
    EXPECT_EQ(paneNames(), (QStringList{"ThisDocument", "NewMacros"}));
    // A pane taken while the other document was active reports that document's module.
    const auto held = global->VBE()->CodePanes()->Item(2)->CodeModule();
    global->Documents()->Open(simple);
    EXPECT_EQ(paneNames(), (QStringList{"ThisDocument", "Module1"}));
    EXPECT_EQ(held->Name(), QStringLiteral("NewMacros"));
    // A document without a project has no panes.
    global->Documents()->Open(copyFixture(dir, "poi_delins.docx"));
    EXPECT_EQ(paneNames(), QStringList{});
}

// A save that would drop a module (here one whose stream is missing, so its source cannot be
// read or written) fails and leaves the file as it was.
TEST_F(VisualBasicEditor, ASaveThatWouldLoseAModuleFailsAndKeepsTheFile) {
    const QByteArray original = readBytes(fixture("poi_SimpleMacro.docm"));
    const ZipPackage package(original);
    CompoundFile project = CompoundFile::read(
        package.read(QString::fromLatin1(vba::packageProjectEntry), maxExpandedSize));
    project.removeStream(QStringLiteral("VBA/ThisDocument"));
    const QString path = dir.filePath(QStringLiteral("broken.docm"));
    writeBytes(path, package.withReplacedEntries(
                         {{QString::fromLatin1(vba::packageProjectEntry), project.write()}}));
    const QByteArray before = readBytes(path);

    global->Documents()->Open(path);
    ASSERT_EQ(paneNames(), (QStringList{"ThisDocument", "Module1"}));
    EXPECT_THROW(global->VBE()->CodePanes()->Item(1)->CodeModule()->CountOfLines(),
                 word::AutomationError);
    const auto module1 = global->VBE()->CodePanes()->Item(2)->CodeModule();
    module1->ReplaceLine(1, QStringLiteral("' changed"));
    EXPECT_THROW(global->Documents()->Save(true), word::AutomationError);
    EXPECT_EQ(readBytes(path), before);
}

// The text and the macros changed together: the saved package holds both changes.
TEST_F(VisualBasicEditor, TextAndMacrosChangedTogetherAreBothSaved) {
    const QString path = copyFixture(dir, "poi_60158.docm");
    global->Documents()->Open(path);
    const QString text = global->ActiveDocument()->Content()->Text();
    const QString term = text.simplified().section(u' ', 0, 0);
    ASSERT_FALSE(term.isEmpty());
    ASSERT_TRUE(
        objectModelTermSearch(*global, term, QStringLiteral("Replaced"), {.replace = true}));
    const auto code = global->VBE()->CodePanes()->Item(2)->CodeModule();
    code->ReplaceLine(1, QStringLiteral("' first line rewritten"));
    global->Documents()->Save(true);

    EXPECT_EQ(projectOf(path).modules()[1].source.line(1),
              QStringLiteral("' first line rewritten"));
    WordProcessor reader;
    reader.createWordBasic();
    reader.global()->Documents()->Open(path);
    EXPECT_TRUE(
        reader.global()->ActiveDocument()->Content()->Text().contains(QStringLiteral("Replaced")));
}

// A legacy document with macros opens with its modules in the editor and its text readable:
// a find in the document's text finds what is there and never what is only in the macros.
TEST_F(VisualBasicEditor, ALegacyDocumentOpensWithItsMacrosAndItsText) {
    const QString path = copyFixture(dir, "poi_SimpleMacro.doc");
    global->Documents()->Open(path);
    EXPECT_EQ(paneNames(), (QStringList{"ThisDocument", "Module1"}));
    // Its text (antiword reads "This is a macro word processing document") is searched as
    // any document's; the macro's name is in the code, not in the text.
    const auto text = global->ActiveDocument()->Content()->Find();
    word::ExecuteArgs args;
    args.FindText = QStringLiteral("macro word processing");
    EXPECT_TRUE(text->Execute(args));
    const auto code = global->ActiveDocument()->Content()->Find();
    args.FindText = QStringLiteral("TestMacro");
    EXPECT_FALSE(code->Execute(args));
}

// ---- WordBasic and the Normal template ------------------------------------------------

class NormalTemplateMacros : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString templatePath;
    QString document;
    std::unique_ptr<WordProcessor> word;
    std::shared_ptr<word::WordBasic> basic;

    // The template's project is poi_60158.docm's: it is the project that matters.
    void SetUp() override {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        ASSERT_FALSE(data.isEmpty());
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/verbex")));
        templatePath = data + QStringLiteral("/verbex/Normal.dotm");
        QFile::remove(templatePath);
        ASSERT_TRUE(QFile::copy(fixture("poi_60158.docm"), templatePath));
        QFile::setPermissions(templatePath, QFile::ReadOwner | QFile::WriteOwner);
        document = copyFixture(dir, "poi_delins.docx");
        word = std::make_unique<WordProcessor>();
        basic = word->createWordBasic();
        basic->FileOpen(document, 0);
    }
    void TearDown() override { QFile::remove(templatePath); }

    QStringList macroNames() {
        QStringList names;
        const int count = basic->CountMacros(0);
        for (int i = 1; i <= count; ++i)
            names.append(basic->MacroName(int16_t(i), 0));
        return names;
    }
};

TEST_F(NormalTemplateMacros, CountAndNamesAreTheTemplatesPublicParameterlessSubs) {
    QStringList expected;
    for (const vba::MacroName& macro : vba::wordBasicMacros(projectOf(templatePath)))
        expected.append(macro.name);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(macroNames(), expected);
    EXPECT_THROW(basic->MacroName(int16_t(expected.size() + 1), 0), word::AutomationError);
    EXPECT_THROW(basic->ToolsMacro(QStringLiteral("NoSuchMacro"), 0, 1), word::AutomationError);
}

// The macro-editing window holds the macro's lines; the finds and the replace work in it as
// in a document, FileSaveAll(1) writes the changed template, and only the macro changed.
TEST_F(NormalTemplateMacros, FindAndReplaceInTheMacroWindowAndSaveTheTemplate) {
    const vba::VbaProject before = projectOf(templatePath);
    // The macro that holds "fox".
    const vba::VbaModule& module = before.modules().last();
    QString macroName, macroBefore;
    for (const vba::MacroName& macro : vba::wordBasicMacros(before)) {
        const QString text = vba::macroText(module.source, macro.name).value_or(QString());
        if (text.contains(QStringLiteral("fox"))) {
            macroName = macro.name;
            macroBefore = text;
        }
    }
    ASSERT_FALSE(macroName.isEmpty());
    const QStringList moduleBefore = module.source.lines();
    const int foxes = int(macroBefore.count(QStringLiteral("fox"), Qt::CaseInsensitive));

    basic->ToolsMacro(macroName, 0, 1);
    EXPECT_EQ(word->global()->ActiveDocument()->Content()->Text(),
              QString(macroBefore).replace(QStringLiteral("\r\n"), QStringLiteral("\r")) + u'\r');
    EXPECT_EQ(basicTermSearch(*basic, "fox", "cat", {.replace = true}), foxes);
    EXPECT_EQ(basicTermSearch(*basic, "fox", {}, {}), 0);
    EXPECT_EQ(basicTermSearch(*basic, "cat", {}, {}),
              foxes + int(macroBefore.count(QStringLiteral("cat"), Qt::CaseInsensitive)));

    // Nothing is written before the save; Documents.Save keeps the template's change in memory.
    EXPECT_EQ(projectOf(templatePath).modules().last().source.lines(), moduleBefore);
    word->global()->Documents()->Save(true);
    EXPECT_EQ(projectOf(templatePath).modules().last().source.lines(), moduleBefore);
    basic->FileSaveAll(1);

    const vba::VbaProject after = projectOf(templatePath);
    QStringList expected = moduleBefore;
    for (QString& line : expected)
        if (line.contains(QStringLiteral("fox"), Qt::CaseInsensitive))
            line.replace(QStringLiteral("fox"), QStringLiteral("cat"), Qt::CaseInsensitive);
    EXPECT_EQ(sourceLines(after, module.name), expected);
    EXPECT_EQ(sourceLines(after, QStringLiteral("ThisDocument")),
              sourceLines(before, QStringLiteral("ThisDocument")));
}

// The macro-editing window's finds with each of EditFind's options on, over a macro written
// into the template for the purpose. Each match is shown as "line:column text" of the
// window; the expected matches follow the options' meanings in Word: match case finds only
// the letters as typed, whole word no part of a longer word, wildcards make "*" any run of
// characters within the line, "\(" a plain parenthesis and the search case-sensitive, and
// sounds like finds the words the document finder's own tests treat as sounding like "smith".
TEST_F(NormalTemplateMacros, EachFindOptionWorksInTheMacroWindow) {
    const QStringList macroLines{
        "Sub Macro1()",
        "    Dim Count As Integer",
        "    Set m = ThisDocument.VBProject.VBComponents(1).CodeModule",
        "    Count = m.CountOfLines",
        "    MsgBox \"Lines: \" & Count",
        "    msgbox \"done\"",
        "    If MsgBox(\"Again?\", vbYesNo) = vbYes Then Count = 0",
        "    ' Smith smyth Smite Jones",
        "End Sub",
    };
    {
        const QByteArray original = readBytes(templatePath);
        vba::VbaProject project = vba::openPackageProject(original);
        vba::VbaModule* module = project.module(QStringLiteral("NewMacros"));
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(vba::setMacroText(module->source, QStringLiteral("Macro1"),
                                      macroLines.join(QStringLiteral("\r\n"))));
        writeBytes(templatePath, vba::writePackageProject(original, project));
    }
    basic->ToolsMacro(QStringLiteral("Macro1"), 0, 1);
    ASSERT_EQ(word->global()->ActiveDocument()->Content()->Text(), macroLines.join(u'\r') + u'\r');

    // Every match of a find from the start, repeated until it finds no more.
    const auto matches = [&](QString find, int16_t matchCase, int16_t wholeWord, int16_t wildcards,
                             int16_t soundsLike) {
        QString replacement;
        int16_t findNext = 0, replaceOne = 0, replaceAll = 0, format = 0, wrap = 0;
        basic->StartOfDocument();
        basic->EditFind(find, replacement, 0, matchCase, wholeWord, wildcards, soundsLike, findNext,
                        replaceOne, replaceAll, format, wrap);
        QStringList found;
        while (basic->EditFindFound() && found.size() < 20) {
            const auto window = word->runningInstance()->active();
            EXPECT_TRUE(window->isMacroWindow());
            const QString& text = window->story().text;
            const qsizetype start = window->selectionStart;
            const qsizetype lineStart = text.lastIndexOf(u'\r', start - 1) + 1;
            found.append(QStringLiteral("%1:%2 %3")
                             .arg(text.left(start).count(u'\r') + 1)
                             .arg(start - lineStart + 1)
                             .arg(text.mid(start, window->selectionEnd - start)));
            basic->EditFind();
        }
        return found;
    };
    const struct {
        const char* find;
        int16_t matchCase, wholeWord, wildcards, soundsLike;
        QStringList expected;
    } cases[] = {
        {"MsgBox", 0, 0, 0, 0, {"5:5 MsgBox", "6:5 msgbox", "7:8 MsgBox"}},
        {"MsgBox", 1, 0, 0, 0, {"5:5 MsgBox", "7:8 MsgBox"}},
        {"msgbox", 1, 0, 0, 0, {"6:5 msgbox"}},
        {"Count", 0, 0, 0, 0, {"2:9 Count", "4:5 Count", "4:15 Count", "5:24 Count", "7:47 Count"}},
        {"Count", 0, 1, 0, 0, {"2:9 Count", "4:5 Count", "5:24 Count", "7:47 Count"}},
        {"Msg*\\(", 0, 0, 0, 0, {}},
        {"Msg*\\(", 0, 0, 1, 0, {"7:8 MsgBox("}},
        {"msg*\\(", 0, 0, 1, 0, {}},
        {"smith", 0, 0, 0, 0, {"8:7 Smith"}},
        {"smith", 0, 0, 0, 1, {"8:7 Smith", "8:13 smyth", "8:19 Smite"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.find << " case " << c.matchCase << " word " << c.wholeWord
                     << " wildcards " << c.wildcards << " sounds " << c.soundsLike);
        EXPECT_EQ(matches(QString::fromLatin1(c.find), c.matchCase, c.wholeWord, c.wildcards,
                          c.soundsLike),
                  c.expected);
    }
    // "(" opens a group in a wildcard pattern: unescaped and unclosed, Word refuses it.
    EXPECT_THROW(matches(QStringLiteral("Msg*("), 0, 0, 1, 0), word::SearchError);

    // A replace with match case on changes "MsgBox" and leaves "msgbox"; the saved template
    // holds the changed macro.
    QString find = QStringLiteral("MsgBox"), replacement = QStringLiteral("VBA.MsgBox");
    int16_t matchCase = 1, wholeWord = 0, wildcards = 0, soundsLike = 0, findNext = 0,
            replaceOne = 0, replaceAll = 1, format = 0, wrap = 0;
    basic->StartOfDocument();
    basic->EditReplace(find, replacement, 0, matchCase, wholeWord, wildcards, soundsLike, findNext,
                       replaceOne, replaceAll, format, wrap);
    EXPECT_TRUE(basic->EditFindFound());
    QStringList expected = macroLines;
    expected[4] = QStringLiteral("    VBA.MsgBox \"Lines: \" & Count");
    expected[6] = QStringLiteral("    If VBA.MsgBox(\"Again?\", vbYesNo) = vbYes Then Count = 0");
    EXPECT_EQ(word->global()->ActiveDocument()->Content()->Text(), expected.join(u'\r') + u'\r');
    basic->FileSaveAll(1);
    const vba::VbaProject saved = projectOf(templatePath);
    EXPECT_EQ(vba::macroText(saved.modules().last().source, QStringLiteral("Macro1")),
              expected.join(QStringLiteral("\r\n")));
}

// A template that another program saved meanwhile is never overwritten with this copy's
// older macros.
TEST_F(NormalTemplateMacros, ATemplateChangedOnDiskIsNotOverwritten) {
    basic->ToolsMacro(QStringLiteral("Macro1"), 0, 1);
    EXPECT_EQ(basicTermSearch(*basic, "fox", "cat", {.replace = true}), 1);
    const QByteArray newer = readBytes(fixture("poi_SimpleMacro.docm"));
    writeBytes(templatePath, newer);
    EXPECT_THROW(basic->FileSaveAll(1), word::AutomationError);
    EXPECT_EQ(readBytes(templatePath), newer);
}

// Word 97's editor lists the template's modules before the active document's.
TEST_F(NormalTemplateMacros, TheTemplatesModulesComeFirstInTheEditor) {
    const auto global = word->global();
    global->Documents()->Open(copyFixture(dir, "poi_SimpleMacro.docm"));
    const auto panes = global->VBE()->CodePanes();
    QStringList names;
    for (int i = 1; i <= panes->Count(); ++i)
        names.append(panes->Item(i)->CodeModule()->Name());
    EXPECT_EQ(names, (QStringList{"ThisDocument", "NewMacros", "ThisDocument", "Module1"}));
}

TEST(NormalTemplateMissing, NoMacrosAndNoFileMade) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString path = data + QStringLiteral("/verbex/Normal.dotm");
    QFile::remove(path);
    QTemporaryDir dir;
    WordProcessor word;
    auto basic = word.createWordBasic();
    basic->FileOpen(copyFixture(dir, "poi_delins.docx"), 0);
    EXPECT_EQ(basic->CountMacros(0), 0);
    basic->FileSaveAll(1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
