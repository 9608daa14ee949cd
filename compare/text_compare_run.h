// The "&Exit and Start Compare" command: begin line, check of the choices, the compare,
// end lines; the settings window is hidden once the choices are accepted.
#pragma once

#include "compare/report_sink.h"
#include "compare/text_compare_settings.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QLocale>
#include <QString>
#include <functional>

namespace compare {

enum class TextRunEnd {
    CheckFailed, // a message; the settings window stays shown
    OpenFailed,  // a message; the settings window stays hidden and loaded
    Completed,   // the caller unloads the settings window
};

TextRunEnd runTextCompare(const TextCompareSettings& settings, const QString& path1,
                          const QString& path2, platform::MessageBox& box,
                          platform::Pointer& pointer, ReportSink& sink,
                          const platform::Clock& clock, const std::function<void()>& hideSettings,
                          const QLocale& locale = QLocale());

} // namespace compare
