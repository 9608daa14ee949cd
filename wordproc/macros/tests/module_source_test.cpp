/*
 * Checks that ModuleSource shows a module without its attribute lines, yet writes it back byte for
 * byte where nothing was edited. The tests parse a byte string, edit by visible line number and
 * compare storedBytes with the expected module, so a lost hidden line, a changed break or a wrong
 * encoding shows up. Further cases cover renaming, ranges outside the module, mixed line breaks
 * and characters the code page cannot hold.
 */
#include "wordproc/macros/module_source.h"

#include "wordproc/formats/format_backend.h"

#include <gtest/gtest.h>

using namespace wordproc::vba;

namespace {

// A module as the editor stores it: the module's attributes first, a procedure's own
// attributes right after its declaring line.
const QByteArray storedModule =
    "Attribute VB_Name = \"Tools\"\r\n"
    "Option Explicit\r\n"
    "Sub Greet()\r\n"
    "Attribute Greet.VB_Description = \"Says hello\"\r\n"
    "Attribute Greet.VB_ProcData.VB_Invoke_Func = \"Normal.Tools.Greet\"\r\n"
    "    MsgBox \"Hello\"\r\n"
    "End Sub\r\n"
    "Function Twice(x)\r\n"
    "    Twice = 2 * x\r\n"
    "End Function\r\n";

} // namespace

TEST(ModuleSourceTest, AttributeLinesAreHiddenFromTheVisibleLines) {
    const ModuleSource source = ModuleSource::fromStored(storedModule, 1252);
    // Ten stored lines less three attribute lines.
    EXPECT_EQ(source.countOfLines(), 7);
    EXPECT_EQ(source.lines(),
              (QStringList{"Option Explicit", "Sub Greet()", "    MsgBox \"Hello\"", "End Sub",
                           "Function Twice(x)", "    Twice = 2 * x", "End Function"}));
    EXPECT_EQ(source.line(3), QStringLiteral("    MsgBox \"Hello\""));
    EXPECT_EQ(source.lines(2, 3), QStringLiteral("Sub Greet()\r\n    MsgBox \"Hello\"\r\nEnd Sub"));
    // Reading past the end gives an empty string, whereas replacing there throws.
    EXPECT_EQ(source.line(8), QString());
    EXPECT_FALSE(source.isModified());
    EXPECT_EQ(source.storedBytes(), storedModule);
}

TEST(ModuleSourceTest, ReplacingALineKeepsTheHiddenOnes) {
    ModuleSource source = ModuleSource::fromStored(storedModule, 1252);
    source.replaceLine(3, QStringLiteral("    MsgBox \"Goodbye\""));
    EXPECT_TRUE(source.isModified());
    QByteArray expected = storedModule;
    expected.replace("MsgBox \"Hello\"", "MsgBox \"Goodbye\"");
    EXPECT_EQ(source.storedBytes(), expected);
}

// Renaming a procedure on its declaring line renames its attributes, which would otherwise
// name a procedure that no longer exists; other procedures' attributes stay.
TEST(ModuleSourceTest, RenamingADeclarationRenamesItsAttributes) {
    ModuleSource source = ModuleSource::fromStored(storedModule, 1252);
    source.replaceLine(2, QStringLiteral("Sub Welcome()"));
    QByteArray expected = storedModule;
    expected.replace("Sub Greet()", "Sub Welcome()");
    // QByteArray::replace changes each occurrence, so both attribute lines are expected under the
    // new name.
    expected.replace("Attribute Greet.VB_", "Attribute Welcome.VB_");
    EXPECT_EQ(source.storedBytes(), expected);
    EXPECT_TRUE(expected.contains("\"Normal.Tools.Greet\"")); // values are the user's text
}

TEST(ModuleSourceTest, ATextWithLineBreaksBecomesSeveralLines) {
    ModuleSource source = ModuleSource::fromStored(storedModule, 1252);
    source.replaceLine(6, QStringLiteral("    Dim y\r\n    Twice = x + x"));
    EXPECT_EQ(source.countOfLines(), 8);
    EXPECT_EQ(source.line(6), QStringLiteral("    Dim y"));
    EXPECT_EQ(source.line(7), QStringLiteral("    Twice = x + x"));
    EXPECT_EQ(source.line(8), QStringLiteral("End Function"));
    EXPECT_THROW(source.replaceLine(9, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(source.replaceLine(0, QStringLiteral("x")), std::out_of_range);
}

// Bytes the code page does not define, and a last line without a break, come back as they
// were read when their lines are untouched.
TEST(ModuleSourceTest, UntouchedLinesKeepTheirBytes) {
    // The four lines end in CR LF, LF, CR and nothing, so the terminator of each has to be
    // remembered separately.
    const QByteArray stored = "Attribute VB_Name = \"M\"\r\n' \x81\x8d\x90 odd\n"
                              "Sub A()\rEnd Sub";
    ModuleSource source = ModuleSource::fromStored(stored, 1252);
    EXPECT_EQ(source.countOfLines(), 3);
    // The new line keeps the lone CR of the line it replaces.
    source.replaceLine(2, QStringLiteral("Sub B()"));
    EXPECT_EQ(source.storedBytes(), QByteArray("Attribute VB_Name = \"M\"\r\n' \x81\x8d\x90 odd\n"
                                               "Sub B()\rEnd Sub"));
    // Three visible lines make 4 the append position. End Sub first gains a CR LF, as the two
    // lines would otherwise run together, and the appended line gets one too.
    source.replaceLines(4, 0, {QStringLiteral("' appended")});
    EXPECT_EQ(source.storedBytes(), QByteArray("Attribute VB_Name = \"M\"\r\n' \x81\x8d\x90 odd\n"
                                               "Sub B()\rEnd Sub\r\n' appended\r\n"));
}

TEST(ModuleSourceTest, TextIsEncodedInTheProjectsCodePage) {
    ModuleSource source = ModuleSource::fromStored("' x\r\n", 1251);
    source.replaceLine(1, QStringLiteral("' Привет"));
    // Code page 1251 stores each of the six Cyrillic letters in one byte.
    EXPECT_EQ(source.storedBytes(), QByteArray("' \xcf\xf0\xe8\xe2\xe5\xf2\r\n"));
    EXPECT_EQ(ModuleSource::fromStored(source.storedBytes(), 1251).line(1),
              QStringLiteral("' Привет"));
    // The replacement itself is accepted whatever its characters; the error appears when the bytes
    // are requested.
    source.replaceLine(1, QStringLiteral("' 日本"));
    EXPECT_THROW(source.storedBytes(), wordproc::FormatError);
}
