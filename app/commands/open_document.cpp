/*
 * Links the program to Word and opens the chosen document there. openDocument asks for a name,
 * stores it in the session state and hands over to the WordBasic or the document route, as
 * ChkWord95 says. openWordWindow works through the link that was left in WordLink. An
 * AutomationError from Word is caught here and does not reach the caller.
 */
#include "app/commands/open_document.h"

namespace app {

namespace {

void openInWord95(session::MainState& state, word::Automation& word) {
    state.WordLink = word.createWordBasic();
    state.WordLink.basic().FileOpen(state.CurrentDocument, 0);
}

void openInWord97(session::MainState& state, word::Automation& word) {
    state.WordLink = word.createDocument();
    auto global = word.global();
    global->Documents()->Open(state.CurrentDocument, word::OpenArgs::plainDocument());
    // Reached only when Open did not throw, so a failed open leaves WordDocument as it was.
    state.WordDocument = global->Documents()->Item(1);
}

} // namespace

void openDocument(OpenForm form, session::MainState& state, const session::OptionBoxes& options,
                  word::Automation& word, platform::Services& ui) {
    if (form == OpenForm::Menu)
        ui.pointer.hourglass();
    try {
        const QString chosen =
            ui.dialogs.openFile(QStringLiteral("All Files (*.*)|*.*"), QString());
        if (chosen.isEmpty()) {
            ui.pointer.normal();
            return;
        }
        // Stored before Word is asked, because both routes read the name from state; a failed open
        // keeps it.
        state.CurrentDocument = chosen;
        // The new link replaces the old one only once it exists: a creation that fails
        // leaves the link the user had.
        if (options.isChecked(session::Option::ChkWord95))
            openInWord95(state, word);
        else
            openInWord97(state, word);
        ui.pointer.normal();
    } catch (const word::AutomationError&) {
        // The pointer goes back to normal before the message box waits for the user.
        ui.pointer.normal();
        ui.messageBox.show(kOpenFailureMessage, QStringLiteral("Verbex"),
                           platform::Icon::Exclamation);
        if (form == OpenForm::Button)
            state.WordLink.release();
    }
}

void openWordWindow(session::MainState& state, const session::OptionBoxes& options) {
    try {
        if (options.isChecked(session::Option::ChkWord95))
            state.WordLink.basic().AppShow();
        else
            state.WordLink.document().Application()->setVisible(true);
    } catch (const word::AutomationError&) {
        // No link, or Word has gone: nothing happens.
    }
}

} // namespace app
