/*
 * Runs the terms over Word's macro code, one list entry at a time. The terms are read once; each
 * entry is then connected to Word, with the links kept in the main window's state, and searched. A
 * failed connection travels back through SkipDocument and costs only that entry, while an Outcome
 * of Ended stops the whole scan. An empty list leaves out the connecting step.
 */
#include "scan/scan_modules.h"

#include "scan/macro_search.h"
#include "scan/scan_steps.h"

#include <algorithm>
#include <cstdint>

namespace scan {

namespace {

// The line goes to List1 only, and the flag makes scanModulesListEntry pass over the entry before
// any begin line is written.
void addOpenError(ScanEnvironment& env) {
    addScanLine(env, QStringLiteral("Error on open of ") + env.state.CurrentDocument,
                session::ToLog::No);
    env.state.SkipDocument = 1;
}

// Connects Word to CurrentDocument; sets SkipDocument to 1 when that fails.
void connectDocument(ScanEnvironment& env) {
    session::MainState& s = env.state;
    try {
        if (word95Path(env))
            s.WordLink = env.word.createWordBasic();
        else
            s.WordLink = env.word.bindToFile(s.CurrentDocument);
    } catch (const word::AutomationError&) {
        s.WordLink.release();
        addOpenError(env);
        return;
    }
    const bool opened = tryStep([&] { env.word.global()->Documents()->Open(s.CurrentDocument); });
    tryStep([&] { s.WordDocument = env.word.global()->Documents()->Item(1); });
    // The Word 97 path searches the code panes of the document just opened; when the open
    // failed those would be another document's, reported under this path. The Word 95 path
    // searches the Normal template's macros, which need no document.
    if (!opened && !word95Path(env))
        addOpenError(env);
}

void endWithFileNotOpen(ScanEnvironment& env) {
    env.services.pointer.normal();
    env.services.messageBox.show(QStringLiteral("File is not open"), QStringLiteral("Verbex"),
                                 platform::Icon::Exclamation);
}

enum class Outcome { Done, Ended };

// Ended comes back only when a Word 95 macro search throws; an empty path prompts and still counts
// as Done.
Outcome scanOneDocument(ScanEnvironment& env, const SearchTerms& terms) {
    session::MainState& s = env.state;
    if (s.CurrentDocument.isEmpty()) {
        addScanLine(env, QStringLiteral("Please pick a file to process"), session::ToLog::No);
        return Outcome::Done;
    }
    addScanLine(env,
                QStringLiteral("Verbex for Modules Processing Begun at  ") + scanTimeStamp(env));
    addScanLine(env, QStringLiteral("Document is ") + s.CurrentDocument);
    for (int t = 1; t <= terms.TermCount; ++t) {
        // A line that starts with a blank takes a slot with an empty term: " abc" splits at
        // position 1, which leaves nothing before it.
        if (terms.TermTable[t].isEmpty())
            continue;
        if (!word95Path(env)) {
            searchModulesWord97(env, terms, t);
            continue;
        }
        try {
            searchMacrosWord95(env, terms, t);
        } catch (const word::AutomationError&) {
            endWithFileNotOpen(env);
            return Outcome::Ended;
        }
    }
    addScanLine(env,
                QStringLiteral("Verbex for Modules Processing Ended at  ") + scanTimeStamp(env));
    addScanLine(env, QString());
    env.services.pointer.normal();
    return Outcome::Done;
}

} // namespace

bool scanModulesListEntry(ScanEnvironment& env, const SearchTerms& terms, const QString& path) {
    session::MainState& s = env.state;
    s.CurrentDocument = path;
    s.SkipDocument = 0;
    connectDocument(env);
    if (s.SkipDocument == 1) {
        s.SkipDocument = 0;
        return true;
    }
    return scanOneDocument(env, terms) == Outcome::Done;
}

void scanModules(ScanEnvironment& env) {
    session::MainState& s = env.state;
    env.services.pointer.hourglass();
    // No cleanup is needed on return: readTermsForScan has already restored the pointer and shown
    // its box.
    const std::optional<SearchTerms> terms = readTermsForScan(env);
    if (!terms)
        return;
    // Scan Modules always takes the picker's list.
    static const session::StringResultList noWindow;
    const session::EntryList& list = env.pickerList ? env.pickerList() : noWindow;
    // The count field has 16 bits, so 40000 entries give 32767 and the loop stops there.
    s.DocumentCount = static_cast<int16_t>(std::min(list.count(), int(INT16_MAX)));
    if (s.DocumentCount == 0) {
        if (scanOneDocument(env, *terms) == Outcome::Ended)
            return;
    }
    // The counter is an int because a 16-bit one could never exceed a count of 32767. With an
    // empty list the body does not run, so an unset pickerList is not called.
    for (int index = 1; index <= s.DocumentCount; ++index) {
        s.DocumentIndex = static_cast<int16_t>(index);
        if (!scanModulesListEntry(env, *terms, env.pickerList().entry(index - 1)))
            return;
    }
    env.services.pointer.normal();
}

} // namespace scan
