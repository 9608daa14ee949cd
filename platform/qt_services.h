// Qt implementations of the platform services.
#pragma once

#include "platform/services.h"

#include <QPointer>
#include <memory>

class QPrinter;
class QPainter;
class QWidget;
class QTextBrowser;

namespace platform {

class QtMessageBox : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const QString& text, const QString& title, Icon icon) override;

private:
    QWidget* parent_;
};

class QtPointer : public Pointer {
public:
    void hourglass() override;
    void normal() override;

private:
    int depth_ = 0;
};

// The system printer through QPrinter: one QPainter per job, lines in the printer's
// default font, a new page when the current one is full.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    bool printLine(const QString& text) override;
    bool endDoc() override;
    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int y_ = 0;
    bool failed_ = false;
};

class QtFileDialogs : public FileDialogs {
public:
    QtFileDialogs(QtPrinter& printer, QWidget* parent = nullptr)
        : printer_(printer), parent_(parent) {}
    QString openFile(const QString& filter, const QString& title) override;
    void printerSetup() override;

    // "All Files (*.*)|*.*" in Qt's "All Files (*)" form.
    static QString qtFilter(const QString& filter);

private:
    QtPrinter& printer_;
    QWidget* parent_;
};

class QtClipboard : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

// Shows the HTML help file in a browser window that opens at its table of contents.
class QtHelpViewer : public HelpViewer {
public:
    ~QtHelpViewer() override;
    void showTopics(const QString& helpFile) override;

private:
    QPointer<QTextBrowser> window_;
};

// One instance of each Qt service, owned together for the program's run.
struct QtServices {
    QtMessageBox messageBox;
    QtPointer pointer;
    QtPrinter printer;
    QtFileDialogs dialogs{printer};
    QtClipboard clipboard;
    QtHelpViewer help;

    Services services() { return {messageBox, pointer, dialogs, printer, clipboard, help}; }
};

} // namespace platform
