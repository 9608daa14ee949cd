// Exit: lets go of Word and closes the report log; every step is carried past failures.
#pragma once

#include "platform/services.h"
#include "session/main_state.h"
#include "session/options.h"
#include "session/report_log.h"

#include <functional>

namespace app {

// `closeEditor` closes the search-term editor if it is open. The caller ends the program.
void exitProgram(session::MainState& state, const session::OptionBoxes& options,
                 session::ReportLog& log, platform::Pointer& pointer,
                 const std::function<void()>& closeEditor);

} // namespace app
