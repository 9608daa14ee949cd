#include "wordproc/compare/story_compare.h"

#include "wordproc/compare/edit_steps.h"
#include "wordproc/compare/paragraph_alignment.h"
#include "wordproc/compare/tokens.h"

#include <QHash>
#include <vector>

namespace wordproc {

namespace {

// The paragraphs of a story's text, without their marks. Text after the last mark (a story
// should have none) counts as one more paragraph.
std::vector<QStringView> paragraphsOf(const QString& text) {
    std::vector<QStringView> paragraphs;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype mark = text.indexOf(QChar(paragraphMark), start);
        if (mark < 0)
            mark = text.size();
        paragraphs.push_back(QStringView(text).mid(start, mark - start));
        start = mark + 1;
    }
    return paragraphs;
}

// Paragraphs as small numbers, equal text giving equal numbers, so that aligning them
// compares numbers instead of strings.
class ParagraphNumbers {
public:
    std::vector<int> numbers(const std::vector<QStringView>& paragraphs) {
        std::vector<int> result;
        result.reserve(paragraphs.size());
        for (QStringView paragraph : paragraphs) {
            auto found = numbers_.find(paragraph);
            if (found == numbers_.end())
                found = numbers_.insert(paragraph, int(numbers_.size()));
            result.push_back(found.value());
        }
        return result;
    }
    int distinct() const { return int(numbers_.size()); }

private:
    QHash<QStringView, int> numbers_;
};

bool isWord(QStringView token) {
    return token.front().isLetterOrNumber() || token.front().isSurrogate();
}

// Whether an edited paragraph rather than a different one: at least half of the words of
// the two paragraphs are shared (spaces and punctuation do not count).
bool similar(QStringView a, QStringView b) {
    QHash<QStringView, int> counts;
    int wordsA = 0;
    int wordsB = 0;
    for (QStringView token : compareTokens(a)) {
        if (!isWord(token))
            continue;
        ++counts[token];
        ++wordsA;
    }
    int shared = 0;
    for (QStringView token : compareTokens(b)) {
        if (!isWord(token))
            continue;
        ++wordsB;
        auto found = counts.find(token);
        if (found != counts.end() && found.value() > 0) {
            --found.value();
            ++shared;
        }
    }
    return wordsA + wordsB > 0 && 4 * shared >= wordsA + wordsB;
}

// How far ahead among a block's added paragraphs an edited counterpart is looked for.
constexpr size_t pairingWindow = 16;

// Writes the compared document paragraph by paragraph.
class ComparedWriter {
public:
    explicit ComparedWriter(ComparedDocument& result) : result_(result) {}

    void common(QStringView paragraph) {
        append(paragraph, std::nullopt);
        append(QStringView(&paragraphMark, 1), std::nullopt);
    }
    void wholeParagraph(QStringView paragraph, RevisionKind kind) {
        const qsizetype start = result_.text.size();
        append(paragraph, kind);
        append(QStringView(&paragraphMark, 1), kind);
        result_.places.append({start, result_.text.size()});
        auto& counted = kind == RevisionKind::Deleted ? deletedWhole_ : insertedWhole_;
        if (!paragraph.isEmpty())
            ++counted[paragraph];
    }
    // Marks the words that changed inside a paragraph edited from `before` to `after`.
    void edited(QStringView before, QStringView after) {
        const std::vector<QStringView> a = compareTokens(before);
        const std::vector<QStringView> b = compareTokens(after);
        size_t i = 0;
        size_t j = 0;
        qsizetype deletedStart = -1, deletedEnd = -1, addedStart = -1, addedEnd = -1;
        const auto flush = [&] {
            if (deletedStart < 0 && addedStart < 0)
                return;
            const qsizetype start = result_.text.size();
            if (deletedStart >= 0)
                append(before.mid(deletedStart, deletedEnd - deletedStart), RevisionKind::Deleted);
            if (addedStart >= 0)
                append(after.mid(addedStart, addedEnd - addedStart), RevisionKind::Inserted);
            result_.places.append({start, result_.text.size()});
            deletedStart = addedStart = -1;
        };
        const auto offset = [](QStringView whole, QStringView part) {
            return qsizetype(part.data() - whole.data());
        };
        for (const Step step : editSteps(a, b)) {
            if (step == Step::Common) {
                flush();
                append(a[i], std::nullopt);
                ++i;
                ++j;
            } else if (step == Step::Deleted) {
                if (deletedStart < 0)
                    deletedStart = offset(before, a[i]);
                deletedEnd = offset(before, a[i]) + a[i].size();
                ++i;
            } else {
                if (addedStart < 0)
                    addedStart = offset(after, b[j]);
                addedEnd = offset(after, b[j]) + b[j].size();
                ++j;
            }
        }
        flush();
        append(QStringView(&paragraphMark, 1), std::nullopt);
    }

    // Each place is a change, but a paragraph deleted here and inserted unchanged there was
    // moved: one change.
    int changeCount() const {
        int moves = 0;
        for (auto it = deletedWhole_.cbegin(); it != deletedWhole_.cend(); ++it)
            moves += std::min(it.value(), insertedWhole_.value(it.key()));
        return int(result_.places.size()) - moves;
    }

private:
    void append(QStringView text, std::optional<RevisionKind> kind) {
        if (text.isEmpty())
            return;
        const qsizetype start = result_.text.size();
        result_.text += text;
        if (!kind)
            return;
        if (!result_.revisions.isEmpty()) {
            RevisionSpan& last = result_.revisions.last();
            if (last.kind == *kind && last.start + last.length == start) {
                last.length += text.size();
                return;
            }
        }
        result_.revisions.append({start, text.size(), *kind});
    }

    ComparedDocument& result_;
    QHash<QStringView, int> deletedWhole_;
    QHash<QStringView, int> insertedWhole_;
};

// One block of paragraphs that differ between two aligned stretches: each deleted paragraph
// is paired, in order, with an added one it resembles (an edited paragraph, compared word by
// word); the others are inserted or deleted whole.
void writeBlock(ComparedWriter& writer, const std::vector<QStringView>& deleted,
                const std::vector<QStringView>& added) {
    size_t next = 0;
    for (QStringView before : deleted) {
        size_t partner = next;
        const size_t last = std::min(added.size(), next + pairingWindow);
        while (partner < last && !similar(before, added[partner]))
            ++partner;
        if (partner == last) {
            writer.wholeParagraph(before, RevisionKind::Deleted);
            continue;
        }
        for (; next < partner; ++next)
            writer.wholeParagraph(added[next], RevisionKind::Inserted);
        writer.edited(before, added[partner]);
        next = partner + 1;
    }
    for (; next < added.size(); ++next)
        writer.wholeParagraph(added[next], RevisionKind::Inserted);
}

} // namespace

ComparedDocument compareStories(const Story& first, const Story& second, const QDateTime& when) {
    ComparedDocument result;
    result.author = compareAuthor;
    result.date = when;
    result.text.reserve(first.text.size() + first.text.size() / 8);

    const std::vector<QStringView> a = paragraphsOf(first.text);
    const std::vector<QStringView> b = paragraphsOf(second.text);
    ParagraphNumbers numbering;
    const std::vector<int> numbersA = numbering.numbers(a);
    const std::vector<int> numbersB = numbering.numbers(b);

    ComparedWriter writer(result);
    std::vector<QStringView> deleted;
    std::vector<QStringView> added;
    const auto flushBlock = [&] {
        writeBlock(writer, deleted, added);
        deleted.clear();
        added.clear();
    };
    size_t i = 0;
    size_t j = 0;
    for (const Step step : alignParagraphs(numbersA, numbersB, numbering.distinct())) {
        if (step == Step::Common) {
            flushBlock();
            writer.common(a[i]);
            ++i;
            ++j;
        } else if (step == Step::Deleted) {
            deleted.push_back(a[i++]);
        } else {
            added.push_back(b[j++]);
        }
    }
    flushBlock();
    result.changeCount = writer.changeCount();
    return result;
}

} // namespace wordproc
