#include "app/commands/open_document.h"

namespace app {

void openDocument(OpenForm form, MainState& state, const OptionBoxes& options,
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
        state.CurrentDocument = chosen;
        // The new link replaces the old one only once it exists: a creation that fails
        // leaves the link the user had.
        if (options.isChecked(Option::ChkWord95)) {
            state.WordLink = word.createWordBasic();
            state.WordLink.basic().FileOpen(state.CurrentDocument, 0);
        } else {
            state.WordLink = word.createDocument();
            word::OpenArgs args;
            args.ConfirmConversions = false;
            args.ReadOnly = false;
            args.AddToRecentFiles = false;
            args.PasswordDocument = QString();
            args.PasswordTemplate = QString();
            args.Revert = false;
            args.WritePasswordDocument = QString();
            args.WritePasswordTemplate = QString();
            args.Format = 0;
            auto global = word.global();
            global->Documents()->Open(state.CurrentDocument, args);
            state.WordDocument = global->Documents()->Item(1);
        }
        ui.pointer.normal();
    } catch (const word::AutomationError&) {
        ui.pointer.normal();
        ui.messageBox.show(kOpenFailureMessage, QStringLiteral("Verbex"),
                           platform::Icon::Exclamation);
        if (form == OpenForm::Button)
            state.WordLink.release();
    }
}

void openWordWindow(MainState& state, const OptionBoxes& options) {
    try {
        if (options.isChecked(Option::ChkWord95))
            state.WordLink.basic().AppShow();
        else
            state.WordLink.document().Application()->setVisible(true);
    } catch (const word::AutomationError&) {
        // No link, or Word has gone: nothing happens.
    }
}

} // namespace app
