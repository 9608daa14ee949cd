/*
 * Shuts things down in order: the open editor first, then Word, then the report log, leaving the
 * final quit to the caller.
 */
#include "app/commands/exit_program.h"

namespace app {

void exitProgram(session::MainState& state, const session::OptionBoxes& options,
                 session::ReportLog& log, platform::Pointer& pointer,
                 const std::function<void()>& closeEditor) {
    pointer.hourglass();
    if (closeEditor)
        closeEditor();
    try {
        if (options.isChecked(session::Option::ChkWord95))
            state.WordLink.basic().AppHide();
        else
            state.WordLink.document().Application()->Quit(0);
    } catch (const word::AutomationError&) {
        // No Word running or no link: nothing to let go of.
    }
    // Runs after the catch, so a failed call to Word still drops both references.
    state.WordLink.release();
    state.WordDocument.reset();
    log.close();
    pointer.normal();
}

} // namespace app
