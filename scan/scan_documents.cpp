#include "scan/scan_documents.h"

#include "platform/paths.h"
#include "scan/search_terms.h"
#include "scan/term_search.h"

#include <algorithm>
#include <cstdint>

namespace scan {

namespace {

const QString kTitle = QStringLiteral("Verbex");

bool word95(const ScanEnvironment& env) {
    return env.option(app::Option::ChkWord95);
}

QString now(const ScanEnvironment& env) {
    return platform::timeStamp(env.clock.now());
}

// Every step may fail; a failure is forgotten and the next step runs.
template <typename Step> void tryStep(Step&& step) {
    try {
        step();
    } catch (const word::AutomationError&) {
    }
}

void skipDocument(ScanEnvironment& env) {
    app::MainState& s = env.state;
    s.MessageLine = QStringLiteral("Error on open of ") + s.CurrentDocument +
                    QStringLiteral(" Using right version of Word?");
    addScanLine(env, s.MessageLine, app::ToLog::No);
    s.SkipDocument = 1;
}

// Sets SkipDocument to 1 when the document cannot be reached or does not open: a document
// that did not open would leave the one before it active, and every later call (finds,
// replacements, the save) would reach that one under the new name.
void openDocument(ScanEnvironment& env) {
    app::MainState& s = env.state;
    try {
        if (word95(env))
            s.WordLink = env.word.createWordBasic();
        else
            s.WordLink = env.word.bindToFile(s.CurrentDocument);
    } catch (const word::AutomationError&) {
        s.WordLink.release();
        skipDocument(env);
        return;
    }
    try {
        if (word95(env)) {
            tryStep([&] { s.WordLink = env.word.createWordBasic(); });
            s.WordLink.basic().FileOpen(s.CurrentDocument, 0);
        } else {
            env.word.global()->Documents()->Open(s.CurrentDocument);
        }
    } catch (const word::AutomationError&) {
        skipDocument(env);
        return;
    }
    if (!word95(env))
        tryStep([&] { s.WordDocument = env.word.global()->Documents()->Item(1); });
}

// The save step: a failure gets its own line in the document's block, and the scan goes on.
void saveDocument(ScanEnvironment& env) {
    app::MainState& s = env.state;
    try {
        if (word95(env))
            s.WordLink.basic().FileSave();
        else
            env.word.global()->ActiveDocument()->Save();
    } catch (const word::AutomationError& error) {
        addScanLine(env, QStringLiteral("Save failed for ") + s.CurrentDocument +
                             QStringLiteral(": ") + error.message());
    }
}

void abortScan(ScanEnvironment& env) {
    env.services.messageBox.show(QStringLiteral("You closed the document"), kTitle,
                                 platform::Icon::Exclamation);
    env.state.SkipDocument = 1;
    env.state.WordLink.release();
    env.state.WordDocument.reset();
    env.services.pointer.normal();
}

enum class Outcome { Done, Aborted };

// `afterOpen`: the document was opened by this scan, so a failing WordBasic step is
// skipped; without an open step it ends the term's search instead.
Outcome processCurrentDocument(ScanEnvironment& env, const SearchTerms& terms, bool afterOpen) {
    app::MainState& s = env.state;
    if (s.CurrentDocument.isEmpty()) {
        addScanLine(env, QStringLiteral("Please pick a file to process"), app::ToLog::No);
        return Outcome::Done;
    }
    addScanLine(env, QStringLiteral("Verbex Processing Begun at  ") + now(env));
    addScanLine(env, QStringLiteral("Document is ") + s.CurrentDocument);
    for (int i = 1; i <= terms.TermCount; ++i) {
        if (terms.TermTable[i].isEmpty())
            continue;
        if (word95(env)) {
            searchTermWord95(env, terms, i,
                             afterOpen ? Word95Failures::SkipStep : Word95Failures::EndTerm);
            continue;
        }
        try {
            searchTermWord97(env, terms, i);
        } catch (const word::AutomationError&) {
            abortScan(env);
            return Outcome::Aborted;
        }
    }
    if (env.option(app::Option::ChkSave))
        saveDocument(env);
    addScanLine(env, QStringLiteral("Processing Ended at  ") + now(env));
    addScanLine(env, QString());
    return Outcome::Done;
}

void tellAboutIgnoredTerms(ScanEnvironment& env, int ignored) {
    env.services.pointer.normal();
    env.services.messageBox.show(
        QStringLiteral("The search-term file holds more than %1 terms. Only the first %1 are "
                       "searched for; the other %2 lines were ignored.")
            .arg(kMaxTerms)
            .arg(ignored),
        kTitle, platform::Icon::Information);
    env.services.pointer.hourglass();
}

} // namespace

const app::EntryList& scanList(ScanEnvironment& env) {
    // A window that cannot be reached has nothing to scan.
    static const app::StringResultList noWindow;
    const auto& list = env.option(app::Option::ChkFindFile) ? env.finderList : env.pickerList;
    return list ? list() : noWindow;
}

void scanDocuments(ScanEnvironment& env) {
    app::MainState& s = env.state;
    env.services.pointer.hourglass();
    const std::optional<SearchTerms> terms = readSearchTerms(env.termFile, s);
    if (!terms) {
        env.services.pointer.normal();
        env.services.messageBox.show(QStringLiteral("Error on open of variable file"), kTitle,
                                     platform::Icon::Exclamation);
        return;
    }
    if (terms->IgnoredLines > 0)
        tellAboutIgnoredTerms(env, terms->IgnoredLines);

    // Entries past the 16-bit count are beyond what the lists hold.
    s.DocumentCount = static_cast<int16_t>(std::min(scanList(env).count(), int(INT16_MAX)));
    if (s.DocumentCount == 0) {
        if (processCurrentDocument(env, *terms, false) == Outcome::Aborted)
            return;
    } else {
        for (int index = 1; index <= s.DocumentCount; ++index) {
            s.DocumentIndex = static_cast<int16_t>(index);
            s.CurrentDocument = scanList(env).entry(index - 1);
            s.SkipDocument = 0;
            openDocument(env);
            if (s.SkipDocument == 1) {
                s.SkipDocument = 0;
                continue;
            }
            if (processCurrentDocument(env, *terms, true) == Outcome::Aborted)
                return;
        }
    }
    env.services.pointer.normal();
}

} // namespace scan
