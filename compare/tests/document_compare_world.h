// What a compare window needs around it in the document-compare tests: a folder for the
// report log, fake services, a still clock and the option boxes; and the two menu commands
// that choose the files and run the compare.
#pragma once

#include "compare/compare_window.h"
#include "compare/tests/test_files.h"
#include "platform/fakes/fake_services.h"
#include "session/options.h"
#include "session/report_log.h"

#include <QAction>

namespace compare::testing {

struct CompareWorld {
    CompareWorld() { log.open(folder.path(QStringLiteral("excprt"))); }

    // Chooses the two files with Select Files, then runs Document Compare.
    void chooseAndCompare(CompareWindow& window, const QString& first, const QString& second) {
        fakes.dialogs.answers = {first, second};
        window.findChild<QAction*>(QStringLiteral("mnuFileItem(0)"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mnuDocument"))->trigger();
    }

    TestFolder folder;
    platform::fakes::FakeServices fakes;
    FixedClock clock;
    session::OptionSet options;
    session::ReportLog log;
};

} // namespace compare::testing
