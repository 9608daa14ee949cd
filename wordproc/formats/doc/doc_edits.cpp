#include "wordproc/formats/doc/doc_edits.h"

#include "wordproc/formats/doc/doc_sprms.h"
#include "wordproc/formats/format_backend.h"

#include <algorithm>

namespace wordproc::doc {

namespace {

struct TextOperation {
    std::int32_t start = 0;
    std::int32_t oldLength = 0;
    QString text;
};

// A formatting change over [start, end) in the positions after the text operations.
struct FormatRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
    FormatChange change;
};

struct Stretch {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// The runs of consecutive CPs behind the story span [start, end).
std::vector<Stretch> visibleStretches(const MainStory& story, qsizetype start, qsizetype end) {
    std::vector<Stretch> stretches;
    for (qsizetype i = start; i < end; ++i) {
        const std::int32_t cp = story.cpOf[i];
        if (!stretches.empty() && stretches.back().end == cp)
            ++stretches.back().end;
        else
            stretches.push_back({cp, cp + 1});
    }
    return stretches;
}

struct Translation {
    std::vector<TextOperation> operations;
    std::vector<FormatRange> formats; // positions before the operations, fixed below
    std::vector<bool> afterOperation; // the range starts where an operation starts
};

Translation translate(const MainStory& story, const QList<StoryEdit>& edits) {
    Translation result;
    const qsizetype length = qsizetype(story.cpOf.size());
    for (const StoryEdit& edit : edits) {
        const qsizetype start = std::clamp<qsizetype>(edit.start, 0, length - 1);
        const qsizetype end = std::clamp<qsizetype>(edit.end, start, length - 1);
        std::vector<Stretch> stretches = visibleStretches(story, start, end);
        if (edit.replacement) {
            const std::int32_t at = stretches.empty() ? story.cpOf[start] : stretches[0].start;
            const std::int32_t removed = stretches.empty() ? 0 : stretches[0].end - at;
            result.operations.push_back({at, removed, *edit.replacement});
            for (std::size_t i = 1; i < stretches.size(); ++i)
                result.operations.push_back(
                    {stretches[i].start, stretches[i].end - stretches[i].start, QString()});
            if (!edit.format.isEmpty() && !edit.replacement->isEmpty()) {
                result.formats.push_back(
                    {at, at + std::int32_t(edit.replacement->size()), edit.format});
                result.afterOperation.push_back(true);
            }
        } else if (!edit.format.isEmpty()) {
            for (const Stretch& stretch : stretches) {
                result.formats.push_back({stretch.start, stretch.end, edit.format});
                result.afterOperation.push_back(false);
            }
        }
    }
    return result;
}

// The format ranges moved to the positions after the operations. A range that belongs to an
// operation starts where that operation's new text starts.
void moveFormats(Translation& translation) {
    std::size_t next = 0;
    std::int64_t shift = 0;
    for (std::size_t i = 0; i < translation.formats.size(); ++i) {
        FormatRange& range = translation.formats[i];
        const bool own = translation.afterOperation[i];
        while (next < translation.operations.size() &&
               (own ? translation.operations[next].start < range.start
                    : translation.operations[next].start + translation.operations[next].oldLength <=
                          range.start)) {
            shift +=
                translation.operations[next].text.size() - translation.operations[next].oldLength;
            ++next;
        }
        range.start += std::int32_t(shift);
        range.end += std::int32_t(shift);
    }
}

QString applyToText(const QString& text, const std::vector<TextOperation>& operations) {
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    for (const TextOperation& op : operations) {
        result.append(QStringView(text).mid(copied, op.start - copied));
        result.append(op.text);
        copied = op.start + op.oldLength;
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

template <typename Span> void moveSpans(std::vector<Span>& spans, const PositionMap& map) {
    std::vector<Span> moved;
    moved.reserve(spans.size());
    for (Span& span : spans) {
        span.cpStart = map.map(span.cpStart);
        span.cpEnd = map.map(span.cpEnd);
        if (span.cpEnd > span.cpStart)
            moved.push_back(std::move(span));
    }
    spans = std::move(moved);
}

// Splits the character runs at the ranges' ends and changes the runs inside them.
void applyFormats(std::vector<CharacterRun>& runs, const std::vector<FormatRange>& ranges) {
    if (ranges.empty())
        return;
    std::vector<CharacterRun> result;
    result.reserve(runs.size() + 2 * ranges.size());
    std::size_t next = 0;
    for (CharacterRun& run : runs) {
        std::int32_t at = run.cpStart;
        while (next < ranges.size() && ranges[next].end <= at)
            ++next;
        for (std::size_t r = next; r < ranges.size() && ranges[r].start < run.cpEnd; ++r) {
            const std::int32_t start = std::max(ranges[r].start, at);
            const std::int32_t end = std::min(ranges[r].end, run.cpEnd);
            if (end <= start)
                continue;
            if (start > at)
                result.push_back({at, start, run.grpprl});
            result.push_back({start, end, withFormatChange(run.grpprl, ranges[r].change)});
            at = end;
        }
        if (at < run.cpEnd)
            result.push_back({at, run.cpEnd, run.grpprl});
    }
    runs = std::move(result);
}

} // namespace

PositionMap::PositionMap(std::vector<Change> changes) : changes_(std::move(changes)) {
    std::int64_t shift = 0;
    for (const Change& change : changes_) {
        shiftBefore_.push_back(shift);
        shift += change.newLength - change.oldLength;
    }
    shiftBefore_.push_back(shift);
}

std::int32_t PositionMap::map(std::int32_t cp) const {
    const auto after =
        std::lower_bound(changes_.begin(), changes_.end(), cp,
                         [](const Change& c, std::int32_t at) { return c.start < at; });
    const std::size_t count = std::size_t(after - changes_.begin()); // changes starting before cp
    if (count > 0) {
        const Change& last = changes_[count - 1];
        if (cp < last.start + last.oldLength)
            return std::int32_t(last.start + shiftBefore_[count - 1] + last.newLength);
    }
    return std::int32_t(cp + shiftBefore_[count]);
}

PositionMap applyStoryEdits(DocText& doc, const MainStory& story, const QList<StoryEdit>& edits) {
    Translation translation = translate(story, edits);
    std::sort(translation.operations.begin(), translation.operations.end(),
              [](const TextOperation& a, const TextOperation& b) { return a.start < b.start; });
    moveFormats(translation);

    std::vector<PositionMap::Change> changes;
    std::int64_t growth = 0;
    for (const TextOperation& op : translation.operations) {
        changes.push_back({op.start, op.oldLength, std::int32_t(op.text.size())});
        growth += op.text.size() - op.oldLength;
    }
    if (doc.text.size() + growth > maxExpandedSize / 2)
        throw FormatError(QStringLiteral("The document's text would grow too large."));
    PositionMap map(std::move(changes));
    if (!map.isEmpty()) {
        doc.text = applyToText(doc.text, translation.operations);
        doc.ccpText = std::int32_t(doc.ccpText + growth);
        moveSpans(doc.pieces, map);
        moveSpans(doc.characters, map);
        for (ParagraphEnd& paragraph : doc.paragraphs)
            paragraph.cp = map.map(paragraph.cp);
    }
    applyFormats(doc.characters, translation.formats);
    return map;
}

} // namespace wordproc::doc
