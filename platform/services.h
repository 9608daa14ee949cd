// The services through which Verbex's logic reaches the desktop: message boxes, the mouse
// pointer, the common dialogs, the printer, the clipboard and the help viewer.
// Each has a Qt implementation (qt_services.h) and a recording fake (fakes/fake_services.h).
#pragma once

#include <QString>

namespace platform {

enum class Icon { None, Exclamation, Information };

// Modal message box with an OK button only.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString& text, const QString& title, Icon icon) = 0;
};

// The mouse pointer: hourglass while a command works, normal afterwards.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void hourglass() = 0;
    // Back to the normal pointer, however many times the hourglass was set.
    virtual void normal() = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Shows the open-file dialog; the filter uses the "Description|pattern" form, e.g.
    // "All Files (*.*)|*.*", and may be empty (all files). Returns the chosen full path,
    // or an empty text when the user cancels.
    virtual QString openFile(const QString& filter, const QString& title) = 0;
    // Shows the printer-setup dialog; its choices apply to the Printer service.
    virtual void printerSetup() = 0;
};

// The system printer. A job starts with the first printed line and ends with endDoc().
class Printer {
public:
    virtual ~Printer() = default;
    // Prints one line of text; a full page makes the next line start a new one.
    // Returns false when the line could not be printed (no printer, printer error).
    virtual bool printLine(const QString& text) = 0;
    // Ends the job and hands it to the printer. Returns false on failure.
    virtual bool endDoc() = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens the help file at its topics window; a missing file is reported by the viewer.
    virtual void showTopics(const QString& helpFile) = 0;
};

// Everything a window's commands need from the platform, handed around as one bundle.
struct Services {
    MessageBox& messageBox;
    Pointer& pointer;
    FileDialogs& dialogs;
    Printer& printer;
    Clipboard& clipboard;
    HelpViewer& help;
};

} // namespace platform
