// The call sequences of Verbex's term search through each automation dialect, and what a
// saved file then holds at a term's occurrences. Shared by the dialect and window tests.
#pragma once

#include "word/word.h"
#include "wordproc/engine/open_document.h"

#include <QString>

namespace wordproc::testing {

// The options are not exclusive. In basicTermSearch either colour option keeps replace from
// running, and makeRed decides the colour if both are set.
struct Options {
    bool makeRed = false;
    bool clearRed = false;
    bool replace = false;
    bool wholeWord = false;
};

// Word 95 term search: count the matches, then highlight, clear or replace.
inline int basicTermSearch(word::WordBasic& basic, QString term, QString replacement,
                           const Options& o) {
    int16_t matchCase = 0, wholeWord = o.wholeWord, wildcards = 0, soundsLike = 0, zero1 = 0,
            zero2 = 0, replaceAll = 0, format = 0, zero3 = 0;
    QString replaceText;
    basic.StartOfDocument();
    basic.EditFindClearFormatting();
    basic.EditReplaceClearFormatting();
    basic.EditFind(term, replaceText, 0, matchCase, wholeWord, wildcards, soundsLike, zero1, zero2,
                   replaceAll, format, zero3);
    int count = 0;
    // Each repeat continues from the last match, so two matches give two passes and a third look
    // that finds nothing. The limit keeps a find that goes on succeeding from looping forever.
    while (basic.EditFindFound() && count < 100000) {
        ++count;
        basic.EditFind();
    }
    basic.StartOfDocument();
    basic.EditFindClearFormatting();
    basic.EditReplaceClearFormatting();
    // Colouring replaces the term by itself with formatting on, while a replacement runs with
    // formatting off and deletes the matches when its text is empty.
    if (o.makeRed || o.clearRed) {
        format = 1;
        basic.EditReplaceFont(o.makeRed ? 6 : 1);
        replaceText = term;
        replaceAll = 1;
        basic.EditReplace(term, replaceText, 0, matchCase, wholeWord, wildcards, soundsLike, zero1,
                          zero2, replaceAll, format, zero3);
    } else if (o.replace) {
        replaceText = replacement;
        replaceAll = 1;
        basic.EditReplace(term, replaceText, 0, matchCase, wholeWord, wildcards, soundsLike, zero1,
                          zero2, replaceAll, format, zero3);
    }
    return count;
}

// Word 97 term search; true when the term was found.
inline bool objectModelTermSearch(word::Global& global, const QString& term,
                                  const QString& replacement, const Options& o) {
    // range is shared by all the finds below and shrinks to the match after a successful search.
    // find is kept because it carries the settings for the replace-all.
    const auto range = global.ActiveDocument()->Content();
    const auto find = range->Find();
    find->ClearFormatting();
    find->setText(term);
    find->setMatchCase(false);
    find->setMatchWildcards(false);
    find->setMatchSoundsLike(false);
    find->setMatchWholeWord(o.wholeWord);
    find->setMatchAllWordForms(false);
    auto replacementObject = find->Replacement();
    replacementObject->ClearFormatting();
    // Without makeRed bold is set off, even when nothing but a search was asked for, so this
    // function changes the document in that case too.
    if (o.makeRed)
        replacementObject->Font()->setColorIndex(6);
    else
        replacementObject->Font()->setBold(false);
    replacementObject->setText(o.replace && !replacement.isEmpty() ? replacement : term);
    replacementObject.reset();
    word::ExecuteArgs findArgs;
    findArgs.FindText = term;
    findArgs.Forward = true;
    range->Find()->Execute(findArgs);
    // Taken before the replace-all, which may remove the term from the document.
    const bool found = range->Find()->Found();
    word::ExecuteArgs replaceArgs;
    replaceArgs.Replace = 2;
    replaceArgs.Format = true;
    replaceArgs.ReplaceWith = o.replace && !replacement.isEmpty() ? replacement : QString();
    find->Execute(replaceArgs);
    // The pass above has changed bold but no colour, so a second pass with index 1 takes the
    // matches out of red.
    if (o.clearRed) {
        const auto second = range->Find();
        auto r = second->Replacement();
        r->ClearFormatting();
        r->Font()->setColorIndex(1);
        r.reset();
        range->Find()->Execute(findArgs);
        replaceArgs.ReplaceWith = QString();
        second->Execute(replaceArgs);
    }
    return found;
}

// What the saved file holds at the term's occurrences.
struct Seen {
    int count = 0;
    int red = 0;
    int notBold = 0;
};

// Reads what is on disk, not the open document, so callers save first.
inline Seen inspect(const QString& path, const QString& term) {
    const auto document = OpenDocument::load(path);
    const Story& story = document->story();
    Seen seen;
    qsizetype at = 0;
    // The search resumes behind the match just counted, so the term needs at least one character.
    // The colour is taken at the match's first character alone.
    while ((at = story.text.indexOf(term, at, Qt::CaseInsensitive)) >= 0) {
        ++seen.count;
        for (const StoryRun& run : story.runs) {
            if (run.start <= at && at < run.start + run.length) {
                seen.red += run.format.color == 0xFF0000u;
            }
        }
        at += term.size();
    }
    return seen;
}

} // namespace wordproc::testing
