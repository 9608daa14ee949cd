// Documents whose names are not valid UTF-8 (Latin-1 bytes an old tool left) on a user's
// whole road: gathered by the picker's Copy All, opened by Scan Documents, highlighted and
// saved under their own bytes, and named in the results; a valid UTF-8 name is unchanged.
#include "app/main_window.h"
#include "app/tests/test_folder.h"
#include "integration/docx_runs.h"
#include "platform/fakes/fake_services.h"
#include "platform/file_names.h"
#include "select/multifile/multifile_window.h"
#include "testsupport/byte_names.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

TEST(ByteNamesEndToEnd, CopyAllScanHighlightAndSaveKeepTheNamesBytes) {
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
    const QString previous = QDir::currentPath();
    QDir::setCurrent(docs.path());

    platform::fakes::FakeServices fakes;
    wordproc::WordProcessor word;
    platform::Clock clock;
    app::MainWindow window(fakes.services(), word, clock);
    window.startUp();
    selection::MultiFileWindow& picker = window.picker();
    picker.show();
    picker.findChild<QPushButton*>(QStringLiteral("CopyAll"))->click(); // "*.doc": .docx too
    QDir::setCurrent(previous);
    ASSERT_EQ(picker.scanList().count(), 2);

    window.options().setChecked(session::Option::ChkMakeBold, true);
    window.options().setChecked(session::Option::ChkSave, true);
    window.scanDocumentsCommand();

    QStringList lines;
    for (int i = 0; i < window.results().count(); ++i)
        lines.append(window.results().entry(i));
    const QString joined = lines.join(u'\n');
    for (const QString& document : {latin1, utf8}) {
        EXPECT_TRUE(lines.contains(QStringLiteral("Document is ") + document))
            << joined.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Found Lorem in ") + document))
            << joined.toStdString();
    }
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());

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

} // namespace
