// A document open in the word processor: its file, its loaded content, the WordBasic
// insertion point, and whether it has been closed (every later call on it then fails).
#pragma once

#include "platform/file_replace.h"
#include "wordproc/compare/compared_document.h"
#include "wordproc/engine/document_project.h"
#include "wordproc/engine/save_writer.h"
#include "wordproc/formats/format_backend.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace wordproc {

// A file read and parsed, not yet open: all that opening it needs from the disk.
struct ReadFile {
    std::unique_ptr<LoadedDocument> content;
    const FormatBackend* backend = nullptr;
    // Taken before reading: a change while reading shows as a change at the next save.
    std::optional<platform::FileStamp> stamp;
    // The VBA project the file carries, or null.
    std::unique_ptr<DocumentProject> project;
    // Why the text cannot be read although the document opens for its macros; empty when it can.
    QString unreadableText;
};

// Reads and parses the file with the backend that recognises its content; throws
// word::AutomationError naming the file and the reason. Safe on any thread.
ReadFile readFile(const QString& path);

class OpenDocument {
public:
    // Loads the file with the backend that recognises its content; throws
    // word::AutomationError naming the file and the reason.
    static std::shared_ptr<OpenDocument> load(const QString& path);
    ~OpenDocument();
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    // The document of a file read already (see readFile).
    static std::shared_ptr<OpenDocument> fromRead(const QString& path, ReadFile read);
    // A new blank document that has no file yet ("Document1", ...).
    static std::shared_ptr<OpenDocument> blank(const QString& name);
    // A macro-editing window titled `name` over `content` (see macro_text.h); it has no file.
    static std::shared_ptr<OpenDocument> macroWindow(const QString& name,
                                                     std::unique_ptr<LoadedDocument> content);

    QString fullName() const { return path_.isEmpty() ? name_ : path_; }
    QString name() const { return name_; }
    QString path() const { return path_; }
    QString formatName() const { return formatName_; }

    void markClosed() { closed_ = true; }
    // Throws word::AutomationError when the document has been closed.
    void checkOpen() const;

    // The story; a document whose parsed form was let go is read from its file again first
    // (throws word::AutomationError when the file can no longer be read).
    const Story& story() const { return content().story(); }
    qsizetype storyLength() const { return story().text.size(); }
    void apply(const QList<StoryEdit>& edits);
    // Changed since read or saved: its text, or its macro project.
    bool isModified() const;
    // Changes whenever the story may have changed (an edit, a reload), so that what was found
    // in it can be kept until then.
    quint64 revision() const { return revision_; }

    // Lets the parsed form go when the document holds nothing unsaved (nor compare marks):
    // what it shows is then its file, read again when it is next touched. A long scan keeps
    // only the documents it is working on in memory this way. True when it did.
    bool releaseParsedForm();
    // Whether the parsed form is in memory.
    bool isResident() const { return content_ != nullptr; }

    // A document whose project was read although its text cannot be (a legacy document its
    // backend refuses, such as an encrypted or damaged .doc) has an empty story; finding in it
    // throws word::SearchError (an automation error) with the reason, and so does every edit.
    void checkTextReadable() const;

    // The VBA project its file carries, read on first use; null when it has none. Throws
    // word::AutomationError when the project is damaged.
    vba::VbaProject* macroProject();
    // Tells the document that its project was changed (the window shows it as modified).
    void projectChanged();

    bool isMacroWindow() const { return macroWindow_; }
    // Shows `content` instead (a macro-editing window opened again); the insertion point
    // goes to the start.
    void replaceContent(std::unique_ptr<LoadedDocument> content);
    // Writes the changes atomically; an unchanged document is not written at all. Throws
    // word::AutomationError when the file cannot be written (the original stays as it was),
    // when another program has changed the file since it was read (the newer file is never
    // overwritten), and for a compared document, whose marks are never written over its file.
    // A file moved away meanwhile is created anew as it was.
    void save();
    // Where save() hands the document to be written behind, or null to write it before
    // returning. Behind, save() still refuses at once what its checks refuse (read-only, changed
    // on disk, a format never written); the writer makes the content and writes it, and its
    // outcome is the writer's (see SaveWriter): a content that cannot be made fails there. The
    // document waits for it before anything touches it again.
    std::shared_ptr<SaveWriter> saveWriter;
    // Whether no write of a save is still under way.
    bool saveWritten() const;
    // Waits for the save being written behind and takes its outcome: saved when it was written,
    // still modified when it failed (the failure went to whoever took the outcome).
    void settleSave() const;
    // Reads the file again when another program has changed it since it was read and this
    // copy holds no unsaved change; true when it did. A file that cannot be read now is
    // left to the save, which refuses it.
    bool reloadIfChangedOnDisk();
    // True when the file on disk is no longer the one that was read (changed or replaced).
    bool changedOnDisk() const;

    // The marks of a compare with another file, or null. While a document holds them it
    // cannot be edited (the marks would no longer fit its text) and is saved only under a
    // new name, as a .docx with tracked changes.
    const ComparedDocument* comparison() const { return comparison_.get(); }
    void setComparison(ComparedDocument compared);
    // Writes the compared document atomically to `path`, which must not be the document's
    // own file. Throws word::AutomationError.
    void saveComparison(const QString& path) const;

    // The WordBasic selection: the insertion point when empty.
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;

    // Opened read-only (Documents.Open ReadOnly:=True): saving over the file fails.
    bool readOnly = false;

    // Told after every change of the story, for the window.
    std::function<void()> onChanged;

private:
    OpenDocument(QString path, QString name, QString formatName,
                 std::unique_ptr<LoadedDocument> content);
    // The parsed form, read again from the file when it was let go.
    LoadedDocument& content() const;
    // Takes what reading the file gave (at load, reload, or when the parsed form comes back).
    void takeRead(ReadFile read) const;
    // The file's new content: the text as the format writes it, the project written back.
    QByteArray serializedFile(LoadedDocument& text) const;
    void saveBehind();
    bool letParsedFormGo() const;
    void tookSave(const std::optional<platform::FileStamp>& stamp, const QByteArray& written) const;

    QString path_;
    QString name_;
    mutable QString formatName_;
    // Null while let go (see releaseParsedForm); read again on demand by const calls too.
    mutable std::unique_ptr<LoadedDocument> content_;
    mutable std::unique_ptr<DocumentProject> project_;
    mutable QString unreadableText_; // why the text cannot be read; empty when it can
    bool macroWindow_ = false;
    std::unique_ptr<const ComparedDocument> comparison_;
    // The file as it was read or last saved.
    mutable std::optional<platform::FileStamp> stamp_;
    bool closed_ = false;
    mutable quint64 revision_ = 0;
    // The save being written behind, and whether to let the parsed form go once it is written.
    mutable std::shared_ptr<SaveJob> pendingSave_;
    mutable bool releaseWhenWritten_ = false;
};

} // namespace wordproc
