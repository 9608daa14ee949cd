/*
 * Tests saving a match list to the scan file and printing from it, with a temporary program folder
 * and fakes for the message box, pointer and printer. The functions get the path and the services
 * as arguments, so the tests compare the bytes on disk and the events the fakes recorded. Where a
 * print test saves first, it clears the save's messages before printing, so that what is left
 * comes from the print alone.
 */
#include "select/finder/scan_file.h"

#include "platform/fakes/fake_services.h"
#include "platform/file_names.h"
#include "platform/paths.h"
#include "select/finder/tests/temp_tree.h"

#include <QFile>
#include <gtest/gtest.h>

namespace selection {
namespace {

using platform::Icon;
using platform::fakes::FakeServices;
using platform::fakes::ShownMessage;

// An unreadable or absent file gives "<missing>", so that a comparison can tell it from an empty
// file, which gives an empty array.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ScanFileTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setProgramFolderForTesting(tree.root()); }
    void TearDown() override { platform::setProgramFolderForTesting(QString()); }

    testing::TempTree tree;
    FakeServices fakes;
    // Built from `fakes`, so it must stay declared after it: members are initialised in
    // declaration order.
    platform::Services services = fakes.services();
};

TEST_F(ScanFileTest, LivesInTheProgramFolder) {
    EXPECT_EQ(scanFilePath(), tree.path("scan.txt"));
}

TEST_F(ScanFileTest, SaveWritesEachEntryAsOneCrLfLineAndRewritesTheFileWhole) {
    tree.file("scan.txt", 500); // an earlier, longer save
    saveMatches({"/d/a.doc", "/d/old/b.doc", "/d/a.doc"}, scanFilePath(), services);
    // The new content is 34 bytes, so any rest of the 500 old ones would show here. The entry
    // listed twice is written twice.
    EXPECT_EQ(contentOf(scanFilePath()), QByteArray("/d/a.doc\r\n/d/old/b.doc\r\n/d/a.doc\r\n"));
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"File saved to scan.txt", "Trovex", Icon::Information}}));
    EXPECT_EQ(fakes.pointer.events, (QStringList{"hourglass", "normal"}));
}

// An entry naming a file by bytes not valid UTF-8 is saved with those bytes, so that the line
// names that file; the other lines are as the locale writes them.
TEST_F(ScanFileTest, SaveKeepsTheBytesOfNamesNotValidUtf8) {
    saveMatches({platform::nameFromBytes("/d/caf\xe9.doc"), u"/d/d\u00e9j\u00e0.doc"_qs},
                scanFilePath(), services);
    // The lone byte e9 comes back unchanged, while the proper characters in the second name become
    // two-byte UTF-8: c3 a9 and c3 a0.
    EXPECT_EQ(contentOf(scanFilePath()),
              QByteArray("/d/caf\xe9.doc\r\n/d/d\xc3\xa9j\xc3\xa0.doc\r\n"));
}

TEST_F(ScanFileTest, SaveOfAnEmptyListLeavesAnEmptyFile) {
    tree.file("scan.txt", 10);
    saveMatches({}, scanFilePath(), services);
    // The file must exist and have lost its 10 old bytes, although the message says there was
    // nothing to save.
    EXPECT_EQ(contentOf(scanFilePath()), QByteArray());
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"Nothing to save", "Trovex", Icon::Information}}));
}

TEST_F(ScanFileTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    // Nothing creates the folder "gone", so the file cannot be opened for writing.
    const QString intoMissingFolder = tree.path("gone/scan.txt");
    saveMatches({"/d/a.doc"}, intoMissingFolder, services);
    EXPECT_FALSE(QFile::exists(intoMissingFolder));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "Trovex");
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(ScanFileTest, PrintSendsTheSavedLinesNotTheList) {
    saveMatches({"/d/a.doc", "", "/d/b.doc"}, scanFilePath(), services);
    fakes.messageBox.shown.clear();
    printMatches(false, scanFilePath(), services);
    ASSERT_EQ(fakes.printer.jobs.size(), 1);
    // The empty entry stays as an empty line in the middle, and the line end after the last entry
    // adds no fourth line.
    EXPECT_EQ(fakes.printer.jobs[0], (QStringList{"/d/a.doc", "", "/d/b.doc"}));
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"File sent to printer", "Trovex", Icon::Information}}));
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(ScanFileTest, PrintOfAnEmptyListRefusesWithoutPrinting) {
    saveMatches({"/d/a.doc"}, scanFilePath(), services);
    fakes.messageBox.shown.clear();
    fakes.pointer.events.clear();
    // The flag alone brings the refusal: the file still holds a saved line.
    printMatches(true, scanFilePath(), services);
    EXPECT_TRUE(fakes.printer.events.isEmpty());
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"File is empty", "Trovex", Icon::Information}}));
    EXPECT_EQ(fakes.pointer.events, (QStringList{"hourglass", "normal"}));
}

TEST_F(ScanFileTest, PrintWithoutSavedFilePrintsNothingAndEnds) {
    printMatches(false, scanFilePath(), services);
    // The document is ended although no line was sent, and the fake records no job for it.
    EXPECT_EQ(fakes.printer.events, (QStringList{"endDoc"}));
    EXPECT_TRUE(fakes.printer.jobs.isEmpty());
    EXPECT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_FALSE(fakes.pointer.busy);
}

TEST_F(ScanFileTest, PrintWithoutPrinterStillEnds) {
    saveMatches({"/d/a.doc"}, scanFilePath(), services);
    fakes.messageBox.shown.clear();
    fakes.printer.available = false;
    printMatches(false, scanFilePath(), services);
    EXPECT_EQ(fakes.printer.events, (QStringList{"line:/d/a.doc", "endDoc"}));
    EXPECT_EQ(fakes.messageBox.shown,
              (QList<ShownMessage>{{"File sent to printer", "Trovex", Icon::Information}}));
}

} // namespace
} // namespace selection
