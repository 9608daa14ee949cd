/*
 * Runs one text compare from the begin line to the end lines, with an early return for refused
 * choices and another for a failed open. The hourglass is set first, so each of the three ways out
 * sets the pointer back to normal, on the two failures before the message is shown.
 */
#include "compare/text_compare_run.h"

#include "compare/text_compare_engine.h"

namespace compare {

TextRunEnd runTextCompare(const TextCompareSettings& settings, const QString& path1,
                          const QString& path2, platform::MessageBox& box,
                          platform::Pointer& pointer, ReportSink& sink,
                          const platform::Clock& clock, const std::function<void()>& hideSettings,
                          const QLocale& locale) {
    const QString title = QStringLiteral("Verbex");
    pointer.hourglass();
    sink.report(QStringLiteral("Verbex Text Compare Begun at  ") +
                platform::timeStamp(clock.now()));
    // The begin line has gone to the sink by now, so a refused run reports that line without an
    // end line.
    if (const std::optional<QString> refusal = checkChoices(settings)) {
        pointer.normal();
        box.show(*refusal, title, platform::Icon::Exclamation);
        return TextRunEnd::CheckFailed;
    }
    hideSettings();
    if (!compareTextFiles(path1, path2, settings, sink, locale)) {
        pointer.normal();
        box.show(QStringLiteral("Error on open of file(s)"), title, platform::Icon::Exclamation);
        return TextRunEnd::OpenFailed;
    }
    sink.report(QStringLiteral("Verbex Text Compare Ended at  ") +
                platform::timeStamp(clock.now()));
    sink.report(QStringLiteral(" "));
    pointer.normal();
    return TextRunEnd::Completed;
}

} // namespace compare
