// The desktop services a scan reaches, without a desktop: message boxes are kept for the
// caller to report, the pointer does nothing, and dialogs, printer, clipboard and help are
// absent (a scan never uses them).
#pragma once

#include "platform/services.h"

#include <QList>
#include <QString>

namespace batch {

struct Notice {
    QString text;
    platform::Icon icon;
    bool isFailure() const { return icon == platform::Icon::Exclamation; }
};

class HeadlessServices : private platform::MessageBox,
                         private platform::Pointer,
                         private platform::FileDialogs,
                         private platform::Printer,
                         private platform::Clipboard,
                         private platform::HelpViewer {
public:
    platform::Services services() { return {*this, *this, *this, *this, *this, *this}; }
    // The message boxes shown since the last call, oldest first.
    QList<Notice> takeNotices();

private:
    void show(const QString& text, const QString& title, platform::Icon icon) override;
    void hourglass() override {}
    void normal() override {}
    QString openFile(const QString&, const QString&) override { return {}; }
    void printerSetup() override {}
    bool printLine(const QString&) override { return false; }
    bool endDoc() override { return false; }
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    void showTopics(const QString&) override {}

    QList<Notice> notices_;
};

} // namespace batch
