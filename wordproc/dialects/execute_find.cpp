#include "wordproc/dialects/range_state.h"

#include "word/word.h"
#include "wordproc/dialects/finder_for.h"

namespace wordproc {

namespace {

// The kept matches that a search from `from` to `to` finds, when they answer it: `from` is
// where they were found from or the end of one of them.
std::optional<QList<Match>> keptFrom(const RangeState& range, qsizetype from, qsizetype to) {
    const std::optional<KeptMatches>& kept = range.find.kept;
    if (!kept || kept->document != range.document.get() ||
        kept->revision != range.document->revision() || kept->options != range.find.options)
        return std::nullopt;
    const QList<Match>& all = kept->matches;
    auto first = all.begin();
    if (from != kept->from) {
        const auto after = std::lower_bound(
            all.begin(), all.end(), from, [](const Match& m, qsizetype at) { return m.end < at; });
        if (after == all.end() || after->end != from)
            return std::nullopt;
        first = std::next(after);
    }
    QList<Match> found;
    for (auto it = first; it != all.end() && it->end <= to; ++it)
        found.append(*it);
    return found;
}

// The matches from `from` to `to` without a search of each paragraph: the kept ones when they
// answer, else the story searched as one subject (when it can be) from `from` to its end, and
// kept. Nothing when the paragraphs must be searched.
std::optional<QList<Match>> wholeStoryMatches(RangeState& range, const Finder& finder,
                                              qsizetype from, qsizetype to) {
    if (std::optional<QList<Match>> kept = keptFrom(range, from, to))
        return kept;
    const QString& text = range.document->story().text;
    if (to != text.size())
        return std::nullopt;
    std::optional<QList<Match>> all = searching([&] { return finder.allToEnd(text, from); });
    if (all)
        range.find.kept = KeptMatches{range.find.options, range.document.get(),
                                      range.document->revision(), from, *all};
    return all;
}

QList<Match> matchesFrom(RangeState& range, const Finder& finder, qsizetype from, qsizetype to) {
    if (std::optional<QList<Match>> matches = wholeStoryMatches(range, finder, from, to))
        return *matches;
    return allMatches(finder, range.document->story().text, from, to);
}

std::optional<Match> search(RangeState& range, const Finder& finder, qsizetype from, qsizetype to,
                            bool forward) {
    const QString& text = range.document->story().text;
    if (!forward)
        return previousMatch(finder, text, from, to);
    if (std::optional<QList<Match>> matches = wholeStoryMatches(range, finder, from, to))
        return matches->isEmpty() ? std::nullopt : std::optional<Match>(matches->first());
    return nextMatch(finder, text, from, to);
}

} // namespace

bool executeFind(RangeState& range, int replace) {
    range.check();
    range.document->checkTextReadable();
    if (replace < 0 || replace > 2)
        throw word::AutomationError(
            QStringLiteral("The Replace argument must be 0, 1 or 2, not %1.").arg(replace));
    const Finder finder = finderFor(range.find.options);
    const QString& text = range.document->story().text;
    const qsizetype length = text.size();
    const ReplaceRequest request{range.find.replacementText, range.find.replacementFormat,
                                 range.find.format};

    if (replace == 2) {
        // Once from the range's start (before finds narrowed it) to the end of the story;
        // replaced text is not searched again.
        const QList<Match> matches = matchesFrom(range, finder, range.origin, length);
        range.find.found = !matches.isEmpty();
        range.document->apply(replacementEdits(text, matches, range.find.options, request));
        range.check();
        return range.find.found;
    }

    // Where to look: inside the range, or after (before) a match found earlier, or from a
    // collapsed range to the end (start) of the story.
    qsizetype from = range.start;
    qsizetype to = range.end;
    if (range.isMatch || range.start == range.end) {
        from = range.find.forward ? range.end : 0;
        to = range.find.forward ? length : range.start;
    }
    std::optional<Match> match = search(range, finder, from, to, range.find.forward);
    if (!match && range.find.wrap == 1)
        match = range.find.forward ? search(range, finder, 0, from, true)
                                   : search(range, finder, to, length, false);
    range.find.found = match.has_value();
    if (!match)
        return false;
    range.start = match->start;
    range.end = match->end;
    range.isMatch = true;
    if (replace == 1) {
        if (auto edit = replacementEdit(text, *match, range.find.options, request)) {
            const qsizetype newLength =
                edit->replacement ? edit->replacement->size() : match->end - match->start;
            range.document->apply({*edit});
            range.end = range.start + newLength;
        }
    }
    return true;
}

} // namespace wordproc
