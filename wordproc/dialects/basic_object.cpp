/*
 * Carries out WordBasic commands on the active document of a shared word processor instance. A
 * find first has its settings stored by remember(), then findNext() searches from the selection
 * and selects the match, so the selection is what carries a search from one call to the next. The
 * last find, its result and the replacement format live in the instance's `basic` state, while
 * direction and wrap stay in this object. EditReplace uses the same two steps around its edits.
 */
#include "wordproc/dialects/basic_object.h"

#include "wordproc/dialects/finder_for.h"

#include <limits>

namespace wordproc {

namespace {

using word::AutomationError;

class BasicObject : public word::WordBasic {
public:
    explicit BasicObject(std::shared_ptr<WordInstance> instance) : instance_(std::move(instance)) {}

    void FileOpen(const QString& name, int16_t) override { instance_->open(name); }
    // In a macro-editing window the macro's template is saved.
    void FileSave() override {
        const auto document = instance_->active();
        if (document->isMacroWindow())
            instance_->normalTemplate().save();
        else
            document->save();
    }
    void FileSaveAll(int16_t) override { instance_->saveAll(true); }
    void AppShow() override {
        instance_->checkRunning();
        instance_->setVisible(true);
    }
    void AppHide() override {
        instance_->checkRunning();
        instance_->setVisible(false);
    }
    // Leaves an empty selection at position 0, so a downward find that follows covers the whole
    // text.
    void StartOfDocument() override {
        const auto document = instance_->active();
        document->selectionStart = document->selectionEnd = 0;
    }
    // Find formatting is never set through this interface; clearing it only checks Word.
    void EditFindClearFormatting() override { instance_->checkRunning(); }
    void EditReplaceClearFormatting() override {
        instance_->checkRunning();
        // The format is kept by the instance, so this clears it for other objects over the same
        // instance too.
        instance_->basic.replacementFormat = {};
    }

    void EditFind(QString& find, QString&, int16_t direction, int16_t& matchCase,
                  int16_t& wholeWord, int16_t& patternMatch, int16_t& soundsLike, int16_t&,
                  int16_t&, int16_t&, int16_t&, int16_t& wrap) override {
        // A find that fails (no document, a rejected pattern) has found nothing.
        instance_->basic.lastFound = false;
        remember(find, matchCase, wholeWord, patternMatch, soundsLike, direction, wrap);
        findNext();
    }
    void EditFind() override {
        instance_->basic.lastFound = false;
        instance_->checkRunning();
        // findNext() dereferences `lastFind`, so a repeat without an earlier find has to stop
        // here.
        if (!instance_->basic.lastFind)
            throw AutomationError(QStringLiteral("There is no earlier find to repeat."));
        findNext();
    }
    int16_t EditFindFound() override {
        instance_->checkRunning();
        // True is -1 here, not 1; a caller should test for nonzero.
        return instance_->basic.lastFound ? -1 : 0;
    }

    void EditReplace(QString& find, QString& replace, int16_t direction, int16_t& matchCase,
                     int16_t& wholeWord, int16_t& patternMatch, int16_t& soundsLike, int16_t&,
                     int16_t& replaceOne, int16_t& replaceAll, int16_t& format,
                     int16_t& wrap) override {
        // Must come before `options` is bound below, which refers to the stored find itself rather
        // than to a copy.
        remember(find, matchCase, wholeWord, patternMatch, soundsLike, direction, wrap);
        const auto document = instance_->active();
        document->checkTextReadable();
        const FindOptions& options = *instance_->basic.lastFind;
        const Finder finder = finderFor(options);
        const ReplaceRequest request{replace, instance_->basic.replacementFormat, format != 0};
        const QString& text = document->story().text;
        // This branch searches down from the selection's start whatever the direction, and it
        // neither wraps nor selects a match.
        if (replaceAll != 0) {
            // Every match from the insertion point to the end of the document.
            const QList<Match> matches =
                allMatches(finder, text, document->selectionStart, document->storyLength());
            instance_->basic.lastFound = !matches.isEmpty();
            // The edits are worked out from positions in the unchanged text and applied together.
            // The text may be shorter afterwards, so the selection is brought back inside it.
            document->apply(replacementEdits(text, matches, options, request));
            clampSelection(*document);
            return;
        }
        // A replacement is made only when the selection is exactly a match, as an earlier find
        // leaves it. With any other selection this call just finds the next match, and the
        // following call can replace it.
        if (replaceOne != 0 && document->selectionEnd > document->selectionStart) {
            const std::optional<Match> selected =
                nextMatch(finder, text, document->selectionStart, document->selectionEnd);
            if (selected && selected->start == document->selectionStart &&
                selected->end == document->selectionEnd) {
                qsizetype end = selected->end;
                // With "cat" selected at 4 to 7 and "tiger" as the new text, `end` becomes 4 + 5 =
                // 9, and a downward search goes on from 9 without looking into "tiger". An edit
                // with no replacement text leaves the length alone, so `end` stays at 7.
                if (auto edit = replacementEdit(text, *selected, options, request)) {
                    if (edit->replacement)
                        end = selected->start + edit->replacement->size();
                    document->apply({*edit});
                }
                document->selectionStart = document->selectionEnd = end;
            }
        }
        findNext();
    }

    // Stores the colour for later EditReplace calls and changes no text itself. It stays in force
    // until it is set again or the replacement formatting is cleared.
    void EditReplaceFont(int16_t color) override {
        instance_->checkRunning();
        if (color < 0 || color > 16)
            throw AutomationError(
                QStringLiteral("The colour %1 is out of range (0 to 16).").arg(color));
        instance_->basic.replacementFormat.colorIndex = color;
    }

    // Context 0: the Normal template's macros.
    int16_t CountMacros(int16_t context) override {
        checkGlobalContext(context);
        const qsizetype count = instance_->normalTemplate().macros().size();
        // A count above 32767 is reported as 32767, since a plain cast to 16 bits could turn it
        // negative.
        return int16_t(std::min<qsizetype>(count, std::numeric_limits<int16_t>::max()));
    }
    QString MacroName(int16_t count, int16_t context) override {
        checkGlobalContext(context);
        const QList<NamedMacro> macros = instance_->normalTemplate().macros();
        // Macros are numbered from 1: with three macros, 1 to 3 are accepted and 3 reads list
        // index 2.
        if (count < 1 || count > macros.size())
            throw AutomationError(QStringLiteral("There is no macro %1 of %2 in the Normal "
                                                 "template.")
                                      .arg(count)
                                      .arg(macros.size()));
        return macros[count - 1].name;
    }
    // Only editing (run 0, edit 1) is offered: the word processor runs no macros.
    void ToolsMacro(const QString& name, int16_t run, int16_t edit) override {
        instance_->checkRunning();
        if (run != 0 || edit == 0)
            throw AutomationError(QStringLiteral("ToolsMacro can only open a macro for "
                                                 "editing here (.Run 0, .Edit 1)."));
        instance_->openMacro(name);
    }
    void ToolsCompareVersions(const QString& name) override {
        instance_->compare(instance_->active(), name);
    }

private:
    // Also checks that Word is running, so the macro methods need no check of their own.
    void checkGlobalContext(int16_t context) {
        instance_->checkRunning();
        if (context != 0)
            throw AutomationError(
                QStringLiteral("Macro context %1 is not available: only the Normal template's "
                               "macros (context 0) are.")
                    .arg(context));
    }

    void remember(const QString& find, int16_t matchCase, int16_t wholeWord, int16_t patternMatch,
                  int16_t soundsLike, int16_t direction, int16_t wrap) {
        instance_->checkRunning();
        // Starts from fresh options, so a setting that WordBasic does not pass falls back to its
        // default instead of carrying over from the previous find. Any nonzero flag counts as on,
        // -1 as well as 1.
        FindOptions options;
        options.text = find;
        options.matchCase = matchCase != 0;
        options.wholeWord = wholeWord != 0;
        options.wildcards = patternMatch != 0;
        options.soundsLike = soundsLike != 0;
        instance_->basic.lastFind = options;
        direction_ = direction;
        wrap_ = wrap;
    }

    // Searches from the insertion point (down) or before the selection (up); a match is
    // selected, so the next search goes on after it.
    void findNext() {
        const auto document = instance_->active();
        document->checkTextReadable();
        // Cleared before the finder is made, because a rejected search text throws there and must
        // not leave an earlier success standing.
        instance_->basic.lastFound = false;
        const Finder finder = finderFor(*instance_->basic.lastFind);
        // The text may have become shorter since the selection was set, and the selection's ends
        // are used as search bounds below.
        clampSelection(*document);
        const QString& text = document->story().text;
        // Only 1 means up; any other direction searches down. Wrapping likewise happens only for
        // 1.
        const bool up = direction_ == 1;
        std::optional<Match> match =
            up ? previousMatch(finder, text, 0, document->selectionStart)
               : nextMatch(finder, text, document->selectionEnd, text.size());
        // The second search covers the far side of the selection. With 20 characters and 4 to 7
        // selected, a downward search looks at 7 to 20 and then at 0 to 4. When nothing is found,
        // the selection stays where it was.
        if (!match && wrap_ == 1)
            match = up ? previousMatch(finder, text, document->selectionEnd, text.size())
                       : nextMatch(finder, text, 0, document->selectionStart);
        if (!match)
            return;
        instance_->basic.lastFound = true;
        document->selectionStart = match->start;
        document->selectionEnd = match->end;
    }

    // The start is limited first, so that the lower bound given to std::clamp never exceeds the
    // upper one. With length 10, a selection of 4 to 15 becomes 4 to 10, and 12 to 15 becomes an
    // empty one at 10.
    static void clampSelection(OpenDocument& document) {
        const qsizetype length = document.storyLength();
        document.selectionStart = std::min(document.selectionStart, length);
        document.selectionEnd = std::clamp(document.selectionEnd, document.selectionStart, length);
    }

    std::shared_ptr<WordInstance> instance_;
    // A new object starts by searching down without wrapping, even when the instance already holds
    // a find it can repeat.
    int16_t direction_ = 0;
    int16_t wrap_ = 0;
};

} // namespace

std::shared_ptr<word::WordBasic> basicObject(std::shared_ptr<WordInstance> instance) {
    // The check has to come before the move below, which leaves `instance` empty.
    instance->checkRunning();
    return std::make_shared<BasicObject>(std::move(instance));
}

} // namespace wordproc
