// The automation interface of the word processor that Verbex drives: the WordBasic object
// ("Word.Basic", Word 95) and the Word 97 object model. Every call can fail with
// AutomationError (no Word, the other Word version, a closed document, a rejected pattern).
//
// Objects are reference counted as automation objects are: holding a shared_ptr keeps the
// object, resetting it releases it. Member names are Word's own.
#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace word {

// "The call failed": the one error every automation call may raise.
class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A find that failed for its search text alone: a wildcard pattern Word rejects, a text
// longer than the find takes, or a pattern too costly to finish. The document and Word are
// fine, so a caller can go on with its next search.
class SearchError : public AutomationError {
public:
    using AutomationError::AutomationError;
};

// ---- Word 95: WordBasic ------------------------------------------------------------------

// Commands by name with positional arguments; numbers are 16-bit as in WordBasic.
// EditFind and EditReplace take the twelve fields of WordBasic's EditReplace dialog in order:
// find text, replacement text, direction, match case, whole word, pattern match (wildcards),
// sounds like, find next, replace one, replace all, format, wrap. All but the direction are
// passed by reference.
class WordBasic {
public:
    virtual ~WordBasic() = default;

    virtual void FileOpen(const QString& name, int16_t confirmConversions) = 0;
    virtual void FileSave() = 0;
    virtual void FileSaveAll(int16_t save) = 0;
    virtual void AppShow() = 0;
    virtual void AppHide() = 0;
    virtual void StartOfDocument() = 0;
    virtual void EditFindClearFormatting() = 0;
    virtual void EditReplaceClearFormatting() = 0;
    virtual void EditFind(QString& find, QString& replace, int16_t direction, int16_t& matchCase,
                          int16_t& wholeWord, int16_t& patternMatch, int16_t& soundsLike,
                          int16_t& findNext, int16_t& replaceOne, int16_t& replaceAll,
                          int16_t& format, int16_t& wrap) = 0;
    // Repeats the last find.
    virtual void EditFind() = 0;
    // Non-zero when the last find succeeded (WordBasic's true is -1).
    virtual int16_t EditFindFound() = 0;
    virtual void EditReplace(QString& find, QString& replace, int16_t direction, int16_t& matchCase,
                             int16_t& wholeWord, int16_t& patternMatch, int16_t& soundsLike,
                             int16_t& findNext, int16_t& replaceOne, int16_t& replaceAll,
                             int16_t& format, int16_t& wrap) = 0;
    // Named argument "Color": the colour of the replacement formatting (6 red, 1 black).
    virtual void EditReplaceFont(int16_t color) = 0;
    virtual int16_t CountMacros(int16_t context) = 0;
    virtual QString MacroName(int16_t count, int16_t context) = 0;
    virtual void ToolsMacro(const QString& name, int16_t run, int16_t edit) = 0;
    // Named argument "Name": the file to compare the active document with.
    virtual void ToolsCompareVersions(const QString& name) = 0;
};

// ---- Word 97: the object model -----------------------------------------------------------

class Application;
class Document;
class Documents;
class Range;
class Find;
class Replacement;
class Font;
class VBE;
class CodePanes;
class CodePane;
class CodeModule;

class Font {
public:
    virtual ~Font() = default;
    virtual int32_t ColorIndex() = 0;
    virtual void setColorIndex(int32_t index) = 0;
    virtual bool Bold() = 0;
    virtual void setBold(bool bold) = 0;
};

class Replacement {
public:
    virtual ~Replacement() = default;
    virtual void ClearFormatting() = 0;
    virtual QString Text() = 0;
    virtual void setText(const QString& text) = 0;
    virtual std::shared_ptr<word::Font> Font() = 0;
};

// The named arguments of Find.Execute; an omitted argument keeps the find object's setting.
// `Replace` is wdReplaceNone 0, wdReplaceOne 1, wdReplaceAll 2.
struct ExecuteArgs {
    std::optional<QString> FindText;
    std::optional<bool> MatchCase;
    std::optional<bool> MatchWholeWord;
    std::optional<bool> MatchWildcards;
    std::optional<bool> MatchSoundsLike;
    std::optional<bool> MatchAllWordForms;
    std::optional<bool> Forward;
    std::optional<int32_t> Wrap;
    std::optional<bool> Format;
    std::optional<QString> ReplaceWith;
    std::optional<int32_t> Replace;
};

class Find {
public:
    virtual ~Find() = default;
    virtual void ClearFormatting() = 0;
    virtual QString Text() = 0;
    virtual void setText(const QString& text) = 0;
    virtual bool MatchCase() = 0;
    virtual void setMatchCase(bool on) = 0;
    virtual bool MatchWildcards() = 0;
    virtual void setMatchWildcards(bool on) = 0;
    virtual bool MatchSoundsLike() = 0;
    virtual void setMatchSoundsLike(bool on) = 0;
    virtual bool MatchWholeWord() = 0;
    virtual void setMatchWholeWord(bool on) = 0;
    virtual bool MatchAllWordForms() = 0;
    virtual void setMatchAllWordForms(bool on) = 0;
    virtual std::shared_ptr<word::Replacement> Replacement() = 0;
    // True when found; a successful find narrows the range to the match.
    virtual bool Execute(const ExecuteArgs& args) = 0;
    virtual bool Found() = 0;
};

class Range {
public:
    virtual ~Range() = default;
    virtual std::shared_ptr<word::Find> Find() = 0;
    virtual QString Text() = 0;
    virtual int32_t Start() = 0;
    virtual int32_t End() = 0;
};

class Document {
public:
    virtual ~Document() = default;
    virtual std::shared_ptr<Range> Content() = 0;
    virtual void Save() = 0;
    virtual void Compare(const QString& name) = 0;
    virtual std::shared_ptr<word::Application> Application() = 0;
    virtual QString FullName() = 0;
};

// The optional arguments of Documents.Open after the file name, in Word's order.
struct OpenArgs {
    std::optional<bool> ConfirmConversions;
    std::optional<bool> ReadOnly;
    std::optional<bool> AddToRecentFiles;
    std::optional<QString> PasswordDocument;
    std::optional<QString> PasswordTemplate;
    std::optional<bool> Revert;
    std::optional<QString> WritePasswordDocument;
    std::optional<QString> WritePasswordTemplate;
    std::optional<int32_t> Format;

    // All nine given, as a program opening a plain document passes them: no conversion
    // prompt, not read-only, not added to the recent files, no passwords, no revert, format 0.
    static OpenArgs plainDocument() {
        return {false, false, false, QString(), QString(), false, QString(), QString(), 0};
    }
};

class Documents {
public:
    virtual ~Documents() = default;
    // Opens the file, or activates it when it is open already.
    virtual std::shared_ptr<Document> Open(const QString& fileName, const OpenArgs& args = {}) = 0;
    // 1-based; item 1 is the document opened or activated last.
    virtual std::shared_ptr<Document> Item(int32_t index) = 0;
    virtual int32_t Count() = 0;
    virtual void Save(std::optional<bool> noPrompt = std::nullopt) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual bool Visible() = 0;
    virtual void setVisible(bool visible) = 0;
    // SaveChanges: 0 do not save, -1 save, -2 prompt.
    virtual void Quit(std::optional<int32_t> saveChanges = std::nullopt,
                      std::optional<int32_t> originalFormat = std::nullopt,
                      std::optional<bool> routeDocument = std::nullopt) = 0;
    virtual std::shared_ptr<word::Documents> Documents() = 0;
    virtual std::shared_ptr<Document> ActiveDocument() = 0;
};

class CodeModule {
public:
    virtual ~CodeModule() = default;
    virtual QString Name() = 0;
    virtual int32_t CountOfLines() = 0;
    virtual QString Lines(int32_t startLine, int32_t count) = 0;
    virtual void ReplaceLine(int32_t line, const QString& text) = 0;
    // Searches from the start position to the end position; on success the four positions
    // are set to the match.
    virtual bool Find(const QString& target, int32_t& startLine, int32_t& startColumn,
                      int32_t& endLine, int32_t& endColumn, bool wholeWord, bool matchCase,
                      bool patternSearch) = 0;
};

class CodePane {
public:
    virtual ~CodePane() = default;
    virtual std::shared_ptr<word::CodeModule> CodeModule() = 0;
};

class CodePanes {
public:
    virtual ~CodePanes() = default;
    virtual int32_t Count() = 0;
    virtual std::shared_ptr<CodePane> Item(int32_t index) = 0;
};

class VBE {
public:
    virtual ~VBE() = default;
    virtual std::shared_ptr<word::CodePanes> CodePanes() = 0;
};

// Word 97's global object: what a program reaches without naming an object first.
class Global {
public:
    virtual ~Global() = default;
    virtual std::shared_ptr<word::Documents> Documents() = 0;
    virtual std::shared_ptr<Document> ActiveDocument() = 0;
    virtual std::shared_ptr<word::Application> Application() = 0;
    virtual std::shared_ptr<word::VBE> VBE() = 0;
};

// ---- Reaching Word -----------------------------------------------------------------------

// How a save written behind ended, once it has (Automation::takeSaveOutcome): finished by the
// thread that writes the file, waited for by the one that reports it.
class SaveOutcome {
public:
    // `failure` is empty when the file was written, otherwise why it was not; wakes the waiters.
    void finish(QString failure) {
        {
            const std::lock_guard lock(mutex_);
            failure_ = std::move(failure);
            ready_ = true;
        }
        finished_.notify_all();
    }
    bool isReady() const {
        const std::lock_guard lock(mutex_);
        return ready_;
    }
    // Waits until it is finished: empty when the file was written, otherwise why not.
    QString wait() const {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return ready_; });
        return failure_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    bool ready_ = false;
    QString failure_;
};

// Creating automation objects and binding to files, as the desktop's automation service
// offers them. Creation starts Word when it is not running.
class Automation {
public:
    virtual ~Automation() = default;
    // CreateObject("Word.Basic").
    virtual std::shared_ptr<WordBasic> createWordBasic() = 0;
    // CreateObject("Word.Document"): a new blank document.
    virtual std::shared_ptr<Document> createDocument() = 0;
    // GetObject(path): the document object of that file, opened if needed.
    virtual std::shared_ptr<Document> bindToFile(const QString& path) = 0;
    // The Word 97 global object.
    virtual std::shared_ptr<Global> global() = 0;
    // A hint, not a Word call: the files about to be opened, in the order they will be. An
    // implementation may read them ahead; every call behaves the same either way.
    virtual void prefetch(const QStringList& paths) { (void)paths; }
    // A hint, not a Word call: whether saves may return once the file's new content is made,
    // and finish writing it while later calls go on. An implementation that does so waits for
    // a document's write before any call touches that document, so every call behaves the same
    // either way; only the save's own outcome comes later (takeSaveOutcome).
    virtual void setSavesBehind(bool behind) { (void)behind; }
    // The outcome of the latest save that returned while its file was still being written (a
    // failure means the save failed and the document keeps its changes). Null when that save
    // had finished when it returned, as every save of a Word that does not save behind has.
    // Each outcome is handed out once.
    virtual std::shared_ptr<SaveOutcome> takeSaveOutcome() { return nullptr; }
};

} // namespace word
