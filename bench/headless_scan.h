// What Scan Documents runs in without a window: plain lists for List1 and the picker's and
// finder's lists, a report log, fake desktop services and the system clock.
#pragma once

#include "app/core/main_state.h"
#include "app/core/options.h"
#include "app/core/report_log.h"
#include "app/core/result_list.h"
#include "platform/fakes/fake_services.h"
#include "scan/scan_environment.h"

namespace scanbench {

struct HeadlessScan {
    // The environment for one scan with `word`, the term file `termFile`, and no repaint.
    scan::ScanEnvironment environment(word::Automation& word, const QString& termFile) {
        return scan::ScanEnvironment{state,
                                     options,
                                     list1,
                                     log,
                                     services.services(),
                                     word,
                                     clock,
                                     termFile,
                                     [this]() -> const app::EntryList& { return picker; },
                                     [this]() -> const app::EntryList& { return finder; },
                                     {}};
    }

    app::MainState state;
    app::OptionSet options;
    app::StringResultList list1;
    app::StringResultList picker;
    app::StringResultList finder;
    app::ReportLog log;
    platform::fakes::FakeServices services;
    platform::Clock clock;
};

} // namespace scanbench
