// A user's whole road through the main window: terms in "search", documents gathered with
// the picker's Copy All, Scan Documents with the built-in word processor, results on screen,
// in the report log and in the saved documents, also under names not valid UTF-8.
#include "app/main_window.h"
#include "app/tests/test_folder.h"
#include "integration/docx_runs.h"
#include "platform/fakes/fake_services.h"
#include "platform/file_names.h"
#include "select/multifile/multifile_window.h"
#include "testsupport/byte_names.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/wordproc.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window with the built-in word processor, started in `docs`, whose picker has
// gathered that folder's files with Copy All (with `box` checked; none: "*.doc").
struct UsersRoad {
    UsersRoad(const QString& docs, const char* box = nullptr) {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(docs);
        window.startUp();
        selection::MultiFileWindow& picker = window.picker();
        picker.show();
        if (box)
            QTest::mouseClick(picker.findChild<QCheckBox*>(QString::fromLatin1(box)),
                              Qt::LeftButton);
        picker.findChild<QPushButton*>(QStringLiteral("CopyAll"))->click();
        QDir::setCurrent(previous);
    }
    QStringList results() {
        QStringList lines;
        for (int i = 0; i < window.results().count(); ++i)
            lines.append(window.results().entry(i));
        return lines;
    }

    platform::fakes::FakeServices fakes;
    wordproc::WordProcessor word;
    platform::Clock clock;
    app::MainWindow window{fakes.services(), word, clock};
};

TEST(ScanEndToEnd, ReplaceAndSaveThroughThePickersList) {
    app::testing::TestProgramFolder folder;
    writeFile(folder.file("search"), "apple pear\r\nplum\r\n");
    QTemporaryDir docs;
    writeFile(docs.filePath("a.txt"), "an apple a day\r\nApple pie\r\n");
    writeFile(docs.filePath("b.txt"), "no fruit here\r\n");
    writeFile(docs.filePath("c.doc.bak"), "not a text file for Copy All\r\n");
    // Gather the .txt files as a user does: check ".txt", press Copy All.
    UsersRoad road(docs.path(), "txtCheck");
    ASSERT_EQ(road.window.picker().scanList().count(), 2);
    app::MainWindow& window = road.window;
    platform::fakes::FakeServices& fakes = road.fakes;

    window.options().setChecked(session::Option::ChkReplace, true);
    window.options().setChecked(session::Option::ChkSave, true);
    window.scanDocumentsCommand();

    const QString a = QDir(docs.path()).filePath("a.txt");
    const QString b = QDir(docs.path()).filePath("b.txt");
    const QStringList lines = road.results();
    const QRegularExpression begun(
        QStringLiteral("^Verbex Processing Begun at  \\d+/\\d+/\\d{4} \\d+:\\d\\d [ap]$"));
    const QRegularExpression ended(
        QStringLiteral("^Processing Ended at  \\d+/\\d+/\\d{4} \\d+:\\d\\d [ap]$"));
    ASSERT_EQ(lines.size(), 9) << lines.join('\n').toStdString();
    EXPECT_TRUE(begun.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Document is ") + a);
    EXPECT_EQ(lines[2], QStringLiteral("Found apple in ") + a);
    EXPECT_TRUE(ended.match(lines[3]).hasMatch()) << lines[3].toStdString();
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[6], QStringLiteral("Document is ") + b);
    EXPECT_TRUE(ended.match(lines[7]).hasMatch());

    // The report log holds the same lines, each ended by CR LF.
    window.reportLog().close();
    EXPECT_EQ(QString::fromUtf8(folder.read("excprt")),
              lines.join(QStringLiteral("\r\n")) + "\r\n");

    // Both matches replaced (a capital match gets a capital replacement, as in Word), line
    // ends kept, the other file untouched.
    EXPECT_EQ(readFile(a), QByteArray("an pear a day\r\nPear pie\r\n"));
    EXPECT_EQ(readFile(b), QByteArray("no fruit here\r\n"));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

QByteArray testDocument() {
    QFile f(QStringLiteral(VERBEX_TEST_DATA_DIR "/pydocx_blk-paras-and-tables.docx"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colours of the runs holding `term` in the package `bytes`, read by an independent
// reader from a plainly named copy.
QStringList colorsOfTerm(const QByteArray& bytes, const QString& term) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.docx"));
    QFile f(copy);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    f.close();
    return scan::testing::colorsOfRunsWith(scan::testing::documentRuns(copy), term);
}

// Documents whose names are not valid UTF-8 (Latin-1 bytes an old tool left) are gathered by
// Copy All, opened, highlighted and saved under their own bytes, and named in the results; a
// valid UTF-8 name is unchanged.
TEST(ScanEndToEnd, NamesNotValidUtf8AreScannedAndSavedUnderTheirBytes) {
    const QByteArray original = testDocument();
    ASSERT_FALSE(original.isEmpty());
    app::testing::TestProgramFolder folder;
    {
        QFile terms(folder.file(QStringLiteral("search")));
        ASSERT_TRUE(terms.open(QIODevice::WriteOnly));
        terms.write("Lorem\r\n");
    }
    QTemporaryDir docs;
    const QString latin1 = testsupport::createByteNamed(docs.path(), "caf\xe9.docx", original);
    if (latin1.isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    const QString utf8 = docs.filePath(u"d\u00e9j\u00e0.docx"_qs);
    ASSERT_FALSE(
        testsupport::createByteNamed(docs.path(), "d\xc3\xa9j\xc3\xa0.docx", original).isEmpty());
    UsersRoad road(docs.path()); // "*.doc" takes .docx too
    ASSERT_EQ(road.window.picker().scanList().count(), 2);
    app::MainWindow& window = road.window;

    window.options().setChecked(session::Option::ChkMakeBold, true);
    window.options().setChecked(session::Option::ChkSave, true);
    window.scanDocumentsCommand();

    const QStringList lines = road.results();
    const QString joined = lines.join(u'\n');
    for (const QString& document : {latin1, utf8}) {
        EXPECT_TRUE(lines.contains(QStringLiteral("Document is ") + document))
            << joined.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Found Lorem in ") + document))
            << joined.toStdString();
    }
    EXPECT_TRUE(road.fakes.messageBox.shown.isEmpty());

    // Saved under the very bytes of each name, the term red; no other file appeared.
    for (const QByteArray& name :
         {QByteArray("caf\xe9.docx"), QByteArray("d\xc3\xa9j\xc3\xa0.docx")}) {
        const QByteArray saved =
            testsupport::bytesAt(platform::nameToBytes(docs.path()) + '/' + name);
        EXPECT_NE(saved, original) << name.toHex().constData();
        const QStringList colors = colorsOfTerm(saved, QStringLiteral("Lorem"));
        ASSERT_FALSE(colors.isEmpty()) << name.toHex().constData();
        EXPECT_EQ(colors, QStringList(colors.size(), QStringLiteral("FF0000")));
    }
    EXPECT_EQ(testsupport::entryCount(platform::nameToBytes(docs.path())), 2);

    // The report log names the file by its own bytes.
    window.reportLog().close();
    EXPECT_TRUE(folder.read(QStringLiteral("excprt"))
                    .contains("Found Lorem in " + platform::nameToBytes(latin1) + "\r\n"));
}

// Copy All with no box checked takes "*.doc": Word 97-2003 documents and their .docx and .docm
// successors together, never an editor's backup; Highlight and Save marks each of them.
TEST(ScanEndToEnd, CopyAllWithNoBoxScansDocDocxAndDocmTogether) {
    app::testing::TestProgramFolder folder;
    writeFile(folder.file("search"), "document\r\nLorem\r\n");
    QTemporaryDir docs;
    const QDir dir(docs.path());
    const auto copy = [&](const char* from, const char* to) {
        const QString target = dir.filePath(QString::fromLatin1(to));
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + QLatin1String(from), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    };
    // antiword reads poi_SampleDoc.doc as "I am a test document ..."; python-docx and unzip
    // read "This is a macro word processing document" and "Lorem ipsum dolor ..." from the
    // other two.
    const QString doc = copy("poi_SampleDoc.doc", "report.doc");
    const QString docm = copy("poi_SimpleMacro.docm", "macro.docm");
    const QString docx = copy("pydocx_blk-paras-and-tables.docx", "tables.docx");
    const QString backup = copy("poi_SampleDoc.doc", "report.doc~");
    writeFile(dir.filePath("notes.txt"), "a document in plain text\r\n");
    const QByteArray backupBefore = readFile(backup);

    UsersRoad road(docs.path());
    const session::EntryList& list = road.window.picker().scanList();
    QStringList picked;
    for (int i = 0; i < list.count(); ++i)
        picked.append(list.entry(i));
    EXPECT_EQ(picked, (QStringList{docm, doc, docx}));

    road.window.options().setChecked(session::Option::ChkMakeBold, true);
    road.window.options().setChecked(session::Option::ChkSave, true);
    road.window.scanDocumentsCommand();
    const QStringList lines = road.results();
    EXPECT_TRUE(lines.contains(QStringLiteral("Found document in ") + doc));
    EXPECT_TRUE(lines.contains(QStringLiteral("Found document in ") + docm));
    EXPECT_TRUE(lines.contains(QStringLiteral("Found Lorem in ") + docx));
    EXPECT_TRUE(road.fakes.messageBox.shown.isEmpty());

    // The packages, read by the independent run reader: every run with the term is red.
    for (const auto& [path, term] :
         {std::pair{docm, QStringLiteral("document")}, std::pair{docx, QStringLiteral("Lorem")}}) {
        const QStringList colors =
            scan::testing::colorsOfRunsWith(scan::testing::documentRuns(path), term);
        ASSERT_FALSE(colors.isEmpty()) << path.toStdString();
        EXPECT_EQ(colors, QStringList(colors.size(), QStringLiteral("FF0000")))
            << path.toStdString();
    }
    // The .doc: its text as antiword reads it is unchanged, and read again every
    // "document" is red.
    const wordproc::Story story = wordproc::OpenDocument::load(doc)->story();
    for (qsizetype at = story.text.indexOf(QStringLiteral("document")); at >= 0;
         at = story.text.indexOf(QStringLiteral("document"), at + 1)) {
        bool red = false;
        for (const wordproc::StoryRun& run : story.runs)
            red = red || (at >= run.start && at < run.start + run.length && run.format.color &&
                          (*run.format.color & 0xFFFFFF) == 0xFF0000);
        EXPECT_TRUE(red) << "at " << at;
    }
    QProcess antiword;
    antiword.start(QStringLiteral("antiword"), {doc});
    if (antiword.waitForStarted() && antiword.waitForFinished()) {
        QProcess original;
        original.start(QStringLiteral("antiword"), {backup});
        original.waitForFinished();
        EXPECT_EQ(antiword.readAllStandardOutput(), original.readAllStandardOutput());
    }
    // The editor's backup and the text file were not the scan's.
    EXPECT_EQ(readFile(backup), backupBefore);
    EXPECT_EQ(readFile(dir.filePath("notes.txt")), QByteArray("a document in plain text\r\n"));
}

} // namespace
