#include "scan/macro_search.h"

#include "scan/held_lines.h"
#include "scan/scan_steps.h"

#include <QHash>
#include <cstdint>
#include <limits>

namespace scan {

namespace {

int16_t flag(const ScanEnvironment& env, session::Option box) {
    return env.option(box) ? 1 : 0;
}

void writeFound(ScanEnvironment& env, const QString& term, const QString& where) {
    addScanLine(env, QStringLiteral("Found ") + term + QStringLiteral(" in ") + where);
}

// A save that failed is told on a line of its own, never taken as done.
void writeSaveFailed(ScanEnvironment& env, const word::AutomationError& error) {
    addScanLine(env, saveFailedLine(env.state.CurrentDocument, error.message()));
}

// ---- Word 95 --------------------------------------------------------------------------

void setFindFlags(ScanEnvironment& env) {
    session::FindArgs& a = env.state.FindArgs;
    a.MatchCase = flag(env, session::Option::chkCase);
    a.WholeWord = flag(env, session::Option::chkWholeWord);
    a.Wildcards = flag(env, session::Option::ChkWildcards);
    a.SoundsLike = flag(env, session::Option::chkSoundsLike);
    a.FindNext = 0;
    a.ReplaceOne = 0;
    a.ReplaceAll = 0;
    a.Format = 0;
    a.Wrap = 0;
    a.Replacement = QString();
}

void toStartWithClearFormatting(word::WordBasic& basic) {
    basic.StartOfDocument();
    basic.EditFindClearFormatting();
    basic.EditReplaceClearFormatting();
}

// Counts the occurrences in the macro now open; the count stops at the 16-bit maximum, as it
// is only compared with 0.
void countMatches(ScanEnvironment& env, word::WordBasic& basic, QString& term) {
    session::MainState& s = env.state;
    session::FindArgs& a = s.FindArgs;
    basic.EditFind(term, a.Replacement, 0, a.MatchCase, a.WholeWord, a.Wildcards, a.SoundsLike,
                   a.FindNext, a.ReplaceOne, a.ReplaceAll, a.Format, a.Wrap);
    while (basic.EditFindFound() != 0) {
        if (s.MatchCount < std::numeric_limits<int16_t>::max())
            ++s.MatchCount;
        basic.EditFind();
    }
}

void replaceInMacro(ScanEnvironment& env, word::WordBasic& basic, QString& term,
                    const QString& replacementSlot) {
    session::MainState& s = env.state;
    session::FindArgs& a = s.FindArgs;
    a.ReplaceAll = 1;
    s.MatchCount = 0;
    toStartWithClearFormatting(basic);
    // An empty slot is passed as an empty value: the term is removed.
    QString replacement = replacementSlot.isNull() ? QString(QLatin1String("")) : replacementSlot;
    int16_t none = 0, all = 1, noFormat = 0, noWrap = 0;
    basic.EditReplace(term, replacement, 0, a.MatchCase, a.WholeWord, a.Wildcards, a.SoundsLike,
                      none, none, all, noFormat, noWrap);
}

void searchOneMacro(ScanEnvironment& env, const SearchTerms& terms, int index) {
    session::MainState& s = env.state;
    word::WordBasic& basic = s.WordLink.basic();
    // Passed by reference, as WordBasic takes it; Word may not change the table.
    QString term = terms.TermTable[index];
    setFindFlags(env);
    toStartWithClearFormatting(basic);
    s.MatchCount = 0;
    basic.ToolsMacro(s.CurrentMacro, 0, 1);
    countMatches(env, basic, term);
    if (s.MatchCount != 0)
        writeFound(env, term, s.CurrentDocument);
    if (env.option(session::Option::ChkReplace) && s.MatchCount != 0)
        replaceInMacro(env, basic, term, terms.ReplacementTable[index]);
    if (env.option(session::Option::ChkSave)) {
        try {
            basic.FileSaveAll(1);
        } catch (const word::AutomationError& error) {
            writeSaveFailed(env, error);
            throw;
        }
    }
}

// ---- Word 97 --------------------------------------------------------------------------

std::shared_ptr<word::CodeModule> paneModule(ScanEnvironment& env) {
    return env.word.global()->VBE()->CodePanes()->Item(env.state.PaneIndex)->CodeModule();
}

// The search of the module that starts a hit and repeats in the pass loop. The end line is
// PaneLineCount itself: after a hit it holds the match's end line. The end column is the
// editor's "to the end of the line" (-1): a search that ended at column 1 of the end line
// could never find a term on the module's last line, nor a second one on a hit's line.
constexpr int32_t kToEndOfLine = -1;

bool findInModule(ScanEnvironment& env, const QString& term, bool wholeWord, bool pattern) {
    bool found = false;
    tryStep([&] {
        int32_t startLine = 1, startColumn = 1, endColumn = kToEndOfLine;
        found = paneModule(env)->Find(term, startLine, startColumn, env.state.PaneLineCount,
                                      endColumn, wholeWord, false, pattern);
    });
    return found;
}

// Where each line's next search starts, as a 0-based column: text that a replacement put
// in is never searched again, so a replacement that contains its term is made once.
using ResumeColumns = QHash<int32_t, qsizetype>;

// Replaces the first occurrence of the term on every line that holds it (case significant,
// no wildcards). Returns whether any line changed.
bool replaceInModule(ScanEnvironment& env, const SearchTerms& terms, int index,
                     ResumeColumns& resume) {
    const QString& term = terms.TermTable[index];
    const QString& replacement = terms.ReplacementTable[index];
    int32_t lines = 0;
    if (!tryStep([&] { lines = paneModule(env)->CountOfLines(); }))
        return false;
    bool changed = false;
    for (int32_t k = 1; k <= lines; ++k) {
        QString line;
        if (!tryStep([&] { line = paneModule(env)->Lines(k, 1); }))
            continue;
        const qsizetype at = line.indexOf(term, resume.value(k, 0), Qt::CaseSensitive);
        if (at < 0)
            continue;
        const QString newLine = line.left(at) + replacement + line.mid(at + term.size());
        if (tryStep([&] { paneModule(env)->ReplaceLine(k, newLine); })) {
            resume[k] = at + replacement.size();
            changed = true;
        }
    }
    return changed;
}

// After a hit: up to kMaxPasses passes, each replacing (when asked) and searching again.
// A replacing pass that changes nothing ends the loop: later passes could not change more.
void passLoop(ScanEnvironment& env, const SearchTerms& terms, int index) {
    session::MainState& s = env.state;
    ResumeColumns resume;
    s.PassCount = 0;
    for (;;) {
        ++s.PassCount;
        if (s.PassCount > kMaxPasses) {
            s.PassCount = 0;
            return;
        }
        if (env.option(session::Option::ChkReplace) && !replaceInModule(env, terms, index, resume))
            return;
        if (!findInModule(env, terms.TermTable[index], false, true))
            return;
    }
}

// Returns false when the pane's module cannot be reached: a Found line must never name
// the module of another pane.
bool readPane(ScanEnvironment& env) {
    session::MainState& s = env.state;
    return tryStep([&] {
        const std::shared_ptr<word::CodeModule> module = paneModule(env);
        const int32_t lines = module->CountOfLines();
        const QString name = module->Name();
        s.PaneLineCount = lines;
        s.ModuleName = name;
    });
}

} // namespace

void searchMacrosWord95(ScanEnvironment& env, const SearchTerms& terms, int index) {
    session::MainState& s = env.state;
    s.MacroCount = s.WordLink.basic().CountMacros(0);
    for (int m = 1; m <= s.MacroCount; ++m) {
        s.CurrentMacro = s.WordLink.basic().MacroName(static_cast<int16_t>(m), 0);
        searchOneMacro(env, terms, index);
    }
}

void searchModulesWord97(ScanEnvironment& env, const SearchTerms& terms, int index) {
    session::MainState& s = env.state;
    const QString& term = terms.TermTable[index];
    s.PaneCount = 0;
    tryStep([&] {
        s.PaneCount = static_cast<int16_t>(env.word.global()->VBE()->CodePanes()->Count());
    });
    for (int p = 1; p <= s.PaneCount; ++p) {
        s.PaneIndex = static_cast<int16_t>(p);
        if (!readPane(env))
            continue;
        if (!findInModule(env, term, env.option(session::Option::chkWholeWord),
                          env.option(session::Option::ChkWildcards)))
            continue;
        writeFound(env, term, s.ModuleName);
        passLoop(env, terms, index);
    }
    if (env.option(session::Option::ChkSave)) {
        try {
            env.word.global()->Documents()->Save(true);
        } catch (const word::AutomationError& error) {
            writeSaveFailed(env, error);
        }
    }
}

} // namespace scan
