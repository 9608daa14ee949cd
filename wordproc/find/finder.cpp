#include "wordproc/find/finder.h"

#include "wordproc/find/find_error.h"
#include "wordproc/find/pattern_cache.h"
#include "wordproc/find/wildcard_pattern.h"
#include "wordproc/story/story.h"

#include <QHash>
#include <algorithm>
#include <mutex>

namespace wordproc {

namespace {

// Backtracking steps one paragraph's search may take: far beyond what a sensible pattern
// needs, small enough to end a pathological one in well under a second.
constexpr int wildcardMatchLimit = 2'000'000;

const QRegularExpression& wordExpression() {
    static const QRegularExpression words(QStringLiteral("\\w+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return words;
}

// A quote of any form, straight or typographic, as a class that finds all its forms.
const char* quoteClass(QChar c) {
    switch (c.unicode()) {
    case u'\'':
    case u'\u2018':
    case u'\u2019':
        return "['\\x{2018}\\x{2019}]";
    case u'"':
    case u'\u201C':
    case u'\u201D':
        return "[\"\\x{201C}\\x{201D}]";
    default:
        return nullptr;
    }
}

// The search text without wildcards: literal characters, Word's caret codes, and quotes that
// find their straight and typographic forms alike.
QString translateLiteral(const QString& text) {
    QString regex;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'^' && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            const char16_t u = code.unicode();
            const char* translated = u == u't'   ? "\\t"
                                     : u == u'^' ? "\\^"
                                     : u == u'?' ? "[^\\r]"
                                     : u == u'#' ? "\\d"
                                     : u == u'$' ? "\\p{L}"
                                     : u == u'w' ? "[ \\t\\x{00A0}]+"
                                                 : nullptr;
            if (translated) {
                regex += QString::fromLatin1(translated);
                ++i;
                continue;
            }
        }
        if (c == paragraphMark)
            regex += QStringLiteral("(?!)");
        else if (const char* quotes = quoteClass(c))
            regex += QString::fromLatin1(quotes);
        else
            regex += escapedCharacter(text, i); // a surrogate pair stays one character
    }
    return regex;
}

struct LiteralKey {
    QString text;
    bool wholeWord;
    bool matchCase;
    bool operator==(const LiteralKey&) const = default;
};

size_t qHash(const LiteralKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.wholeWord, key.matchCase);
}

// The compiled expression of a search text without wildcards: a function of the text, the
// whole-word and the match-case settings alone, so made once for each and kept, rather than
// translated character by character at every find (a scan's hundred terms in every document).
QRegularExpression literalExpression(const QString& text, bool wholeWord, bool matchCase) {
    // Bounded like the compiled patterns: a run that makes more starts afresh.
    constexpr qsizetype maxKept = 4096;
    static std::mutex mutex;
    static QHash<LiteralKey, QRegularExpression> kept;
    const LiteralKey key{text, wholeWord, matchCase};
    {
        std::lock_guard lock(mutex);
        if (const auto it = kept.constFind(key); it != kept.constEnd())
            return *it;
    }
    QString pattern = translateLiteral(text);
    if (wholeWord)
        pattern = QStringLiteral("(?<!\\w)(?:") + pattern + QStringLiteral(")(?!\\w)");
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression expression = compiledPattern(pattern, patternOptions);
    std::lock_guard lock(mutex);
    if (kept.size() >= maxKept)
        kept.clear();
    kept.insert(key, expression);
    return expression;
}

// Whether the text holds no surrogate at all, and so is valid UTF-16 throughout: one pass the
// compiler can vectorize, far cheaper than the matcher's own check of every character.
bool withoutSurrogates(QStringView text) {
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    constexpr qsizetype block = 1024;
    for (qsizetype at = 0; at < size; at += block) {
        const qsizetype end = std::min(size, at + block);
        unsigned found = 0;
        for (qsizetype i = at; i < end; ++i)
            found |= (chars[i] & 0xF800u) == 0xD800u;
        if (found)
            return false;
    }
    return true;
}

// The same for a story searched again and again (a scan's terms): the last story found free of
// surrogates is held, so its text cannot change while it is held (a write to any copy of it
// makes that copy its own), and the same text is not checked twice. Only text a string owns is
// held; text over a raw buffer could change under it.
bool storyWithoutSurrogates(const QString& story) {
    thread_local QString checked;
    if (!story.isEmpty() && story.constData() == checked.constData() &&
        story.size() == checked.size())
        return true;
    if (!withoutSurrogates(story))
        return false;
    if (story.capacity() > 0)
        checked = story;
    return true;
}

} // namespace

Finder::Finder(const FindOptions& options) : options_(options) {
    if (options_.text.isEmpty())
        throw FindError(QStringLiteral("The Find What text is empty."), FindError::Kind::EmptyText);
    if (options_.text.size() > maxFindTextLength)
        throw FindError(QStringLiteral("The Find What text is longer than %1 characters.")
                            .arg(maxFindTextLength));
    if (options_.wildcards) {
        expression_ = compiledPattern(QStringLiteral("(*LIMIT_MATCH=%1)").arg(wildcardMatchLimit) +
                                          translateWildcards(options_.text),
                                      QRegularExpression::UseUnicodePropertiesOption);
    } else if (options_.soundsLike || options_.allWordForms) {
        if (options_.allWordForms && !options_.soundsLike)
            stemmer_ = std::make_unique<EnglishStemmer>();
        auto it = wordExpression().globalMatch(options_.text);
        while (it.hasNext())
            termKeys_.append(wordKey(it.next().captured()));
        if (!termKeys_.isEmpty())
            return;
        // No word to compare (e.g. "!!"): found as it is written.
    }
    if (!options_.wildcards) {
        expression_ = literalExpression(options_.text, options_.wholeWord, options_.matchCase);
        literal_ = true;
    }
    if (!expression_.isValid())
        throw FindError(
            QStringLiteral("The Find What text contains a Pattern Match expression which is not "
                           "valid: %1.")
                .arg(expression_.errorString()));
}

Finder::~Finder() = default;

QString Finder::wordKey(const QString& word) const {
    if (!options_.soundsLike)
        return stemmer_->stem(word);
    // A word without Latin letters (a number) sounds only like itself.
    const QString code = soundexCode(word);
    return code.isEmpty() ? QStringLiteral("=") + word.toCaseFolded() : code;
}

void Finder::matchParagraph(const QString& story, qsizetype start, qsizetype end, qsizetype from,
                            qsizetype to, QList<Match>& out, bool firstOnly) const {
    const QStringView paragraph = QStringView(story).mid(start, end - start);
    const qsizetype offset = std::max<qsizetype>(0, from - start);
    if (!termKeys_.isEmpty()) {
        // Words of the paragraph with their keys; a match is a run of consecutive words
        // whose keys are the term's.
        struct Word {
            qsizetype start, end;
            QString key;
        };
        QList<Word> words;
        auto it = wordExpression().globalMatch(paragraph, offset);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            words.append(
                {start + m.capturedStart(), start + m.capturedEnd(), wordKey(m.captured())});
        }
        const qsizetype n = termKeys_.size();
        for (qsizetype i = 0; i + n <= words.size(); ++i) {
            bool same = true;
            for (qsizetype k = 0; k < n && same; ++k)
                same = words[i + k].key == termKeys_[k];
            if (!same || words[i + n - 1].end > to)
                continue;
            out.append({words[i].start, words[i + n - 1].end, {}});
            if (firstOnly)
                return;
            i += n - 1;
        }
        return;
    }
    // One global match per paragraph: the subject is checked once, not at every match.
    auto it = expression_.globalMatch(paragraph, offset);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue; // an empty match (e.g. "<" alone) finds nothing
        if (start + m.capturedEnd() > to)
            return;
        Match match{start + m.capturedStart(), start + m.capturedEnd(), {}};
        for (int g = 1; g <= m.lastCapturedIndex() && g <= 9; ++g)
            match.groups.append(m.captured(g));
        out.append(match);
        if (firstOnly)
            return;
    }
    // The backtracking bound was hit: what was not searched must not read as not found.
    if (!it.isValid())
        throw FindError(
            QStringLiteral("The pattern %1 needs more backtracking than the find allows in the "
                           "paragraph at character %2, so the search for it was stopped; it may "
                           "occur there.")
                .arg(options_.text)
                .arg(start));
}

// A literal pattern never matches a paragraph mark (translateLiteral sees to that), so the
// story searched as one subject yields what its paragraphs searched one by one yield; a
// whole-word test sees a mark as the non-word character it sees at a paragraph's edge. The
// matcher checks once that the subject is valid UTF-16 (from `from` on); a story holding a lone
// surrogate (a symbol's code) fails that check and is searched paragraph by paragraph instead,
// so that only the paragraph holding it goes unsearched, as ever.
bool Finder::matchStory(const QString& story, qsizetype from, qsizetype to, QList<Match>& out,
                        bool firstOnly) const {
    if (!literal_)
        return false;
    if (from >= to)
        return true;
    QList<Match> found;
    // A story without surrogates needs no validity check, which would otherwise cost more than
    // the search itself; one with any is checked as ever.
    const QRegularExpression::MatchOptions matchOptions =
        storyWithoutSurrogates(story) ? QRegularExpression::DontCheckSubjectStringMatchOption
                                      : QRegularExpression::NoMatchOption;
    auto it = expression_.globalMatch(story, from, QRegularExpression::NormalMatch, matchOptions);
    while (it.isValid() && it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue;
        if (m.capturedEnd() > to)
            break;
        found.append({m.capturedStart(), m.capturedEnd(), {}});
        if (firstOnly)
            break;
    }
    if (!it.isValid())
        return false;
    out += found;
    return true;
}

std::optional<QList<Match>> Finder::allToEnd(const QString& story, qsizetype from) const {
    QList<Match> matches;
    if (!matchStory(story, from, story.size(), matches, false))
        return std::nullopt;
    return matches;
}

QList<Match> Finder::all(const QString& story, qsizetype from, qsizetype to) const {
    QList<Match> matches;
    to = std::min(to, story.size());
    if (matchStory(story, from, to, matches, false))
        return matches;
    qsizetype start = from;
    // Back to the start of the paragraph that holds `from`, so that whole-word and word
    // start tests see the text before it.
    while (start > 0 && story[start - 1] != paragraphMark)
        --start;
    while (start < to) {
        qsizetype end = story.indexOf(QChar(paragraphMark), start);
        if (end < 0)
            end = story.size();
        matchParagraph(story, start, end, from, to, matches, false);
        start = end + 1;
    }
    return matches;
}

std::optional<Match> Finder::next(const QString& story, qsizetype from, qsizetype to) const {
    QList<Match> matches;
    to = std::min(to, story.size());
    if (matchStory(story, from, to, matches, true))
        return matches.isEmpty() ? std::nullopt : std::optional<Match>(matches.first());
    qsizetype start = from;
    while (start > 0 && story[start - 1] != paragraphMark)
        --start;
    while (start < to && matches.isEmpty()) {
        qsizetype end = story.indexOf(QChar(paragraphMark), start);
        if (end < 0)
            end = story.size();
        matchParagraph(story, start, end, from, to, matches, true);
        start = end + 1;
    }
    if (matches.isEmpty())
        return std::nullopt;
    return matches.first();
}

std::optional<Match> Finder::previous(const QString& story, qsizetype from, qsizetype to) const {
    const QList<Match> matches = all(story, from, to);
    if (matches.isEmpty())
        return std::nullopt;
    return matches.last();
}

} // namespace wordproc
