// What Scan Documents works with: the main window's state, option boxes, result list and
// report log, the desktop services, Word, and the lists of the picker and the finder.
// The main window builds one and hands it to scanDocuments().
#pragma once

#include "platform/paths.h"
#include "platform/services.h"
#include "scan/held_lines.h"
#include "session/main_state.h"
#include "session/options.h"
#include "session/report_log.h"
#include "session/result_list.h"
#include "word/word.h"

#include <QString>
#include <functional>

namespace scan {

struct ScanEnvironment {
    session::MainState& state;
    const session::OptionBoxes& options;
    session::ResultList& list; // the main window's List1
    session::ReportLog& log;
    platform::Services services; // message box and pointer are used
    word::Automation& word;
    const platform::Clock& clock;
    // The search-term file, normally platform::programFile("search").
    QString termFile;
    // The multi-file picker's and the file finder's lists. Each creates its window hidden
    // when it does not exist yet, so the reference stays valid for the whole scan. An unset
    // callback counts as an empty list.
    std::function<const session::EntryList&()> pickerList;
    std::function<const session::EntryList&()> finderList;
    // Repaints List1 (and nothing else: no input is handled) after each line added.
    std::function<void()> repaint;
    // While saves are written behind: the lines waiting for them (see HeldLines).
    HeldLines* held = nullptr;

    bool option(session::Option box) const { return options.isChecked(box); }
};

// Adds a line to List1 (and the log unless told otherwise), then repaints the list; held
// instead, in order, while a save before it is still being written.
void addScanLine(ScanEnvironment& env, const QString& text,
                 session::ToLog toLog = session::ToLog::Yes);
// Adds the line at once, held lines or not.
void writeScanLine(ScanEnvironment& env, const QString& text, session::ToLog toLog);

} // namespace scan
