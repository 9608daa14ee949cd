// Recording fakes of the platform services for tests: each keeps what was asked of it,
// and the dialogs answer from a queue the test fills.
#pragma once

#include "platform/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace platform::fakes {

struct ShownMessage {
    QString text;
    QString title;
    Icon icon;
    bool operator==(const ShownMessage&) const = default;
};

class FakeMessageBox : public MessageBox {
public:
    void show(const QString& text, const QString& title, Icon icon) override {
        shown.append({text, title, icon});
    }
    QList<ShownMessage> shown;
};

class FakePointer : public Pointer {
public:
    void hourglass() override {
        busy = true;
        events.append(QStringLiteral("hourglass"));
    }
    void normal() override {
        busy = false;
        events.append(QStringLiteral("normal"));
    }
    bool busy = false;
    QStringList events;
};

class FakeFileDialogs : public FileDialogs {
public:
    QString openFile(const QString& filter, const QString& title) override {
        openRequests.append({filter, title});
        if (answers.empty())
            return QString();
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void printerSetup() override { ++printerSetups; }

    struct OpenRequest {
        QString filter;
        QString title;
    };
    std::deque<QString> answers; // empty text means "cancelled"
    QList<OpenRequest> openRequests;
    int printerSetups = 0;
};

// Records printed lines per job; `available` false behaves as a machine with no printer.
class FakePrinter : public Printer {
public:
    bool printLine(const QString& text) override {
        events.append(QStringLiteral("line:") + text);
        if (!available)
            return false;
        current.append(text);
        return true;
    }
    bool endDoc() override {
        events.append(QStringLiteral("endDoc"));
        if (onEndDoc)
            onEndDoc();
        if (available && !current.isEmpty())
            jobs.append(current);
        current.clear();
        return available;
    }
    bool available = true;
    std::function<void()> onEndDoc; // lets a test look at the world when a job ends
    QList<QStringList> jobs;        // finished jobs, each its printed lines
    QStringList current;            // lines of the job under way
    QStringList events;             // every call in order
};

class FakeClipboard : public Clipboard {
public:
    QString text() const override { return content; }
    void setText(const QString& text) override { content = text; }
    QString content;
};

class FakeHelpViewer : public HelpViewer {
public:
    void showTopics(const QString& helpFile) override { opened.append(helpFile); }
    QStringList opened;
};

// One of each fake, handed to code under test as a Services bundle.
struct FakeServices {
    FakeMessageBox messageBox;
    FakePointer pointer;
    FakeFileDialogs dialogs;
    FakePrinter printer;
    FakeClipboard clipboard;
    FakeHelpViewer help;

    Services services() { return {messageBox, pointer, dialogs, printer, clipboard, help}; }
};

} // namespace platform::fakes
