/*
 * Offers Word's object model as light wrappers over the running instance, its open documents and a
 * shared range state. Asking a document for its content creates a new range state, and the Range,
 * Find, Replacement and Font objects reached from it all share that state. Settings made through
 * one are therefore seen by the others, and a successful find moves the range they all refer to.
 * Members check that their target is still usable before they touch it, either directly or through
 * the call they pass on to.
 */
#include "wordproc/dialects/object_model.h"

#include "wordproc/dialects/code_panes.h"
#include "wordproc/dialects/range_state.h"

namespace wordproc {

namespace {

using word::AutomationError;

class ReplacementFontObject : public word::Font {
public:
    explicit ReplacementFontObject(std::shared_ptr<RangeState> range) : range_(std::move(range)) {}
    int32_t ColorIndex() override {
        range_->check();
        // A colour that was never set reads as 0, the same as one set to 0; reading does not set
        // it.
        return range_->find.replacementFormat.colorIndex.value_or(0);
    }
    void setColorIndex(int32_t index) override {
        range_->check();
        // Refused before anything is stored, so a bad index leaves the earlier colour in place.
        if (index < 0 || index > 16)
            throw AutomationError(
                QStringLiteral("The colour index %1 is out of range (0 to 16).").arg(index));
        range_->find.replacementFormat.colorIndex = index;
    }
    bool Bold() override {
        range_->check();
        return range_->find.replacementFormat.bold.value_or(false);
    }
    void setBold(bool bold) override {
        range_->check();
        // Setting false is not the same as leaving bold unset: the format then holds a value,
        // although both read back as false.
        range_->find.replacementFormat.bold = bold;
    }

private:
    std::shared_ptr<RangeState> range_;
};

class ReplacementObject : public word::Replacement {
public:
    explicit ReplacementObject(std::shared_ptr<RangeState> range) : range_(std::move(range)) {}
    void ClearFormatting() override {
        range_->check();
        // Returns colour and bold to unset, which assigning 0 and false would not do. The
        // replacement text is kept.
        range_->find.replacementFormat = {};
    }
    QString Text() override {
        range_->check();
        return range_->find.replacementText;
    }
    void setText(const QString& text) override {
        range_->check();
        range_->find.replacementText = text;
    }
    std::shared_ptr<word::Font> Font() override {
        range_->check();
        // The font object shares the range state, so it goes on working after this object and the
        // Range it came from are released.
        return std::make_shared<ReplacementFontObject>(range_);
    }

private:
    std::shared_ptr<RangeState> range_;
};

class FindObject : public word::Find {
public:
    explicit FindObject(std::shared_ptr<RangeState> range) : range_(std::move(range)) {}
    // Find formatting is not kept (nothing sets it), so clearing it only checks the object.
    void ClearFormatting() override { range_->check(); }
    QString Text() override { return options().text; }
    void setText(const QString& text) override { options().text = text; }
    bool MatchCase() override { return options().matchCase; }
    void setMatchCase(bool on) override { options().matchCase = on; }
    bool MatchWildcards() override { return options().wildcards; }
    void setMatchWildcards(bool on) override { options().wildcards = on; }
    bool MatchSoundsLike() override { return options().soundsLike; }
    void setMatchSoundsLike(bool on) override { options().soundsLike = on; }
    bool MatchWholeWord() override { return options().wholeWord; }
    void setMatchWholeWord(bool on) override { options().wholeWord = on; }
    bool MatchAllWordForms() override { return options().allWordForms; }
    void setMatchAllWordForms(bool on) override { options().allWordForms = on; }
    std::shared_ptr<word::Replacement> Replacement() override {
        range_->check();
        return std::make_shared<ReplacementObject>(range_);
    }
    // Arguments that are given overwrite the stored settings and stay for later calls; those left
    // out keep what was stored. After a call with MatchCase true, a call without arguments is
    // still case-sensitive.
    bool Execute(const word::ExecuteArgs& args) override {
        range_->check();
        FindSettings& find = range_->find;
        FindOptions& o = find.options;
        // A given but empty text replaces the stored one; only a missing argument keeps it.
        if (args.FindText)
            o.text = *args.FindText;
        o.matchCase = args.MatchCase.value_or(o.matchCase);
        o.wholeWord = args.MatchWholeWord.value_or(o.wholeWord);
        o.wildcards = args.MatchWildcards.value_or(o.wildcards);
        o.soundsLike = args.MatchSoundsLike.value_or(o.soundsLike);
        o.allWordForms = args.MatchAllWordForms.value_or(o.allWordForms);
        find.forward = args.Forward.value_or(find.forward);
        find.wrap = args.Wrap.value_or(find.wrap);
        find.format = args.Format.value_or(find.format);
        if (args.ReplaceWith)
            find.replacementText = *args.ReplaceWith;
        // Replace is the one argument that is not remembered: without it, a call only finds. The
        // settings above are already stored at this point, so they remain even if the search
        // throws. A single find that succeeds narrows the range to the match, which is how
        // Range.Text then gives the found text.
        return executeFind(*range_, args.Replace.value_or(0));
    }
    bool Found() override {
        range_->check();
        // The result of the latest search on this range state; other ranges over the same document
        // have their own.
        return range_->find.found;
    }

private:
    // Returns the stored options themselves, so the setters above write straight into the shared
    // state. The check runs on every access, reading or writing.
    FindOptions& options() {
        range_->check();
        return range_->find.options;
    }
    std::shared_ptr<RangeState> range_;
};

class RangeObject : public word::Range {
public:
    explicit RangeObject(std::shared_ptr<RangeState> range) : range_(std::move(range)) {}
    std::shared_ptr<word::Find> Find() override {
        range_->check();
        return std::make_shared<FindObject>(range_);
    }
    QString Text() override {
        range_->check();
        // The end is exclusive: a range from 4 to 7 gives the three UTF-16 units at 4, 5 and 6.
        return range_->document->story().text.mid(range_->start, range_->end - range_->start);
    }
    int32_t Start() override {
        range_->check();
        return int32_t(range_->start);
    }
    int32_t End() override {
        range_->check();
        return int32_t(range_->end);
    }

private:
    std::shared_ptr<RangeState> range_;
};

class DocumentObject : public word::Document {
public:
    DocumentObject(std::shared_ptr<WordInstance> instance, std::shared_ptr<OpenDocument> document)
        : instance_(std::move(instance)), document_(std::move(document)) {}
    std::shared_ptr<word::Range> Content() override {
        check();
        // Every call starts a separate range with default find settings. To step through matches,
        // a caller has to keep one Range or Find object, because asking for the content again
        // starts over from the whole story.
        auto range = std::make_shared<RangeState>();
        range->instance = instance_;
        range->document = document_;
        range->end = document_->storyLength();
        return std::make_shared<RangeObject>(range);
    }
    void Save() override {
        check();
        document_->save();
    }
    void Compare(const QString& name) override {
        check();
        // Compares this object's document, which need not be the active one.
        instance_->compare(document_, name);
    }
    std::shared_ptr<word::Application> Application() override {
        check();
        return applicationObject(instance_);
    }
    QString FullName() override {
        check();
        return document_->fullName();
    }

private:
    // Both checks are needed: Word may still be running after this particular document has been
    // closed.
    void check() const {
        instance_->checkRunning();
        document_->checkOpen();
    }
    std::shared_ptr<WordInstance> instance_;
    std::shared_ptr<OpenDocument> document_;
};

class DocumentsObject : public word::Documents {
public:
    explicit DocumentsObject(std::shared_ptr<WordInstance> instance)
        : instance_(std::move(instance)) {}
    std::shared_ptr<word::Document> Open(const QString& fileName,
                                         const word::OpenArgs& args) override {
        // Counted before opening, since growth of the list is the sign that a document was really
        // added.
        const qsizetype before = instance_->documents().size();
        const auto document = instance_->open(fileName);
        // Opening a document that is already open does not lengthen the list, so its read-only
        // state is left as it was. For a newly added one, a missing ReadOnly means writable.
        if (instance_->documents().size() > before)
            document->readOnly = args.ReadOnly.value_or(false);
        return documentObject(instance_, document);
    }
    std::shared_ptr<word::Document> Item(int32_t index) override {
        instance_->checkRunning();
        const auto& documents = instance_->documents();
        // Numbering starts at 1, so with two documents open 1 and 2 are valid, and 0 is an error
        // instead of reading index -1.
        if (index < 1 || index > documents.size())
            throw AutomationError(
                QStringLiteral("The requested member of the collection does not exist (%1 of %2).")
                    .arg(index)
                    .arg(documents.size()));
        return documentObject(instance_, documents[index - 1]);
    }
    int32_t Count() override {
        instance_->checkRunning();
        return int32_t(instance_->documents().size());
    }
    // The argument is ignored: it makes no difference to what is saved or how.
    void Save(std::optional<bool>) override { instance_->saveAll(); }

private:
    std::shared_ptr<WordInstance> instance_;
};

class ApplicationObject : public word::Application {
public:
    explicit ApplicationObject(std::shared_ptr<WordInstance> instance)
        : instance_(std::move(instance)) {}
    bool Visible() override {
        instance_->checkRunning();
        return instance_->isVisible();
    }
    void setVisible(bool visible) override {
        instance_->checkRunning();
        instance_->setVisible(visible);
    }
    void Quit(std::optional<int32_t> saveChanges, std::optional<int32_t>,
              std::optional<bool>) override {
        // An omitted saveChanges is passed on as -2. The other two arguments have no effect.
        instance_->quit(saveChanges.value_or(-2));
    }
    std::shared_ptr<word::Documents> Documents() override {
        instance_->checkRunning();
        return std::make_shared<DocumentsObject>(instance_);
    }
    std::shared_ptr<word::Document> ActiveDocument() override {
        return documentObject(instance_, instance_->active());
    }

private:
    std::shared_ptr<WordInstance> instance_;
};

// Holds a function that supplies the instance, not an instance, and calls it anew for each member.
// The object can thus outlive one instance and go on with whichever the function returns next.
class GlobalObject : public word::Global {
public:
    explicit GlobalObject(std::function<std::shared_ptr<WordInstance>()> current)
        : current_(std::move(current)) {}
    std::shared_ptr<word::Documents> Documents() override {
        return std::make_shared<DocumentsObject>(current_());
    }
    std::shared_ptr<word::Document> ActiveDocument() override {
        // Asked for once, so that the document and the instance it is paired with belong together.
        const auto instance = current_();
        return documentObject(instance, instance->active());
    }
    std::shared_ptr<word::Application> Application() override {
        return applicationObject(current_());
    }
    std::shared_ptr<word::VBE> VBE() override { return vbeObject(current_()); }

private:
    std::function<std::shared_ptr<WordInstance>()> current_;
};

} // namespace

std::shared_ptr<word::Application> applicationObject(std::shared_ptr<WordInstance> instance) {
    // This check and those in documentObject() run before the pointers are moved into the new
    // object, as they would be empty afterwards.
    instance->checkRunning();
    return std::make_shared<ApplicationObject>(std::move(instance));
}

std::shared_ptr<word::Document> documentObject(std::shared_ptr<WordInstance> instance,
                                               std::shared_ptr<OpenDocument> document) {
    instance->checkRunning();
    document->checkOpen();
    return std::make_shared<DocumentObject>(std::move(instance), std::move(document));
}

std::shared_ptr<word::Global> globalObject(std::function<std::shared_ptr<WordInstance>()> current) {
    // Nothing is checked and `current` is not called yet, so the global object can be made before
    // there is an instance.
    return std::make_shared<GlobalObject>(std::move(current));
}

} // namespace wordproc
