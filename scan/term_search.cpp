#include "scan/term_search.h"

#include <QStringLiteral>
#include <cstdint>

namespace scan {

namespace {

constexpr int16_t kRed = 6;
constexpr int16_t kBlack = 1;
constexpr int32_t kReplaceAll = 2;

int16_t flag(const ScanEnvironment& env, app::Option box) {
    return env.option(box) ? 1 : 0;
}

void writeFound(ScanEnvironment& env, const QString& term) {
    addScanLine(env, QStringLiteral("Found ") + term + QStringLiteral(" in ") +
                         env.state.CurrentDocument);
}

// Runs one WordBasic step. When failures are skipped a failing step returns false;
// otherwise the failure goes on to end the term's search.
class Word95Steps {
public:
    explicit Word95Steps(Word95Failures onFailure) : skip_(onFailure == Word95Failures::SkipStep) {}
    template <typename Step> bool run(Step&& step) {
        try {
            step();
            return true;
        } catch (const word::AutomationError&) {
            if (!skip_)
                throw;
            return false;
        }
    }

private:
    bool skip_;
};

void findOrReplace(word::WordBasic& basic, QString& term, app::FindArgs& a, bool replace) {
    if (replace)
        basic.EditReplace(term, a.Replacement, 0, a.MatchCase, a.WholeWord, a.Wildcards,
                          a.SoundsLike, a.FindNext, a.ReplaceOne, a.ReplaceAll, a.Format, a.Wrap);
    else
        basic.EditFind(term, a.Replacement, 0, a.MatchCase, a.WholeWord, a.Wildcards, a.SoundsLike,
                       a.FindNext, a.ReplaceOne, a.ReplaceAll, a.Format, a.Wrap);
}

} // namespace

void searchTermWord95(ScanEnvironment& env, const SearchTerms& terms, int index,
                      Word95Failures onFailure) {
    app::MainState& s = env.state;
    app::FindArgs& a = s.FindArgs;
    // Passed by reference, as WordBasic takes it; Word may not change the table.
    QString term = terms.TermTable[index];
    const QString& replacement = terms.ReplacementTable[index];
    Word95Steps steps(onFailure);
    auto basic = [&]() -> word::WordBasic& { return s.WordLink.basic(); };
    auto toStartWithClearFormatting = [&] {
        steps.run([&] { basic().StartOfDocument(); });
        steps.run([&] { basic().EditFindClearFormatting(); });
        steps.run([&] { basic().EditReplaceClearFormatting(); });
    };
    auto replaceAllInColour = [&](int16_t colour) {
        a.Format = 1;
        steps.run([&] { basic().EditReplaceFont(colour); });
        a.Replacement = term;
        a.ReplaceAll = 1;
        steps.run([&] { findOrReplace(basic(), term, a, true); });
        a.Format = 0;
    };

    try {
        a.ReplaceOne = 0;
        a.Wrap = 0;
        a.Format = 0;
        a.MatchCase = flag(env, app::Option::chkCase);
        a.Wildcards = flag(env, app::Option::ChkWildcards);
        a.SoundsLike = flag(env, app::Option::chkSoundsLike);
        a.WholeWord = flag(env, app::Option::chkWholeWord);
        toStartWithClearFormatting();
        a.Replacement = QString();
        a.ReplaceAll = 0;
        s.MatchCount = 0;
        // Each find moves on from the last match. A find that fails found nothing, and so
        // does a failing EditFindFound: after a failed find Word may still answer for the
        // find before it, and the count would never end.
        bool searched = steps.run([&] { findOrReplace(basic(), term, a, false); });
        while (searched) {
            int16_t found = 0;
            if (!steps.run([&] { found = basic().EditFindFound(); }) || found == 0)
                break;
            if (s.MatchCount < INT16_MAX)
                ++s.MatchCount;
            searched = steps.run([&] { basic().EditFind(); });
        }
        if (s.MatchCount != 0) {
            s.MatchCount = 0;
            writeFound(env, term);
        }

        toStartWithClearFormatting();
        if (env.option(app::Option::ChkMakeBold)) {
            replaceAllInColour(kRed);
        } else if (env.option(app::Option::ChkClearRed)) {
            replaceAllInColour(kBlack);
        } else if (env.option(app::Option::ChkReplace)) {
            a.Replacement = replacement.isNull() ? QString(QStringLiteral("")) : replacement;
            a.Format = 0;
            a.ReplaceAll = 1;
            steps.run([&] { findOrReplace(basic(), term, a, true); });
        }
    } catch (const word::AutomationError&) {
        // Only reached when failures end the term: go on with the next term.
    }
}

void searchTermWord97(ScanEnvironment& env, const SearchTerms& terms, int index) {
    const QString& term = terms.TermTable[index];
    const QString& replacementText = terms.ReplacementTable[index];
    const bool replacing = env.option(app::Option::ChkReplace) && !replacementText.isEmpty();

    std::shared_ptr<word::Range> range = env.word.global()->ActiveDocument()->Content();
    std::shared_ptr<word::Find> find = range->Find();
    find->ClearFormatting();
    find->setText(term);
    find->setMatchCase(env.option(app::Option::chkCase));
    find->setMatchWildcards(env.option(app::Option::ChkWildcards));
    find->setMatchSoundsLike(env.option(app::Option::chkSoundsLike));
    find->setMatchWholeWord(env.option(app::Option::chkWholeWord));
    find->setMatchAllWordForms(env.option(app::Option::ChkAllVariations));

    std::shared_ptr<word::Replacement> replacement = find->Replacement();
    replacement->ClearFormatting();
    if (env.option(app::Option::ChkMakeBold))
        replacement->Font()->setColorIndex(kRed);
    else
        replacement->Font()->setBold(false);
    replacement->setText(replacing ? replacementText : term);
    replacement.reset();

    word::ExecuteArgs findArgs;
    findArgs.FindText = term;
    findArgs.Forward = true;
    range->Find()->Execute(findArgs);
    if (range->Find()->Found())
        writeFound(env, term);

    word::ExecuteArgs replaceArgs;
    replaceArgs.Replace = kReplaceAll;
    replaceArgs.Format = true;
    replaceArgs.ReplaceWith = replacing ? replacementText : QString(QStringLiteral(""));
    find->Execute(replaceArgs);

    if (env.option(app::Option::ChkClearRed)) {
        std::shared_ptr<word::Find> secondFind = range->Find();
        std::shared_ptr<word::Replacement> black = secondFind->Replacement();
        black->ClearFormatting();
        black->Font()->setColorIndex(kBlack);
        black.reset();
        range->Find()->Execute(findArgs);
        word::ExecuteArgs clearArgs;
        clearArgs.Replace = kReplaceAll;
        clearArgs.Format = true;
        clearArgs.ReplaceWith = QString(QStringLiteral(""));
        secondFind->Execute(clearArgs);
        secondFind.reset();
    }
    find.reset();
}

} // namespace scan
