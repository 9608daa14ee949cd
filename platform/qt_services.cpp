/*
 * Carries out the desktop services with Qt widgets, so a QApplication has to exist before they are
 * used. Message boxes and dialogs without a parent of their own attach to the active window. A
 * print job spans several calls: the first line opens a painter, later lines move a shared
 * vertical position down the page, and ending the job closes the painter and clears the failure
 * mark. The print setup dialog works on the same QPrinter that the painter draws on.
 */
#include "platform/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

void QtMessageBox::show(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(parent_ ? parent_ : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon == Icon::Exclamation   ? QMessageBox::Warning
                : icon == Icon::Information ? QMessageBox::Information
                                            : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Runs a nested event loop, so the caller waits here until the box is closed.
    box.exec();
}

void QtPointer::hourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth_;
}

void QtPointer::normal() {
    // Qt stacks override cursors, so three hourglass() calls need three restores; with depth_ at 0
    // nothing is popped.
    while (depth_ > 0) {
        QApplication::restoreOverrideCursor();
        --depth_;
    }
}

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinter::~QtPrinter() {
    // A job still open is ended while printer_, which the painter draws on, still exists.
    if (painter_)
        painter_->end();
}

bool QtPrinter::printLine(const QString& text) {
    // After a failure further lines are refused until endDoc() clears the mark.
    if (failed_)
        return false;
    if (!painter_) {
        // No printer installed and no file chosen: nothing can be printed.
        if (printer_->outputFormat() == QPrinter::NativeFormat &&
            (printer_->printerName().isEmpty() || QPrinterInfo::availablePrinters().isEmpty())) {
            failed_ = true;
            return false;
        }
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            // A non-null painter_ stands for an open job, so one that did not begin must not stay.
            painter_.reset();
            failed_ = true;
            return false;
        }
        y_ = 0;
    }
    const QFontMetrics metrics(painter_->font());
    const int pageHeight = painter_->viewport().height();
    // With a line height of 20 and a page of 100, a line at 80 still fits and one at 81 starts a
    // new page. The y_ > 0 test spares a line taller than the page a blank page before it.
    if (y_ + metrics.height() > pageHeight && y_ > 0) {
        printer_->newPage();
        y_ = 0;
    }
    // drawText() takes the baseline, while y_ is the line's top.
    painter_->drawText(0, y_ + metrics.ascent(), text);
    y_ += metrics.lineSpacing();
    return true;
}

bool QtPrinter::endDoc() {
    // Read before the reset below; a job without lines or failures counts as a success.
    const bool ok = !failed_;
    failed_ = false;
    if (painter_) {
        const bool ended = painter_->end();
        painter_.reset();
        return ok && ended;
    }
    return ok;
}

QString QtFileDialogs::qtFilter(const QString& filter) {
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts pair up as description and pattern, and a last description without a pattern is
    // dropped. "Text (*.txt;*.log)|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // "*.*" means every file, also those without a dot.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString description = parts[i];
        const int paren = description.lastIndexOf(u'(');
        // A description that begins with its only parenthesis stays whole, as cutting there would
        // empty it.
        if (paren > 0)
            description = description.left(paren).trimmed();
        entries.append(QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtFileDialogs::openFile(const QString& filter, const QString& title) {
    return QFileDialog::getOpenFileName(parent_ ? parent_ : QApplication::activeWindow(), title,
                                        QString(), qtFilter(filter));
}

void QtFileDialogs::printerSetup() {
    QPrintDialog dialog(&printer_.printer(), parent_ ? parent_ : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.exec();
}

QString QtClipboard::text() const {
    return QApplication::clipboard()->text();
}

void QtClipboard::setText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

QtHelpViewer::~QtHelpViewer() {
    // The QPointer is null once a closed window has deleted itself, so nothing is deleted twice.
    delete window_;
}

void QtHelpViewer::showTopics(const QString& helpFile) {
    if (!QFileInfo::exists(helpFile)) {
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Verbex"),
                             QStringLiteral("Cannot find the help file %1.").arg(helpFile));
        return;
    }
    if (!window_) {
        window_ = new QTextBrowser;
        // Closing deletes the window and nulls window_, so the next call builds a new one.
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setObjectName(QStringLiteral("helpViewer"));
        window_->setOpenExternalLinks(false);
        window_->resize(640, 560);
    }
    window_->setWindowTitle(QStringLiteral("Help Topics: %1").arg(QFileInfo(helpFile).fileName()));
    // The help file is HTML whatever its extension; load it as such, at its contents.
    QFile file(helpFile);
    if (file.open(QIODevice::ReadOnly))
        window_->setHtml(QString::fromUtf8(file.readAll()));
    // setHtml() gives the text no location, so relative links and images are looked up beside the
    // help file.
    window_->setSearchPaths({QFileInfo(helpFile).absolutePath()});
    window_->show();
    window_->raise();
    window_->activateWindow();
    // An unshown browser does not scroll; open at the topics once it is on screen.
    window_->scrollToAnchor(QStringLiteral("topics"));
}

} // namespace platform
