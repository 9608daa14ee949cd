// Finding a search text in a story with Word's options. Matches never cross a paragraph
// mark. Outside wildcard searches a straight quote finds its typographic forms and back
// ("doesn't" finds "doesn’t"), as Word's find does. The work is bounded: each paragraph is searched
// on its own and a wildcard pattern carries a backtracking limit, so no pattern can hang the
// caller.
#pragma once

#include "wordproc/find/find_error.h"
#include "wordproc/find/word_keys.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace wordproc {

// The longest search text the find takes, as in Word's Find What box.
inline constexpr qsizetype maxFindTextLength = 255;

struct FindOptions {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool wildcards = false;    // Word's wildcard syntax, always case-sensitive
    bool soundsLike = false;   // whole words with the term's Soundex code
    bool allWordForms = false; // whole words with the term's English stem
    bool operator==(const FindOptions&) const = default;
};

struct Match {
    qsizetype start = 0;
    qsizetype end = 0;
    QStringList groups; // wildcard groups 1..9 (index 0 is group 1)
};

class Finder {
public:
    // Throws FindError for an empty text (Kind::EmptyText), and for a text longer than
    // maxFindTextLength or a pattern Word would reject (Kind::Refused).
    explicit Finder(const FindOptions& options);
    ~Finder();

    const FindOptions& options() const { return options_; }
    // The searches throw FindError when a wildcard pattern hits its backtracking
    // bound in a paragraph: a search that could not be finished never reads as "not found".
    // The first match inside [from, to).
    std::optional<Match> next(const QString& story, qsizetype from, qsizetype to) const;
    // The last match inside [from, to).
    std::optional<Match> previous(const QString& story, qsizetype from, qsizetype to) const;
    // Every match inside [from, to), left to right, not overlapping.
    QList<Match> all(const QString& story, qsizetype from, qsizetype to) const;
    // Every match from `from` to the end of the story when the story can be searched as one
    // subject (a literal text), else nothing. A search from `from` or from the end of any of
    // these matches finds the matches that follow it in the list, so a caller may keep them
    // for the searches that follow while the story stays as it is.
    std::optional<QList<Match>> allToEnd(const QString& story, qsizetype from) const;

private:
    // Matches of one paragraph [start, end) of the story, at or after `from`.
    void matchParagraph(const QString& story, qsizetype start, qsizetype end, qsizetype from,
                        qsizetype to, QList<Match>& out, bool firstOnly) const;
    // The whole story as one subject, for literal patterns, which cannot cross a paragraph;
    // false (nothing added) when the story must be searched paragraph by paragraph.
    bool matchStory(const QString& story, qsizetype from, qsizetype to, QList<Match>& out,
                    bool firstOnly) const;
    QString wordKey(const QString& word) const;

    FindOptions options_;
    QRegularExpression expression_; // shared with every finder of the same pattern
    bool literal_ = false;          // no wildcards, sounds like or word forms
    QStringList termKeys_;          // sounds like / all word forms: one key per word of the term
    std::unique_ptr<EnglishStemmer> stemmer_;
};

} // namespace wordproc
