// Printing the report log, printer setup, help and about.
#pragma once

#include "platform/services.h"
#include "session/report_log.h"

namespace app {

// Print Report (picture button) reopens the log before ending the print job;
// Print (File menu) ends the job first.
enum class PrintOrder { ReopenThenEndJob, EndJobThenReopen };

// Prints every line of the log and starts it afresh, empty. A print that fails keeps the
// log's lines and goes on appending to them, so no report is lost.
void printReport(session::ReportLog& log, platform::Printer& printer, platform::Pointer& pointer,
                 PrintOrder order);

// Opens "VERBEX.hlp" from the program's folder at its topics window.
void showHelpFile(platform::HelpViewer& help, platform::Pointer& pointer);

void showAbout(platform::MessageBox& box);

} // namespace app
