// LibreOffice, an independent reader of VBA projects, reads the rewritten macros.
#include "macro_test_files.h"
#include "wordproc/macros/macro_list.h"
#include "wordproc/macros/vba_project.h"

#include <gtest/gtest.h>

using namespace wordproc::vba;
using wordproc::vba::test_files::readTestFile;

// Takes each document through the full round trip: open the project, replace one macro, write the
// document, let LibreOffice convert it and compare its reading with the module in memory. Without
// soffice there is nothing to run, so the test is skipped and does not fail.
TEST(LibreOfficeMacrosTest, ReadsTheRewrittenMacroText) {
    if (test_files::libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    struct Case {
        const char* file;
        const char* suffix;
        const char* module;
        const char* macro;
    };
    for (const Case& c : {Case{"poi_60158.docm", "docm", "NewMacros", "Macro1"},
                          Case{"poi_SimpleMacro.doc", "doc", "Module1", "TestMacro"},
                          Case{"poi_45690.docm", "docm", "NewMacros", "Macro1"}}) {
        SCOPED_TRACE(c.file);
        const QByteArray original = readTestFile(QString::fromLatin1(c.file));
        // The suffix decides how the project is opened and written, and later names the file given
        // to LibreOffice.
        const bool package = QByteArray(c.suffix) == "docm";
        VbaProject project = package ? openPackageProject(original) : openLegacyProject(original);
        VbaModule* module = project.module(QString::fromLatin1(c.module));
        // A fatal check, because the module is dereferenced below; it also ends the loop for the
        // remaining documents.
        ASSERT_NE(module, nullptr);
        const QString newText = QStringLiteral("Sub %1()\r\n    ' Заменено: \"wolf\"\r\n"
                                               "    MsgBox \"rewritten by Verbex\"\r\nEnd Sub")
                                    .arg(QString::fromLatin1(c.macro));
        // Code page 1251 can hold the Cyrillic word. For other code pages an ASCII word takes its
        // place, as storedBytes throws on a changed line it cannot encode.
        const bool cyrillic = project.codePage() == 1251;
        ASSERT_TRUE(setMacroText(module->source, QString::fromLatin1(c.macro),
                                 cyrillic ? newText
                                          : QString(newText).replace(QStringLiteral("Заменено"),
                                                                     QStringLiteral("Replaced"))));
        const QByteArray saved = package ? writePackageProject(original, project)
                                         : writeLegacyProject(original, project);
        const auto imported = test_files::libreOfficeModules(saved, QString::fromLatin1(c.suffix),
                                                             {QString::fromLatin1(c.module)});
        ASSERT_TRUE(imported.has_value());
        // A module missing from the result gives an empty string, which fails the check that
        // follows.
        const QString text = imported->value(QString::fromLatin1(c.module));
        EXPECT_TRUE(text.contains(QLatin1String("    MsgBox \"rewritten by Verbex\"")))
            << text.toStdString();
        // Shows that the non-ASCII letters survived encoding and were read back in the right code
        // page.
        if (cyrillic) {
            EXPECT_TRUE(text.contains(QStringLiteral("' Заменено: \"wolf\"")))
                << text.toStdString();
        }
        // The rest of the module is as LibreOffice read it before.
        EXPECT_EQ(text, test_files::normalisedText(module->source.lines()));
    }
}
