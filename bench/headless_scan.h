// What Scan Documents runs in without a window: plain lists for List1 and the picker's and
// finder's lists, a report log, fake desktop services and the system clock.
#pragma once

#include "platform/fakes/fake_services.h"
#include "scan/scan_environment.h"
#include "session/main_state.h"
#include "session/options.h"
#include "session/report_log.h"
#include "session/result_list.h"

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
                                     [this]() -> const session::EntryList& { return picker; },
                                     [this]() -> const session::EntryList& { return finder; },
                                     {}};
    }

    session::MainState state;
    session::OptionSet options;
    session::StringResultList list1;
    session::StringResultList picker;
    session::StringResultList finder;
    session::ReportLog log;
    platform::fakes::FakeServices services;
    platform::Clock clock;
};

} // namespace scanbench
