#include "scan/scan_documents.h"

#include "platform/paths.h"
#include "scan/scan_steps.h"
#include "scan/search_terms.h"
#include "scan/term_search.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

namespace scan {

namespace {

const QString kTitle = QStringLiteral("Verbex");

void skipDocument(ScanEnvironment& env) {
    session::MainState& s = env.state;
    s.MessageLine = QStringLiteral("Error on open of ") + s.CurrentDocument +
                    QStringLiteral(" Using right version of Word?");
    addScanLine(env, s.MessageLine, session::ToLog::No);
    s.SkipDocument = 1;
}

// Sets SkipDocument to 1 when the document cannot be reached or does not open: a document
// that did not open would leave the one before it active, and every later call (finds,
// replacements, the save) would reach that one under the new name.
void openDocument(ScanEnvironment& env) {
    session::MainState& s = env.state;
    try {
        if (word95Path(env))
            s.WordLink = env.word.createWordBasic();
        else
            s.WordLink = env.word.bindToFile(s.CurrentDocument);
    } catch (const word::AutomationError&) {
        s.WordLink.release();
        skipDocument(env);
        return;
    }
    try {
        if (word95Path(env)) {
            tryStep([&] { s.WordLink = env.word.createWordBasic(); });
            s.WordLink.basic().FileOpen(s.CurrentDocument, 0);
        } else {
            env.word.global()->Documents()->Open(s.CurrentDocument);
        }
    } catch (const word::AutomationError&) {
        skipDocument(env);
        return;
    }
    if (!word95Path(env))
        tryStep([&] { s.WordDocument = env.word.global()->Documents()->Item(1); });
}

// Saves whose lines are held, at most: enough that a large document's save, made and written on
// another thread, does not hold up the small documents after it. The word processor bounds the
// saves still under way, which hold their documents; one that is written holds only its lines,
// a few short strings.
constexpr qsizetype kSavesBehind = 256;

// The save step: a failure gets its own line in the document's block, and the scan goes on.
// A save still being written holds the lines after it until its outcome is known.
void saveDocument(ScanEnvironment& env) {
    session::MainState& s = env.state;
    if (env.held)
        env.held->release(env, kSavesBehind - 1);
    try {
        if (word95Path(env))
            s.WordLink.basic().FileSave();
        else
            env.word.global()->ActiveDocument()->Save();
    } catch (const word::AutomationError& error) {
        addScanLine(env, saveFailedLine(s.CurrentDocument, error.message()));
        return;
    }
    std::shared_ptr<word::SaveOutcome> outcome = env.word.takeSaveOutcome();
    if (!outcome)
        return;
    if (env.held) {
        env.held->holdSave(std::move(outcome), s.CurrentDocument);
    } else if (const QString why = outcome->wait(); !why.isEmpty()) {
        addScanLine(env, saveFailedLine(s.CurrentDocument, why));
    }
}

// "Processing Ended at  " and the time; after a save still being written, the time it ends.
void addEndLine(ScanEnvironment& env) {
    if (env.held && env.held->holding())
        env.held->holdEndLine();
    else
        addScanLine(env, QStringLiteral("Processing Ended at  ") + scanTimeStamp(env));
}

void abortScan(ScanEnvironment& env) {
    if (env.held)
        env.held->release(env, 0); // the lines so far are shown before the box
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
    session::MainState& s = env.state;
    if (s.CurrentDocument.isEmpty()) {
        addScanLine(env, QStringLiteral("Please pick a file to process"), session::ToLog::No);
        return Outcome::Done;
    }
    addScanLine(env, QStringLiteral("Verbex Processing Begun at  ") + scanTimeStamp(env));
    addScanLine(env, QStringLiteral("Document is ") + s.CurrentDocument);
    for (int i = 1; i <= terms.TermCount; ++i) {
        if (terms.TermTable[i].isEmpty())
            continue;
        if (word95Path(env)) {
            searchTermWord95(env, terms, i,
                             afterOpen ? Word95Failures::SkipStep : Word95Failures::EndTerm);
            continue;
        }
        try {
            searchTermWord97(env, terms, i);
        } catch (const word::SearchError& error) {
            writeSearchStopped(env, terms.TermTable[i], error);
        } catch (const word::AutomationError&) {
            abortScan(env);
            return Outcome::Aborted;
        }
    }
    if (env.option(session::Option::ChkSave))
        saveDocument(env);
    addEndLine(env);
    addScanLine(env, QString());
    return Outcome::Done;
}

// Runs the work for one document, which ends the document alone when memory runs out (a
// huge document, a term Word cannot hold): that document is neither processed further nor
// saved, a line says so, and the scan goes on with the next one.
template <typename Work> Outcome guardMemory(ScanEnvironment& env, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        addScanLine(env, QStringLiteral("Not enough memory to process ") +
                             env.state.CurrentDocument +
                             QStringLiteral("; it was not saved and its file is untouched."));
        addEndLine(env);
        addScanLine(env, QString());
        return Outcome::Done;
    }
}

} // namespace

bool scanListEntry(ScanEnvironment& env, const SearchTerms& terms, const QString& path) {
    session::MainState& s = env.state;
    s.CurrentDocument = path;
    s.SkipDocument = 0;
    const Outcome outcome = guardMemory(env, [&] {
        openDocument(env);
        if (s.SkipDocument == 1)
            return Outcome::Done;
        return processCurrentDocument(env, terms, true);
    });
    if (outcome == Outcome::Aborted)
        return false; // SkipDocument stays 1, as the abort left it
    s.SkipDocument = 0;
    return true;
}

const session::EntryList& scanList(ScanEnvironment& env) {
    // A window that cannot be reached has nothing to scan.
    static const session::StringResultList noWindow;
    const auto& list = env.option(session::Option::ChkFindFile) ? env.finderList : env.pickerList;
    return list ? list() : noWindow;
}

namespace {

// The first `count` entries of the scan list: the documents the scan opens, in order.
QStringList scanPaths(ScanEnvironment& env, int count) {
    QStringList paths;
    const session::EntryList& list = scanList(env);
    for (int index = 0; index < count; ++index)
        paths.append(list.entry(index));
    return paths;
}

} // namespace

namespace {

// Saves written behind for the length of a scan over a list with Save checked: each document's
// file is flushed while the next one is worked on. Ending lets every held line through.
class SavesBehind {
public:
    SavesBehind(ScanEnvironment& env, bool behind) : env_(env) {
        if (!behind)
            return;
        env_.word.setSavesBehind(true);
        env_.held = &held_;
    }
    ~SavesBehind() {
        if (env_.held != &held_)
            return;
        held_.release(env_, 0);
        env_.held = nullptr;
        env_.word.setSavesBehind(false);
    }
    SavesBehind(const SavesBehind&) = delete;
    SavesBehind& operator=(const SavesBehind&) = delete;

private:
    ScanEnvironment& env_;
    HeldLines held_;
};

} // namespace

void scanDocuments(ScanEnvironment& env) {
    session::MainState& s = env.state;
    env.services.pointer.hourglass();
    const std::optional<SearchTerms> terms = readTermsForScan(env);
    if (!terms)
        return;

    // Entries past the 16-bit count are beyond what the lists hold.
    s.DocumentCount = static_cast<int16_t>(std::min(scanList(env).count(), int(INT16_MAX)));
    if (s.DocumentCount == 0) {
        if (guardMemory(env, [&] { return processCurrentDocument(env, *terms, false); }) ==
            Outcome::Aborted)
            return;
    } else {
        env.word.prefetch(scanPaths(env, s.DocumentCount));
        const SavesBehind behind(env, env.option(session::Option::ChkSave) && s.DocumentCount > 1);
        for (int index = 1; index <= s.DocumentCount; ++index) {
            s.DocumentIndex = static_cast<int16_t>(index);
            if (!scanListEntry(env, *terms, scanList(env).entry(index - 1)))
                return;
            s.SkipDocument = 0;
        }
    }
    env.services.pointer.normal();
}

} // namespace scan
