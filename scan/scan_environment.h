// What Scan Documents works with: the main window's state, option boxes, result list and
// report log, the desktop services, Word, and the lists of the picker and the finder.
// The main window builds one and hands it to scanDocuments().
#pragma once

#include "app/core/main_state.h"
#include "app/core/options.h"
#include "app/core/report_log.h"
#include "app/core/result_list.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "word/word.h"

#include <QString>
#include <functional>

namespace scan {

struct ScanEnvironment {
    app::MainState& state;
    const app::OptionBoxes& options;
    app::ResultList& list; // the main window's List1
    app::ReportLog& log;
    platform::Services services; // message box and pointer are used
    word::Automation& word;
    const platform::Clock& clock;
    // The search-term file, normally platform::programFile("search").
    QString termFile;
    // The multi-file picker's and the file finder's lists. Each creates its window hidden
    // when it does not exist yet, so the reference stays valid for the whole scan. An unset
    // callback counts as an empty list.
    std::function<const app::EntryList&()> pickerList;
    std::function<const app::EntryList&()> finderList;
    // Repaints List1 (and nothing else: no input is handled) after each line added.
    std::function<void()> repaint;

    bool option(app::Option box) const { return options.isChecked(box); }
};

// Adds a line to List1 (and the log unless told otherwise), then repaints the list.
void addScanLine(ScanEnvironment& env, const QString& text, app::ToLog toLog = app::ToLog::Yes);

} // namespace scan
