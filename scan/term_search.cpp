#include "scan/term_search.h"

#include <QStringLiteral>
#include <cstdint>

namespace scan {

namespace {

constexpr int16_t kRed = 6;
constexpr int16_t kBlack = 1;
constexpr int32_t kReplaceAll = 2;

int16_t flag(const ScanEnvironment& env, session::Option box) {
    return env.option(box) ? 1 : 0;
}

void writeFound(ScanEnvironment& env, const QString& term) {
    addScanLine(env, QStringLiteral("Found ") + term + QStringLiteral(" in ") +
                         env.state.CurrentDocument);
}

} // namespace

void writeSearchStopped(ScanEnvironment& env, const QString& term, const word::SearchError& error) {
    addScanLine(env, QStringLiteral("Search for ") + term + QStringLiteral(" in ") +
                         env.state.CurrentDocument + QStringLiteral(" stopped: ") +
                         error.message());
}

namespace {

// Runs one WordBasic step. When failures are skipped a failing step returns false;
// otherwise the failure goes on to end the term's search.
class Word95Steps {
public:
    explicit Word95Steps(Word95Failures onFailure) : skip_(onFailure == Word95Failures::SkipStep) {}
    template <typename Step> bool run(Step&& step) {
        try {
            step();
            return true;
        } catch (const word::SearchError&) {
            throw; // the term cannot be searched: skipping steps would only hide that
        } catch (const word::AutomationError&) {
            if (!skip_)
                throw;
            return false;
        }
    }

private:
    bool skip_;
};

void findOrReplace(word::WordBasic& basic, QString& term, session::FindArgs& a, bool replace) {
    if (replace)
        basic.EditReplace(term, a.Replacement, 0, a.MatchCase, a.WholeWord, a.Wildcards,
                          a.SoundsLike, a.FindNext, a.ReplaceOne, a.ReplaceAll, a.Format, a.Wrap);
    else
        basic.EditFind(term, a.Replacement, 0, a.MatchCase, a.WholeWord, a.Wildcards, a.SoundsLike,
                       a.FindNext, a.ReplaceOne, a.ReplaceAll, a.Format, a.Wrap);
}

// One term's search through WordBasic: count the matches, report the term when found, then
// highlight, clear or replace as the option boxes say. The find arguments live in the
// main window's state, as WordBasic takes them field by field.
class Word95TermSearch {
public:
    Word95TermSearch(ScanEnvironment& env, const SearchTerms& terms, int index,
                     Word95Failures onFailure)
        : env_(env), s_(env.state), a_(env.state.FindArgs), term_(terms.TermTable[index]),
          replacement_(terms.ReplacementTable[index]), steps_(onFailure) {}

    void run() {
        try {
            setMatchOptions();
            toStartWithClearFormatting();
            countMatches();
            reportWhenFound();
            toStartWithClearFormatting();
            changeMatches();
        } catch (const word::SearchError& error) {
            writeSearchStopped(env_, term_, error);
        } catch (const word::AutomationError&) {
            // Only reached when failures end the term: go on with the next term.
        }
    }

private:
    word::WordBasic& basic() { return s_.WordLink.basic(); }

    void setMatchOptions() {
        a_.ReplaceOne = 0;
        a_.Wrap = 0;
        a_.Format = 0;
        a_.MatchCase = flag(env_, session::Option::chkCase);
        a_.Wildcards = flag(env_, session::Option::ChkWildcards);
        a_.SoundsLike = flag(env_, session::Option::chkSoundsLike);
        a_.WholeWord = flag(env_, session::Option::chkWholeWord);
    }

    void toStartWithClearFormatting() {
        steps_.run([&] { basic().StartOfDocument(); });
        steps_.run([&] { basic().EditFindClearFormatting(); });
        steps_.run([&] { basic().EditReplaceClearFormatting(); });
    }

    // Each find moves on from the last match; a failing EditFindFound ends the count.
    void countMatches() {
        a_.Replacement = QString();
        a_.ReplaceAll = 0;
        s_.MatchCount = 0;
        // Each find moves on from the last match. A find that fails found nothing, and so
        // does a failing EditFindFound: after a failed find Word may still answer for the
        // find before it, and the count would never end.
        bool searched = steps_.run([&] { findOrReplace(basic(), term_, a_, false); });
        while (searched) {
            int16_t found = 0;
            if (!steps_.run([&] { found = basic().EditFindFound(); }) || found == 0)
                break;
            if (s_.MatchCount < INT16_MAX)
                ++s_.MatchCount;
            searched = steps_.run([&] { basic().EditFind(); });
        }
    }

    void reportWhenFound() {
        if (s_.MatchCount != 0) {
            s_.MatchCount = 0;
            writeFound(env_, term_);
        }
    }

    void changeMatches() {
        if (env_.option(session::Option::ChkMakeBold)) {
            replaceAllInColour(kRed);
        } else if (env_.option(session::Option::ChkClearRed)) {
            replaceAllInColour(kBlack);
        } else if (env_.option(session::Option::ChkReplace)) {
            a_.Replacement = replacement_.isNull() ? QString(QStringLiteral("")) : replacement_;
            a_.Format = 0;
            a_.ReplaceAll = 1;
            steps_.run([&] { findOrReplace(basic(), term_, a_, true); });
        }
    }

    // Replaces every match by itself in the colour, which recolours the matches only.
    void replaceAllInColour(int16_t colour) {
        a_.Format = 1;
        steps_.run([&] { basic().EditReplaceFont(colour); });
        a_.Replacement = term_;
        a_.ReplaceAll = 1;
        steps_.run([&] { findOrReplace(basic(), term_, a_, true); });
        a_.Format = 0;
    }

    ScanEnvironment& env_;
    session::MainState& s_;
    session::FindArgs& a_;
    // Passed by reference, as WordBasic takes it; Word may not change the table.
    QString term_;
    const QString& replacement_;
    Word95Steps steps_;
};

// The find object of the content, set to look for the term with the boxes' match options.
void prepareFind(const ScanEnvironment& env, word::Find& find, const QString& term) {
    find.ClearFormatting();
    find.setText(term);
    find.setMatchCase(env.option(session::Option::chkCase));
    find.setMatchWildcards(env.option(session::Option::ChkWildcards));
    find.setMatchSoundsLike(env.option(session::Option::chkSoundsLike));
    find.setMatchWholeWord(env.option(session::Option::chkWholeWord));
    find.setMatchAllWordForms(env.option(session::Option::ChkAllVariations));
}

// What the replace-all puts in: red when highlighting, not bold otherwise, with `text`.
void prepareReplacement(const ScanEnvironment& env, word::Find& find, const QString& text) {
    std::shared_ptr<word::Replacement> replacement = find.Replacement();
    replacement->ClearFormatting();
    if (env.option(session::Option::ChkMakeBold))
        replacement->Font()->setColorIndex(kRed);
    else
        replacement->Font()->setBold(false);
    replacement->setText(text);
}

void reportWhenFound(ScanEnvironment& env, word::Range& range, const word::ExecuteArgs& findArgs,
                     const QString& term) {
    range.Find()->Execute(findArgs);
    if (range.Find()->Found())
        writeFound(env, term);
}

void replaceAll(word::Find& find, const QString& replaceWith) {
    word::ExecuteArgs replaceArgs;
    replaceArgs.Replace = kReplaceAll;
    replaceArgs.Format = true;
    replaceArgs.ReplaceWith = replaceWith;
    find.Execute(replaceArgs);
}

// A second replace-all, through a find object of its own, turns the matches black.
void clearToBlack(word::Range& range, const word::ExecuteArgs& findArgs) {
    std::shared_ptr<word::Find> secondFind = range.Find();
    std::shared_ptr<word::Replacement> black = secondFind->Replacement();
    black->ClearFormatting();
    black->Font()->setColorIndex(kBlack);
    black.reset();
    range.Find()->Execute(findArgs);
    replaceAll(*secondFind, QString(QStringLiteral("")));
    secondFind.reset();
}

} // namespace

void searchTermWord95(ScanEnvironment& env, const SearchTerms& terms, int index,
                      Word95Failures onFailure) {
    Word95TermSearch(env, terms, index, onFailure).run();
}

void searchTermWord97(ScanEnvironment& env, const SearchTerms& terms, int index) {
    const QString& term = terms.TermTable[index];
    const QString& replacementText = terms.ReplacementTable[index];
    const bool replacing = env.option(session::Option::ChkReplace) && !replacementText.isEmpty();

    std::shared_ptr<word::Range> range = env.word.global()->ActiveDocument()->Content();
    std::shared_ptr<word::Find> find = range->Find();
    prepareFind(env, *find, term);
    prepareReplacement(env, *find, replacing ? replacementText : term);

    word::ExecuteArgs findArgs;
    findArgs.FindText = term;
    findArgs.Forward = true;
    reportWhenFound(env, *range, findArgs, term);
    replaceAll(*find, replacing ? replacementText : QString(QStringLiteral("")));
    if (env.option(session::Option::ChkClearRed))
        clearToBlack(*range, findArgs);
    find.reset();
}

} // namespace scan
