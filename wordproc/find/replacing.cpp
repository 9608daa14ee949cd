/*
 * Works out the edit that replaces a match, without touching the story itself. Three cases are
 * settled in order: an empty replacement, a replacement equal to the search text, and any other
 * text, which is expanded and then, when the search ignores case and uses no wildcards, given the
 * capitals of the found text. In an edit, an unset replacement means the text stays, while a set
 * but empty one means it is deleted. The list version runs these steps for each match in turn.
 */
#include "wordproc/find/replacing.h"

#include "wordproc/story/color_index.h"

namespace wordproc {

namespace {

// Reads the replacement once, left to right, and never reads inserted text again: a found text
// that holds ^& goes in as it is. With wildcards, \2 becomes the second group, at index 1, and a
// group the match lacks adds nothing. A backslash or caret at the very end has no partner and is
// copied.
QString expandReplacement(const QString& replacement, const QString& found, const Match& match,
                          bool wildcards) {
    QString text;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        const QChar next = i + 1 < replacement.size() ? replacement[i + 1] : QChar();
        if (wildcards && c == u'\\' && next >= u'1' && next <= u'9') {
            const int group = next.unicode() - u'1';
            if (group < match.groups.size())
                text += match.groups[group];
            ++i;
        } else if (wildcards && c == u'\\' && !next.isNull()) {
            text += next;
            ++i;
        } else if (c == u'^' && next == u'&') {
            text += found;
            ++i;
        } else if (c == u'^' && next == u't') {
            text += u'\t';
            ++i;
        } else if (c == u'^' && next == u'^') {
            text += u'^';
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

// A lower-case replacement of a capitalised or all-capitals match follows its capitals.
QString followCapitals(const QString& replacement, const QString& found) {
    if (replacement != replacement.toLower())
        return replacement;
    bool hasLetter = false;
    bool allUpper = true;
    for (const QChar c : found) {
        if (c.isLetter()) {
            hasLetter = true;
            allUpper = allUpper && c.isUpper();
        }
    }
    if (!hasLetter)
        return replacement;
    // A single capital falls through to the next rule: "A" replaced by "pear" gives "Pear", while
    // "AB" gives "PEAR".
    if (allUpper && found.size() > 1)
        return replacement.toUpper();
    const qsizetype firstLetter = [&] {
        for (qsizetype i = 0; i < found.size(); ++i)
            if (found[i].isLetter())
                return i;
        return qsizetype(-1);
    }();
    if (firstLetter >= 0 && found[firstLetter].isUpper() && !replacement.isEmpty()) {
        QString text = replacement;
        text[0] = text[0].toUpper();
        return text;
    }
    return replacement;
}

} // namespace

FormatChange ReplacementFormat::change() const {
    FormatChange change;
    if (colorIndex)
        change.color = colorOfIndex(*colorIndex); // 0 (automatic) leaves the colour alone
    change.bold = bold;
    return change;
}

std::optional<StoryEdit> replacementEdit(const QString& story, const Match& match,
                                         const FindOptions& find, const ReplaceRequest& request) {
    const QString found = story.mid(match.start, match.end - match.start);
    const FormatChange change = request.formatOn ? request.format.change() : FormatChange{};
    StoryEdit edit{match.start, match.end, std::nullopt, change};
    if (request.replacement.isEmpty()) {
        if (!change.isEmpty())
            return edit;
        edit.replacement = QString();
        return edit;
    }
    // Replacing a match by the search text itself (how highlighting is asked for) keeps the
    // found text as it is: its capitals, and with wildcards the text the pattern matched.
    // Only the very same text counts: a replacement that changes the letter case ("nasa" by
    // "NASA") is a replacement.
    if (request.replacement == find.text) {
        if (change.isEmpty())
            return std::nullopt;
        return edit;
    }
    QString text = expandReplacement(request.replacement, found, match, find.wildcards);
    // A case-sensitive or wildcard search takes the replacement's letters as written, so "pear"
    // for "Apple" stays "pear".
    if (!find.matchCase && !find.wildcards)
        text = followCapitals(text, found);
    if (text != found)
        edit.replacement = text;
    else if (change.isEmpty())
        return std::nullopt;
    return edit;
}

// Positions in the result refer to the story as passed in and follow the order of the matches; an
// edit that changes the length does not shift the ones after it.
QList<StoryEdit> replacementEdits(const QString& story, const QList<Match>& matches,
                                  const FindOptions& find, const ReplaceRequest& request) {
    QList<StoryEdit> edits;
    edits.reserve(matches.size());
    for (const Match& match : matches)
        if (auto edit = replacementEdit(story, match, find, request))
            edits.append(*edit);
    return edits;
}

} // namespace wordproc
