/*
 * Checks which procedures of a project count as macros, and how a macro's text is read and
 * replaced by name. The tests build modules in memory from byte strings through
 * ModuleSource::fromStored, so no document is needed. One shared module supplies the procedures,
 * and the tests compare names, visible text and stored bytes.
 */
#include "wordproc/macros/macro_list.h"

#include <gtest/gtest.h>

using namespace wordproc::vba;

namespace {

ModuleSource sourceOf(const QByteArray& text) {
    return ModuleSource::fromStored(text, 1252);
}

// The procedures differ in one respect at a time: scope, parameters, kind, a blank before the
// parentheses, no parentheses, Static, and a parameter list continued on the next line. First also
// carries a hidden attribute line, which the text tests depend on.
const QByteArray tools = "Attribute VB_Name = \"Tools\"\r\n"
                         "Sub First()\r\n"
                         "Attribute First.VB_Description = \"The first\"\r\n"
                         "    MsgBox 1\r\n"
                         "End Sub\r\n"
                         "Private Sub Hidden()\r\nEnd Sub\r\n"
                         "Sub WithArgument(x As Long)\r\nEnd Sub\r\n"
                         "Function Value()\r\nEnd Function\r\n"
                         "Public Sub Second ()\r\nEnd Sub\r\n"
                         "Sub Third\r\nEnd Sub\r\n"
                         "Friend Sub NotAMacro()\r\nEnd Sub\r\n"
                         "Static Sub Fourth()\r\nEnd Sub\r\n"
                         "Sub Continued( _\r\n    a)\r\nEnd Sub\r\n";

VbaModule moduleOf(const QString& name, ModuleType type, const QByteArray& text) {
    VbaModule module;
    module.name = name;
    module.type = type;
    module.source = sourceOf(text);
    return module;
}

} // namespace

TEST(MacroListTest, PublicParameterlessSubsOfStandardModules) {
    VbaProject project;
    project.modules() = {
        moduleOf("Tools", ModuleType::Standard, tools),
        moduleOf("ThisDocument", ModuleType::Document, "Sub Document_Open()\r\nEnd Sub\r\n"),
        moduleOf("Hidden", ModuleType::Standard,
                 "Option Private Module\r\nSub Private1()\r\nEnd Sub\r\n"),
        moduleOf("Klass", ModuleType::Class, "Sub Method()\r\nEnd Sub\r\n"),
        moduleOf("More", ModuleType::Standard, "' comment\r\nSub Last()\r\nEnd Sub\r\n"),
    };
    QStringList names;
    for (const MacroName& macro : wordBasicMacros(project))
        names.append(macro.module + u'.' + macro.name);
    // The names follow module order and then line order. Document and class modules contribute
    // nothing, nor does the module with Option Private Module, while the comment ahead of Last
    // does not keep it out.
    EXPECT_EQ(names, (QStringList{"Tools.First", "Tools.Second", "Tools.Third", "Tools.Fourth",
                                  "More.Last"}));
}

TEST(MacroListTest, MacroTextIsItsVisibleLines) {
    const ModuleSource source = sourceOf(tools);
    // The lookup ignores letter case. The attribute line is left out of the text, and no break
    // follows End Sub.
    EXPECT_EQ(macroText(source, QStringLiteral("first")),
              QStringLiteral("Sub First()\r\n    MsgBox 1\r\nEnd Sub"));
    EXPECT_EQ(macroText(source, QStringLiteral("Third")), QStringLiteral("Sub Third\r\nEnd Sub"));
    EXPECT_FALSE(macroText(source, QStringLiteral("Value")).has_value()); // a Function
    EXPECT_FALSE(macroText(source, QStringLiteral("Missing")).has_value());
}

TEST(MacroListTest, WritingAMacroTextReplacesOnlyItsLines) {
    ModuleSource source = sourceOf(tools);
    // Four lines replace three visible ones, so the lines after the macro shift.
    ASSERT_TRUE(setMacroText(source, QStringLiteral("First"),
                             QStringLiteral("Sub First()\r\n    MsgBox 2\r\n    Beep\r\nEnd Sub")));
    QByteArray expected = tools;
    expected.replace("    MsgBox 1\r\n", "    MsgBox 2\r\n    Beep\r\n");
    // Comparing the whole module's bytes also proves that the attribute line is still under the
    // declaration and that the neighbouring procedures are unchanged.
    EXPECT_EQ(source.storedBytes(), expected);
    // A renamed macro takes its attributes along.
    ASSERT_TRUE(
        setMacroText(source, QStringLiteral("First"), QStringLiteral("Sub Renamed()\nEnd Sub")));
    // The new text came with a lone LF, yet its lines are stored with CR LF.
    EXPECT_TRUE(source.storedText().contains(QLatin1String(
        "Sub Renamed()\r\nAttribute Renamed.VB_Description = \"The first\"\r\nEnd Sub\r\n"
        "Private Sub Hidden()")));
    // After the renaming no procedure is called First, so the call reports failure.
    EXPECT_FALSE(setMacroText(source, QStringLiteral("First"), QStringLiteral("x")));
}
