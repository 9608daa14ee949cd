/*
 * Stands in for Word's automation objects in tests: the fakes do no document work but pass each
 * member call to one Recorder. The Recorder first writes the call down, then throws if a failure
 * is due, hands back a queued answer, or returns the fallback the fake supplied. Objects reached
 * from one RecordingWord share its State, which holds the pointer to that Recorder and the list of
 * open documents, so a document opened through one object is seen through another. Other values,
 * such as a font's colour, live in the single fake they were set on. Failures and answers must be
 * queued before the call they are meant for.
 */
#include "word/fake/recording_word.h"

namespace word::fake {

namespace {

// Renders an argument so that its type shows as well as its value: the text 1 gives "1" in quotes,
// a 16-bit 1 gives 1s and a 32-bit 1 gives 1l. The type comparison is exact, so a value stored
// with the wrong width gets the wrong suffix.
QString argText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QString>())
        return QStringLiteral("\"%1\"").arg(v.toString());
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.metaType() == QMetaType::fromType<int16_t>())
        return QString::number(v.value<int16_t>()) + u's';
    if (v.metaType() == QMetaType::fromType<int32_t>())
        return QString::number(v.value<int32_t>()) + u'l';
    // Other types fall back to QVariant's own text, which is empty for an invalid value or for a
    // list that has no string form.
    return v.toString();
}

// A plain int16_t would be promoted to int on its way into a QVariant and then print with the
// suffix l; fromValue keeps the 16-bit type.
QVariant i16(int16_t v) {
    return QVariant::fromValue(v);
}
QVariant i32(int32_t v) {
    return QVariant::fromValue(v);
}

} // namespace

// Builds a line such as Documents#1.Open(FileName:="a.doc", ReadOnly:=true) -> Document#1. The
// arrow part appears only when the call was recorded with a result label.
QString Call::text() const {
    QStringList parts;
    for (int i = 0; i < args.size(); ++i) {
        const QString value = argText(args[i]);
        // names may be shorter than args or hold empty entries; such arguments are written by
        // position, without a name.
        parts.append(i < names.size() && !names[i].isEmpty()
                         ? names[i] + QStringLiteral(":=") + value
                         : value);
    }
    QString s = object + u'.' + member + u'(' + parts.join(QStringLiteral(", ")) + u')';
    if (!result.isEmpty())
        s += QStringLiteral(" -> ") + result;
    return s;
}

// Lets the first `after` matching calls through, then makes the next `times` fail. With times 1
// and after 2, calls one and two pass, the third throws and the rule is gone. A times of zero or
// less is never counted down, so the rule stays for good.
void Recorder::failOn(const QString& key, int times, int after) {
    failures_.append({key, times, after, {}});
}

// Here `raise` runs at the moment of failure and may throw an exception of its own; if it returns
// normally, call() still throws an AutomationError.
void Recorder::failOn(const QString& key, int times, std::function<void()> raise) {
    failures_.append({key, times, 0, std::move(raise)});
}

// The values are handed out one per matching call, in order. When they run out, a later entry with
// a matching key takes over, and after that the caller's fallback.
void Recorder::answer(const QString& key, const QVariantList& values) {
    std::deque<QVariant> queue(values.begin(), values.end());
    answers_.append({key, std::move(queue)});
}

// Filters on the bare member name, whatever the object; an empty name gives the whole record.
QStringList Recorder::lines(const QString& member) const {
    QStringList out;
    for (const Call& c : calls) {
        if (member.isEmpty() || c.member == member)
            out.append(c.text());
    }
    return out;
}

// Calls that ended in an exception are included, since recording comes before the throw.
QStringList Recorder::members() const {
    QStringList out;
    for (const Call& c : calls)
        out.append(c.member);
    return out;
}

// Each kind has its own counter starting at 1, so the second Range made is Range#2 however many
// Fonts came before it.
QString Recorder::label(const QString& kind) {
    return kind + u'#' + QString::number(++counters_[kind]);
}

// A key takes one of three forms: "Save" fits that member on any object, "Document.Save" fits it
// on every Document, and "Document#2.Save" fits it on that one object only.
bool Recorder::matches(const QString& key, const QString& object, const QString& member) {
    const int dot = key.lastIndexOf(u'.');
    if (dot < 0)
        return key == member;
    const QString target = key.left(dot);
    if (key.mid(dot + 1) != member)
        return false;
    // section() cuts the label at the #, so Document#2 also answers to Document; a label without a
    // # is compared whole.
    return target == object || target == object.section(u'#', 0, 0);
}

// The order of the steps is the contract: record, then wordGone, then failures, then answers, then
// the fallback. A call that fails therefore uses up no queued answer.
QVariant Recorder::call(const QString& object, const QString& member, const QVariantList& args,
                        const QVariant& fallback, const QStringList& names, const QString& result) {
    // Appended before anything can throw, so a failed call still shows in the record, along with
    // the label of the object it would have returned.
    calls.append({object, member, args, names, result});
    if (wordGone)
        throw AutomationError(
            QStringLiteral("The remote server machine does not exist or is unavailable"));
    for (int i = 0; i < failures_.size(); ++i) {
        Failure& f = failures_[i];
        if (!matches(f.key, object, member))
            continue;
        // A rule still waiting lets this call pass but does not end the search: a later rule with
        // a matching key can still make the same call fail.
        if (f.after > 0) {
            --f.after;
            continue;
        }
        // Copied out first because removeAt() below invalidates the reference f, and because
        // `raise` may itself change the list of failures.
        const std::function<void()> raise = f.raise;
        // Only a positive count is reduced; the rule is removed on its last failure, so the next
        // matching call goes through.
        if (f.times > 0 && --f.times == 0)
            failures_.removeAt(i);
        if (raise)
            raise();
        throw AutomationError(QStringLiteral("%1.%2 failed").arg(object, member));
    }
    // Entries with an empty queue stay in the list and are passed over.
    for (auto& [key, queue] : answers_) {
        if (matches(key, object, member) && !queue.empty()) {
            QVariant v = queue.front();
            queue.pop_front();
            return v;
        }
    }
    return fallback;
}

// ---- the fake objects ---------------------------------------------------------------------

struct RecordingWord::State {
    // Points at the recorder inside the RecordingWord and is null once that is destroyed, so
    // members of a fake may be called only while its RecordingWord lives.
    Recorder* recorder = nullptr;
    // New documents are prepended, so the latest one is also the active document: after opening a
    // and then b, b is item 1 and a is item 2.
    QList<std::shared_ptr<Document>> documents; // front is item 1
};

namespace {

using State = RecordingWord::State;

// Base of the fakes: gives each its label at construction and routes its calls to the shared
// Recorder. Getters that return an object build a new fake each time, so two calls to Font() yield
// Font#1 and Font#2, and a colour set on the first is not seen on the second.
class FakeObject {
protected:
    FakeObject(std::shared_ptr<State> state, const QString& kind)
        : state_(std::move(state)), label_(state_->recorder->label(kind)) {}
    // Returns the queued answer or `fallback`, and lets the Recorder's exceptions pass through.
    // Code placed after a rec() call therefore runs only if the call succeeded, which the fakes
    // rely on to leave their state unchanged on failure.
    QVariant rec(const QString& member, const QVariantList& args = {},
                 const QVariant& fallback = QVariant(), const QStringList& names = {},
                 const QString& result = QString()) {
        return state_->recorder->call(label_, member, args, fallback, names, result);
    }
    Recorder& recorder() { return *state_->recorder; }
    // Must stay declared before label_: members are initialised in declaration order, and label_
    // is obtained through state_.
    std::shared_ptr<State> state_;
    QString label_;

public:
    const QString& label() const { return label_; }
};

class FakeFont : public Font, public FakeObject {
public:
    explicit FakeFont(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Font")) {}
    // Reads back the last colour set on this same object unless an answer is queued, which then
    // wins for that call without altering color_.
    int32_t ColorIndex() override {
        return rec(QStringLiteral("ColorIndex"), {}, color_).value<int32_t>();
    }
    void setColorIndex(int32_t index) override {
        // Recorded before the field changes, so a setter that is made to fail leaves the old
        // colour in place.
        rec(QStringLiteral("setColorIndex"), {i32(index)});
        color_ = index;
    }
    bool Bold() override { return rec(QStringLiteral("Bold"), {}, bold_).toBool(); }
    void setBold(bool bold) override {
        rec(QStringLiteral("setBold"), {bold});
        bold_ = bold;
    }

private:
    int32_t color_ = 0;
    bool bold_ = false;
};

class FakeReplacement : public Replacement, public FakeObject {
public:
    explicit FakeReplacement(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Replacement")) {}
    void ClearFormatting() override { rec(QStringLiteral("ClearFormatting")); }
    QString Text() override { return rec(QStringLiteral("Text"), {}, text_).toString(); }
    void setText(const QString& text) override {
        rec(QStringLiteral("setText"), {text});
        text_ = text;
    }
    std::shared_ptr<word::Font> Font() override {
        // Created before the call is recorded because its label is the recorded result. The number
        // is used up even if the call then throws.
        auto font = std::make_shared<FakeFont>(state_);
        rec(QStringLiteral("Font"), {}, {}, {}, font->label());
        return font;
    }

private:
    QString text_;
};

// Only the search text is remembered. The match options are recorded but not stored, so
// MatchCase() gives false even after setMatchCase(true) unless an answer is queued, and
// ClearFormatting() leaves the text alone.
class FakeFind : public Find, public FakeObject {
public:
    explicit FakeFind(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Find")) {}
    void ClearFormatting() override { rec(QStringLiteral("ClearFormatting")); }
    QString Text() override { return rec(QStringLiteral("Text"), {}, text_).toString(); }
    void setText(const QString& text) override {
        rec(QStringLiteral("setText"), {text});
        text_ = text;
    }
    bool MatchCase() override { return rec(QStringLiteral("MatchCase"), {}, false).toBool(); }
    void setMatchCase(bool on) override { rec(QStringLiteral("setMatchCase"), {on}); }
    bool MatchWildcards() override {
        return rec(QStringLiteral("MatchWildcards"), {}, false).toBool();
    }
    void setMatchWildcards(bool on) override { rec(QStringLiteral("setMatchWildcards"), {on}); }
    bool MatchSoundsLike() override {
        return rec(QStringLiteral("MatchSoundsLike"), {}, false).toBool();
    }
    void setMatchSoundsLike(bool on) override { rec(QStringLiteral("setMatchSoundsLike"), {on}); }
    bool MatchWholeWord() override {
        return rec(QStringLiteral("MatchWholeWord"), {}, false).toBool();
    }
    void setMatchWholeWord(bool on) override { rec(QStringLiteral("setMatchWholeWord"), {on}); }
    bool MatchAllWordForms() override {
        return rec(QStringLiteral("MatchAllWordForms"), {}, false).toBool();
    }
    void setMatchAllWordForms(bool on) override {
        rec(QStringLiteral("setMatchAllWordForms"), {on});
    }
    std::shared_ptr<word::Replacement> Replacement() override {
        auto r = std::make_shared<FakeReplacement>(state_);
        rec(QStringLiteral("Replacement"), {}, {}, {}, r->label());
        return r;
    }
    // Records only the arguments that were given, each with its name, as a Visual Basic call with
    // named arguments would read. No search takes place.
    bool Execute(const ExecuteArgs& a) override {
        QVariantList args;
        QStringList names;
        // Appends to both lists or to neither, which keeps names[i] matched to args[i]. The value
        // goes in with its own type, so its width still shows in the recorded text.
        auto add = [&](const char* name, const auto& value) {
            if (value) {
                args.append(QVariant::fromValue(*value));
                names.append(QString::fromLatin1(name));
            }
        };
        // The order of these lines is the order in the recorded text, and expectations that
        // compare whole lines depend on it.
        add("FindText", a.FindText);
        add("MatchCase", a.MatchCase);
        add("MatchWholeWord", a.MatchWholeWord);
        add("MatchWildcards", a.MatchWildcards);
        add("MatchSoundsLike", a.MatchSoundsLike);
        add("MatchAllWordForms", a.MatchAllWordForms);
        add("Forward", a.Forward);
        add("Wrap", a.Wrap);
        add("Format", a.Format);
        add("ReplaceWith", a.ReplaceWith);
        add("Replace", a.Replace);
        // False means nothing was found. To let a caller's loop run twice, queue true, true; the
        // third call then falls back to false.
        return rec(QStringLiteral("Execute"), args, false, names).toBool();
    }
    // Not linked to Execute(): a test that queues true there must queue an answer for Found as
    // well if the caller reads it.
    bool Found() override { return rec(QStringLiteral("Found"), {}, false).toBool(); }

private:
    QString text_;
};

// Has no text behind it: Text is empty and Start and End are 0 unless answers are queued.
class FakeRange : public Range, public FakeObject {
public:
    explicit FakeRange(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Range")) {}
    std::shared_ptr<word::Find> Find() override {
        auto f = std::make_shared<FakeFind>(state_);
        rec(QStringLiteral("Find"), {}, {}, {}, f->label());
        return f;
    }
    QString Text() override { return rec(QStringLiteral("Text"), {}, QString()).toString(); }
    int32_t Start() override { return rec(QStringLiteral("Start"), {}, i32(0)).value<int32_t>(); }
    int32_t End() override { return rec(QStringLiteral("End"), {}, i32(0)).value<int32_t>(); }
};

class FakeApplication;

class FakeDocument : public Document,
                     public FakeObject,
                     public std::enable_shared_from_this<FakeDocument> {
public:
    // The name is kept exactly as passed and comes back from FullName(); a relative path is not
    // made absolute.
    FakeDocument(std::shared_ptr<State> s, QString name)
        : FakeObject(std::move(s), QStringLiteral("Document")), name_(std::move(name)) {}
    std::shared_ptr<Range> Content() override {
        auto r = std::make_shared<FakeRange>(state_);
        rec(QStringLiteral("Content"), {}, {}, {}, r->label());
        return r;
    }
    void Save() override { rec(QStringLiteral("Save")); }
    void Compare(const QString& name) override { rec(QStringLiteral("Compare"), {name}); }
    std::shared_ptr<word::Application> Application() override;
    QString FullName() override { return rec(QStringLiteral("FullName"), {}, name_).toString(); }

private:
    QString name_;
};

class FakeDocuments : public Documents, public FakeObject {
public:
    explicit FakeDocuments(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Documents")) {}
    // Opens no file, so any path succeeds unless a failure is queued. Opening the same path twice
    // gives two separate documents.
    std::shared_ptr<Document> Open(const QString& fileName, const OpenArgs& a) override {
        QVariantList args{fileName};
        QStringList names{QStringLiteral("FileName")};
        auto add = [&](const char* name, const auto& value) {
            if (value) {
                args.append(QVariant::fromValue(*value));
                names.append(QString::fromLatin1(name));
            }
        };
        add("ConfirmConversions", a.ConfirmConversions);
        add("ReadOnly", a.ReadOnly);
        add("AddToRecentFiles", a.AddToRecentFiles);
        add("PasswordDocument", a.PasswordDocument);
        add("PasswordTemplate", a.PasswordTemplate);
        add("Revert", a.Revert);
        add("WritePasswordDocument", a.WritePasswordDocument);
        add("WritePasswordTemplate", a.WritePasswordTemplate);
        add("Format", a.Format);
        auto doc = std::make_shared<FakeDocument>(state_, fileName);
        rec(QStringLiteral("Open"), args, {}, names, doc->label());
        // Comes after rec(), so an Open that is made to fail leaves the list, and with it the
        // active document, as it was.
        state_->documents.prepend(doc);
        return doc;
    }
    std::shared_ptr<Document> Item(int32_t index) override {
        std::shared_ptr<Document> doc;
        // Indexes count from 1 as in Word: with two documents open, 1 and 2 are valid, while 0 and
        // 3 leave doc null and lead to the exception below.
        if (index >= 1 && index <= state_->documents.size())
            doc = state_->documents[index - 1];
        const QString result = doc ? dynamic_cast<FakeDocument&>(*doc).label() : QString();
        // The return value is dropped, so an answer queued for Item is used up without changing
        // which document comes back. A bad index is recorded too, with no result label.
        rec(QStringLiteral("Item"), {i32(index)}, {}, {}, result);
        if (!doc)
            throw AutomationError(
                QStringLiteral("The requested member of the collection does not exist."));
        return doc;
    }
    // Follows the shared list; a queued answer changes only the number reported, not what Item()
    // accepts.
    int32_t Count() override {
        return rec(QStringLiteral("Count"), {}, i32(int32_t(state_->documents.size())))
            .value<int32_t>();
    }
    void Save(std::optional<bool> noPrompt) override {
        QVariantList args;
        if (noPrompt)
            args.append(*noPrompt);
        // Recorded by position: Save(true) when a value was given, Save() when it was not.
        rec(QStringLiteral("Save"), args);
    }
};

// Visibility belongs to this one object and starts as false; another Application fetched later
// does not see what was set here.
class FakeApplication : public Application, public FakeObject {
public:
    explicit FakeApplication(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Application")) {}
    bool Visible() override { return rec(QStringLiteral("Visible"), {}, visible_).toBool(); }
    void setVisible(bool visible) override {
        rec(QStringLiteral("setVisible"), {visible});
        visible_ = visible;
    }
    void Quit(std::optional<int32_t> saveChanges, std::optional<int32_t> originalFormat,
              std::optional<bool> routeDocument) override {
        QVariantList args;
        QStringList names;
        if (saveChanges) {
            args.append(i32(*saveChanges));
            names.append(QStringLiteral("SaveChanges"));
        }
        if (originalFormat) {
            args.append(i32(*originalFormat));
            names.append(QStringLiteral("OriginalFormat"));
        }
        if (routeDocument) {
            args.append(*routeDocument);
            names.append(QStringLiteral("RouteDocument"));
        }
        rec(QStringLiteral("Quit"), args, {}, names);
        // Runs only if the recorded Quit did not throw. Documents a caller still holds live on and
        // keep recording, but ActiveDocument() now throws until another is opened.
        state_->documents.clear();
    }
    std::shared_ptr<word::Documents> Documents() override {
        auto d = std::make_shared<FakeDocuments>(state_);
        rec(QStringLiteral("Documents"), {}, {}, {}, d->label());
        return d;
    }
    // Returns the existing front document under the label it already has, not a new fake. With
    // none open the attempt is recorded first and then throws.
    std::shared_ptr<Document> ActiveDocument() override {
        std::shared_ptr<Document> doc =
            state_->documents.isEmpty() ? nullptr : state_->documents.front();
        rec(QStringLiteral("ActiveDocument"), {}, {}, {},
            doc ? dynamic_cast<FakeDocument&>(*doc).label() : QString());
        if (!doc)
            throw AutomationError(
                QStringLiteral("This command is not available because no document is open."));
        return doc;
    }

private:
    bool visible_ = false;
};

// Defined here rather than in the class because make_shared needs FakeApplication to be complete.
std::shared_ptr<word::Application> FakeDocument::Application() {
    auto a = std::make_shared<FakeApplication>(state_);
    rec(QStringLiteral("Application"), {}, {}, {}, a->label());
    return a;
}

class FakeCodeModule : public CodeModule, public FakeObject {
public:
    explicit FakeCodeModule(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("CodeModule")) {}
    QString Name() override {
        return rec(QStringLiteral("Name"), {}, QStringLiteral("Module1")).toString();
    }
    int32_t CountOfLines() override {
        return rec(QStringLiteral("CountOfLines"), {}, i32(0)).value<int32_t>();
    }
    QString Lines(int32_t startLine, int32_t count) override {
        return rec(QStringLiteral("Lines"), {i32(startLine), i32(count)}, QString()).toString();
    }
    // Changes no stored text: Lines() and CountOfLines() answer as before, so a test that needs
    // the new line back must queue it.
    void ReplaceLine(int32_t line, const QString& text) override {
        rec(QStringLiteral("ReplaceLine"), {i32(line), text});
    }
    // The answer is a bool, or a list {found, startLine, startColumn, endLine, endColumn}.
    bool Find(const QString& target, int32_t& startLine, int32_t& startColumn, int32_t& endLine,
              int32_t& endColumn, bool wholeWord, bool matchCase, bool patternSearch) override {
        // The four positions are recorded with the values the caller passed in, before any answer
        // overwrites them.
        const QVariant v = rec(QStringLiteral("Find"),
                               {target, i32(startLine), i32(startColumn), i32(endLine),
                                i32(endColumn), wholeWord, matchCase, patternSearch},
                               false);
        if (v.metaType() == QMetaType::fromType<QVariantList>()) {
            const QVariantList l = v.toList();
            // A list of another length leaves the caller's positions untouched; its first item
            // still decides the result, and an empty list counts as not found. With five items the
            // positions are written even when the first is false.
            if (l.size() == 5) {
                startLine = l[1].toInt();
                startColumn = l[2].toInt();
                endLine = l[3].toInt();
                endColumn = l[4].toInt();
            }
            return !l.isEmpty() && l[0].toBool();
        }
        return v.toBool();
    }
};

class FakeCodePane : public CodePane, public FakeObject {
public:
    explicit FakeCodePane(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("CodePane")) {}
    std::shared_ptr<word::CodeModule> CodeModule() override {
        auto m = std::make_shared<FakeCodeModule>(state_);
        rec(QStringLiteral("CodeModule"), {}, {}, {}, m->label());
        return m;
    }
};

class FakeCodePanes : public CodePanes, public FakeObject {
public:
    explicit FakeCodePanes(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("CodePanes")) {}
    int32_t Count() override { return rec(QStringLiteral("Count"), {}, i32(0)).value<int32_t>(); }
    // Unlike Documents, there is no range check: any index yields a new pane, although Count()
    // says 0 unless an answer is queued.
    std::shared_ptr<CodePane> Item(int32_t index) override {
        auto p = std::make_shared<FakeCodePane>(state_);
        rec(QStringLiteral("Item"), {i32(index)}, {}, {}, p->label());
        return p;
    }
};

class FakeVBE : public VBE, public FakeObject {
public:
    explicit FakeVBE(std::shared_ptr<State> s) : FakeObject(std::move(s), QStringLiteral("VBE")) {}
    std::shared_ptr<word::CodePanes> CodePanes() override {
        auto p = std::make_shared<FakeCodePanes>(state_);
        rec(QStringLiteral("CodePanes"), {}, {}, {}, p->label());
        return p;
    }
};

// Offers the same documents as FakeApplication, since both read the shared State; only the label
// in the record tells which way the caller went.
class FakeGlobal : public Global, public FakeObject {
public:
    explicit FakeGlobal(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("Global")) {}
    std::shared_ptr<word::Documents> Documents() override {
        auto d = std::make_shared<FakeDocuments>(state_);
        rec(QStringLiteral("Documents"), {}, {}, {}, d->label());
        return d;
    }
    std::shared_ptr<Document> ActiveDocument() override {
        std::shared_ptr<Document> doc =
            state_->documents.isEmpty() ? nullptr : state_->documents.front();
        rec(QStringLiteral("ActiveDocument"), {}, {}, {},
            doc ? dynamic_cast<FakeDocument&>(*doc).label() : QString());
        if (!doc)
            throw AutomationError(
                QStringLiteral("This command is not available because no document is open."));
        return doc;
    }
    std::shared_ptr<word::Application> Application() override {
        auto a = std::make_shared<FakeApplication>(state_);
        rec(QStringLiteral("Application"), {}, {}, {}, a->label());
        return a;
    }
    std::shared_ptr<word::VBE> VBE() override {
        auto v = std::make_shared<FakeVBE>(state_);
        rec(QStringLiteral("VBE"), {}, {}, {}, v->label());
        return v;
    }
};

// Only records: FileOpen() adds nothing to the shared document list, so a later ActiveDocument()
// does not see that file. Its numbers are 16-bit and print with the suffix s, as in
// FileOpen("a.doc", 1s).
class FakeWordBasic : public WordBasic, public FakeObject {
public:
    explicit FakeWordBasic(std::shared_ptr<State> s)
        : FakeObject(std::move(s), QStringLiteral("WordBasic")) {}
    void FileOpen(const QString& name, int16_t confirm) override {
        rec(QStringLiteral("FileOpen"), {name, i16(confirm)});
    }
    void FileSave() override { rec(QStringLiteral("FileSave")); }
    void FileSaveAll(int16_t save) override { rec(QStringLiteral("FileSaveAll"), {i16(save)}); }
    void AppShow() override { rec(QStringLiteral("AppShow")); }
    void AppHide() override { rec(QStringLiteral("AppHide")); }
    void StartOfDocument() override { rec(QStringLiteral("StartOfDocument")); }
    void EditFindClearFormatting() override { rec(QStringLiteral("EditFindClearFormatting")); }
    void EditReplaceClearFormatting() override {
        rec(QStringLiteral("EditReplaceClearFormatting"));
    }
    // The reference parameters are read for the record and never written back.
    void EditFind(QString& find, QString& replace, int16_t direction, int16_t& matchCase,
                  int16_t& wholeWord, int16_t& patternMatch, int16_t& soundsLike, int16_t& findNext,
                  int16_t& replaceOne, int16_t& replaceAll, int16_t& format,
                  int16_t& wrap) override {
        rec(QStringLiteral("EditFind"),
            twelve(find, replace, direction, matchCase, wholeWord, patternMatch, soundsLike,
                   findNext, replaceOne, replaceAll, format, wrap));
    }
    // Shares its member name with the overload above, so a key or filter of "EditFind" covers
    // both; the empty argument list tells them apart in the record.
    void EditFind() override { rec(QStringLiteral("EditFind")); }
    int16_t EditFindFound() override {
        return rec(QStringLiteral("EditFindFound"), {}, i16(0)).value<int16_t>();
    }
    void EditReplace(QString& find, QString& replace, int16_t direction, int16_t& matchCase,
                     int16_t& wholeWord, int16_t& patternMatch, int16_t& soundsLike,
                     int16_t& findNext, int16_t& replaceOne, int16_t& replaceAll, int16_t& format,
                     int16_t& wrap) override {
        rec(QStringLiteral("EditReplace"),
            twelve(find, replace, direction, matchCase, wholeWord, patternMatch, soundsLike,
                   findNext, replaceOne, replaceAll, format, wrap));
    }
    void EditReplaceFont(int16_t color) override {
        rec(QStringLiteral("EditReplaceFont"), {i16(color)}, {}, {QStringLiteral("Color")});
    }
    // Reports no macros by default, so a test that wants names from MacroName() has to queue both
    // the count and the names.
    int16_t CountMacros(int16_t context) override {
        return rec(QStringLiteral("CountMacros"), {i16(context)}, i16(0)).value<int16_t>();
    }
    QString MacroName(int16_t count, int16_t context) override {
        return rec(QStringLiteral("MacroName"), {i16(count), i16(context)}, QString()).toString();
    }
    void ToolsMacro(const QString& name, int16_t run, int16_t edit) override {
        rec(QStringLiteral("ToolsMacro"), {name, i16(run), i16(edit)});
    }
    void ToolsCompareVersions(const QString& name) override {
        rec(QStringLiteral("ToolsCompareVersions"), {name}, {}, {QStringLiteral("Name")});
    }

private:
    // Lays out the arguments common to EditFind and EditReplace: the two strings, then ten numbers
    // in signature order, each wrapped by i16 so that it keeps its 16-bit type.
    static QVariantList twelve(const QString& find, const QString& replace, int16_t direction,
                               int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t f,
                               int16_t g, int16_t h, int16_t i) {
        return {find,   replace, i16(direction), i16(a), i16(b), i16(c),
                i16(d), i16(e),  i16(f),         i16(g), i16(h), i16(i)};
    }
};

} // namespace

RecordingWord::RecordingWord() : state(std::make_shared<State>()) {
    // The state refers to the recorder member itself, so failures and answers queued on it later
    // reach fakes that already exist.
    state->recorder = &recorder;
}

RecordingWord::~RecordingWord() {
    // A fake that a caller still holds keeps the state alive but not the recorder, so the pointer
    // is cleared here.
    state->recorder = nullptr;
    // The open documents share the state that lists them; letting go of them here breaks
    // that cycle, so neither outlives the fake unless a caller still holds it.
    state->documents.clear();
}

std::shared_ptr<WordBasic> RecordingWord::createWordBasic() {
    auto obj = std::make_shared<FakeWordBasic>(state);
    recorder.call(QStringLiteral("Automation"), QStringLiteral("CreateObject"),
                  {QStringLiteral("Word.Basic")}, {}, {}, obj->label());
    // Tested after the call is recorded, so the failed attempt can be checked. The flag stops only
    // the ways of obtaining a first object; fakes already made go on working, whereas wordGone
    // makes every recorded call fail.
    if (recorder.noWord)
        throw AutomationError(QStringLiteral("ActiveX component can't create object"));
    return obj;
}

// Recorded under the same member as createWordBasic(), so a failure keyed "CreateObject" can hit
// either one.
std::shared_ptr<Document> RecordingWord::createDocument() {
    auto doc = std::make_shared<FakeDocument>(state, QStringLiteral("Document1"));
    recorder.call(QStringLiteral("Automation"), QStringLiteral("CreateObject"),
                  {QStringLiteral("Word.Document")}, {}, {}, doc->label());
    if (recorder.noWord)
        throw AutomationError(QStringLiteral("ActiveX component can't create object"));
    // Reached only when creation succeeded, so a failed attempt never becomes the active document.
    state->documents.prepend(doc);
    return doc;
}

// Does not look for the path among the open documents: each call makes a new document and puts it
// in front.
std::shared_ptr<Document> RecordingWord::bindToFile(const QString& path) {
    auto doc = std::make_shared<FakeDocument>(state, path);
    recorder.call(QStringLiteral("Automation"), QStringLiteral("GetObject"), {path}, {}, {},
                  doc->label());
    if (recorder.noWord)
        throw AutomationError(QStringLiteral("ActiveX component can't create object"));
    state->documents.prepend(doc);
    return doc;
}

std::shared_ptr<Global> RecordingWord::global() {
    // The global object is reached without a call of its own; its members are recorded.
    if (recorder.noWord)
        throw AutomationError(QStringLiteral("ActiveX component can't create object"));
    // Since nothing is recorded here, queued failures and wordGone take effect only at the first
    // member called on the object.
    return std::make_shared<FakeGlobal>(state);
}

} // namespace word::fake
