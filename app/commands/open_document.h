// Opening a document in Word, and showing Word's window.
#pragma once

#include "app/core/main_state.h"
#include "app/core/options.h"
#include "platform/services.h"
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
void openDocument(OpenForm form, MainState& state, const OptionBoxes& options,
                  word::Automation& word, platform::Services& ui);

// Makes Word's window visible; every failure is ignored.
void openWordWindow(MainState& state, const OptionBoxes& options);

} // namespace app
