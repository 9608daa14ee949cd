// A user's whole road through the main window: terms in "search", documents gathered with
// the picker's Copy All, Scan Documents with the built-in word processor, results on screen,
// in the report log and in the saved documents.
#include "app/main_window.h"
#include "app/tests/test_folder.h"
#include "platform/fakes/fake_services.h"
#include "select/multifile/multifile_window.h"
#include "wordproc/wordproc.h"

#include <QCheckBox>
#include <QDir>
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

TEST(ScanEndToEnd, ReplaceAndSaveThroughThePickersList) {
    app::testing::TestProgramFolder folder;
    writeFile(folder.file("search"), "apple pear\r\nplum\r\n");
    QTemporaryDir docs;
    writeFile(docs.filePath("a.txt"), "an apple a day\r\nApple pie\r\n");
    writeFile(docs.filePath("b.txt"), "no fruit here\r\n");
    writeFile(docs.filePath("c.doc.bak"), "not a text file for Copy All\r\n");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(docs.path());

    platform::fakes::FakeServices fakes;
    wordproc::WordProcessor word;
    platform::Clock clock;
    app::MainWindow window(fakes.services(), word, clock);
    window.startUp();

    // Gather the .txt files as a user does: check ".txt", press Copy All.
    selection::MultiFileWindow& picker = window.picker();
    picker.show();
    QTest::mouseClick(picker.findChild<QCheckBox*>(QStringLiteral("txtCheck")), Qt::LeftButton);
    picker.findChild<QPushButton*>(QStringLiteral("CopyAll"))->click();
    ASSERT_EQ(picker.scanList().count(), 2);

    window.options().setChecked(session::Option::ChkReplace, true);
    window.options().setChecked(session::Option::ChkSave, true);
    window.scanDocumentsCommand();
    QDir::setCurrent(previous);

    const QString a = QDir(docs.path()).filePath("a.txt");
    const QString b = QDir(docs.path()).filePath("b.txt");
    QStringList lines;
    for (int i = 0; i < window.results().count(); ++i)
        lines.append(window.results().entry(i));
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

} // namespace
