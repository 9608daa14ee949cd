#include "wordproc/dialects/range_state.h"

#include "word/word.h"
#include "wordproc/dialects/finder_for.h"

namespace wordproc {

namespace {

std::optional<Match> search(const Finder& finder, const QString& text, qsizetype from, qsizetype to,
                            bool forward) {
    return forward ? nextMatch(finder, text, from, to) : previousMatch(finder, text, from, to);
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
        const QList<Match> matches = allMatches(finder, text, range.origin, length);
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
    std::optional<Match> match = search(finder, text, from, to, range.find.forward);
    if (!match && range.find.wrap == 1)
        match = range.find.forward ? search(finder, text, 0, from, true)
                                   : search(finder, text, to, length, false);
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
