// The windows, opened and active: Tab from the control that has focus goes through all its
// controls row by row from the top, left to right in a row, a frame's controls together, as
// their places on the screen show them; the main window's column of boxes beside List1 is read
// down before the list. (The finder and the picker are two panes side by side, read pane by
// pane, which this row-by-row walk does not describe; the kit's own tests cover that order.)
#include "app/main_window.h"
#include "compare/compare_window.h"
#include "compare/text_compare_window.h"
#include "editor/note_pad_window.h"
#include "platform/fakes/fake_services.h"
#include "session/options.h"
#include "session/report_log.h"
#include "ui/tests/tab_walk.h"
#include "word/fake/recording_word.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/word_window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(TabOrder, WindowsGoRowByRowLeftToRight) {
    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
    platform::Clock clock;
    session::ReportLog log;
    session::OptionSet options;
    wordproc::WordInstance instance;
    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case cases[] = {
        {"main window",
         [&] { return std::make_unique<app::MainWindow>(fakes.services(), word, clock); }},
        {"compare",
         [&] {
             return std::make_unique<compare::CompareWindow>(fakes.services(), log, clock, word,
                                                             options);
         }},
        {"text compare",
         [&] {
             return std::make_unique<compare::TextCompareWindow>(QStringLiteral("one.txt"),
                                                                 QStringLiteral("two.txt"));
         }},
        {"note pad", [&] { return std::make_unique<editor::NotePadWindow>(fakes.services()); }},
        {"word processor", [&] { return std::make_unique<wordproc::WordWindow>(instance); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        ui::testing::expectTabFollowsLayout(*window);
    }
}

} // namespace
