// Exit: lets go of Word and closes the report log; every step is carried past failures.
#pragma once

#include "app/core/main_state.h"
#include "app/core/options.h"
#include "app/core/report_log.h"
#include "platform/services.h"

#include <functional>

namespace app {

// `closeEditor` closes the search-term editor if it is open. The caller ends the program.
void exitProgram(MainState& state, const OptionBoxes& options, ReportLog& log,
                 platform::Pointer& pointer, const std::function<void()>& closeEditor);

} // namespace app
