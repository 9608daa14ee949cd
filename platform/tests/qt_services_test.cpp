/*
 * Runs the Qt-backed services against real Qt objects: filter text is converted, the override
 * cursor is set and restored, a message box is read and closed by a timer, and a report is printed
 * to a PDF file. The cursor and the modal box belong to the whole application, so those tests need
 * a running QApplication and must leave neither behind.
 */
#include "platform/qt_services.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The input alternates name and patterns, separated by "|". A pattern in the name's own brackets
// is not repeated, ";" becomes a space, ";;" joins the entries, and "*.*" becomes "*" so that
// names without a dot match too.
TEST(QtFileDialogs, FilterInQtsForm) {
    EXPECT_EQ(platform::QtFileDialogs::qtFilter("All Files (*.*)|*.*"),
              QStringLiteral("All Files (*)"));
    EXPECT_EQ(platform::QtFileDialogs::qtFilter("Documents|*.doc;*.rtf|Text (*.txt)|*.txt"),
              QStringLiteral("Documents (*.doc *.rtf);;Text (*.txt)"));
    EXPECT_TRUE(platform::QtFileDialogs::qtFilter(QString()).isEmpty());
}

// Qt keeps override cursors on a stack, so three pushes would need three restores; one normal()
// must undo them together, and another one must do no harm.
TEST(QtPointer, NormalRestoresHoweverOftenTheHourglassWasSet) {
    platform::QtPointer pointer;
    pointer.hourglass();
    pointer.hourglass();
    pointer.hourglass();
    EXPECT_TRUE(QApplication::overrideCursor());
    pointer.normal();
    EXPECT_FALSE(QApplication::overrideCursor());
    pointer.normal();
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST(QtHelpViewer, AMissingHelpFileIsToldInABoxTitledVerbex) {
    QString title;
    QString text;
    // The box is modal: read it and close it once it shows.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle();
            if (auto* message = qobject_cast<QMessageBox*>(box))
                text = message->text();
            box->close();
        }
    });
    // showTopics blocks in the box's event loop, so the timer has to be set beforehand; it fires
    // inside that loop, and closing the box lets the call return.
    platform::QtHelpViewer help;
    help.showTopics(QStringLiteral("/nonexistent/VERBEX.hlp"));
    EXPECT_EQ(title, QStringLiteral("Verbex"));
    EXPECT_TRUE(text.contains(QStringLiteral("VERBEX.hlp")));
}

TEST(QtPrinter, PrintsToPdfAcrossPages) {
    QTemporaryDir dir;
    platform::QtPrinter printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(dir.filePath("report.pdf"));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(printer.printLine(QStringLiteral("line %1").arg(i)));
    EXPECT_TRUE(printer.endDoc());
    QFile pdf(dir.filePath("report.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" also matches the start of "/Type /Pages", the page tree's entry, so those are
    // subtracted: 5 matches with 1 of them a tree make 4 pages.
    const qsizetype pages = bytes.count("/Type /Page") - bytes.count("/Type /Pages");
    EXPECT_GE(pages, 2) << "200 lines fill more than one page";
}

TEST(QtPrinter, WithoutAPrinterNothingIsPrintedAndNothingCrashes) {
    platform::QtPrinter printer;
    printer.printer().setPrinterName(QString());
    EXPECT_FALSE(printer.printLine(QStringLiteral("x")));
    // A job that could not start must report failure at its end too, and the attempt after it must
    // fail in the same way, not crash on what the first one left.
    EXPECT_FALSE(printer.endDoc());
    // The next job starts afresh.
    EXPECT_FALSE(printer.printLine(QStringLiteral("y")));
    printer.endDoc();
}

} // namespace
