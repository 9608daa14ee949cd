// Opening a document in Word, and showing Word's window.
#pragma once

#include "platform/services.h"
#include "session/main_state.h"
#include "session/options.h"
#include "word/word.h"

namespace app {

// The picture button and the File menu item differ in two points: the menu form shows the
// hourglass before the dialog, and only the button form releases WordLink on failure.
enum class OpenForm { Button, Menu };

inline const QString kOpenFailureMessage = QStringLiteral(
    "Error on open of File. File not found or you closed the Microsoft Word Window "
    "prematurely. If the latter is true then re-start Verbex. Also check to see if you "
    "selected correct version of Word.");

// Asks for a file and opens it in the Word that ChkWord95 selects.
void openDocument(OpenForm form, session::MainState& state, const session::OptionBoxes& options,
                  word::Automation& word, platform::Services& ui);

// Makes Word's window visible; every failure is ignored.
void openWordWindow(session::MainState& state, const session::OptionBoxes& options);

} // namespace app
