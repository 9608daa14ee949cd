/*
 * Reads the terms for a scan and tells the user about lines that will not be searched for, before
 * any document is touched. Too many lines bring a box, refused lines become scan lines, and
 * neither stops the scan; only an unreadable file does.
 */
#include "scan/scan_steps.h"

#include "platform/paths.h"

namespace scan {

namespace {

const QString kTitle = QStringLiteral("Verbex");

void tellAboutIgnoredTerms(ScanEnvironment& env, int ignored) {
    // The box waits for the user, so the hourglass is taken away first and put back because the
    // scan goes on.
    env.services.pointer.normal();
    // The first arg fills both %1 marks: with 1003 usable lines the text names 1000 twice and then
    // 3.
    env.services.messageBox.show(
        QStringLiteral("The search-term file holds more than %1 terms. Only the first %1 are "
                       "searched for; the other %2 lines were ignored.")
            .arg(kMaxTerms)
            .arg(ignored),
        kTitle, platform::Icon::Information);
    env.services.pointer.hourglass();
}

// Lines of the search-term file that give no term are named before any document, so the
// user knows which terms were not looked for.
void writeRefusedLines(ScanEnvironment& env, const QList<RefusedLine>& refused) {
    for (const RefusedLine& line : refused)
        addScanLine(env, QStringLiteral("Line %1 of the search-term file is not searched for: %2.")
                             .arg(line.lineNumber)
                             .arg(line.reason));
}

} // namespace

std::optional<SearchTerms> readTermsForScan(ScanEnvironment& env) {
    std::optional<SearchTerms> terms = readSearchTerms(env.termFile, env.state);
    if (!terms) {
        env.services.pointer.normal();
        env.services.messageBox.show(QStringLiteral("Error on open of variable file"), kTitle,
                                     platform::Icon::Exclamation);
        return std::nullopt;
    }
    if (terms->IgnoredLines > 0)
        tellAboutIgnoredTerms(env, terms->IgnoredLines);
    writeRefusedLines(env, terms->Refused);
    return terms;
}

QString scanTimeStamp(const ScanEnvironment& env) {
    return platform::timeStamp(env.clock.now());
}

bool word95Path(const ScanEnvironment& env) {
    return env.option(session::Option::ChkWord95);
}

} // namespace scan
