// One running copy of the word processor: its open documents, most recently opened or
// activated first (the active document), the find and replace settings that WordBasic keeps
// between calls, and its view (the window), made by the factory it was given. It runs from the
// first creation until Quit.
#pragma once

#include "wordproc/engine/instance_view.h"
#include "wordproc/engine/normal_template.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/read_ahead.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

namespace wordproc {

// WordBasic's last find and its replacement formatting, kept between commands.
struct BasicFindState {
    std::optional<FindOptions> lastFind;
    bool lastFound = false;
    ReplacementFormat replacementFormat;
};

class WordInstance : public QObject {
    Q_OBJECT
public:
    explicit WordInstance(InstanceViewFactory makeView = {});
    ~WordInstance() override;

    bool isRunning() const { return running_; }
    // Throws word::AutomationError once Quit has ended this copy.
    void checkRunning() const;

    // Opens the file, or activates it when it is open already (reading it again when another
    // program changed it and it holds no unsaved change); either way it becomes the active
    // document.
    std::shared_ptr<OpenDocument> open(const QString& path);
    std::shared_ptr<OpenDocument> createBlank();
    // The active document, read again first when another program changed its file and it
    // holds no unsaved change; throws when none is open.
    std::shared_ptr<OpenDocument> active() const;
    const QList<std::shared_ptr<OpenDocument>>& documents() const { return documents_; }
    void activate(const std::shared_ptr<OpenDocument>& document);
    // Closes without saving; later calls on the document fail.
    void close(const std::shared_ptr<OpenDocument>& document);
    // Compares the document with the file at `otherPath` and marks the differences in it
    // (as revisions over its text); the document becomes the active one. Throws
    // word::AutomationError when the other file cannot be opened.
    void compare(const std::shared_ptr<OpenDocument>& document, const QString& otherPath);
    // Saves every changed document, and with `normalTemplate` a changed Normal template too;
    // the first failure is thrown after trying them all.
    void saveAll(bool normalTemplate = false);

    // The Normal template, found in the user's data folder at the first call.
    NormalTemplate& normalTemplate();
    // Opens the Normal template's macro `name` (NormalTemplate::macroCalled) in a
    // macro-editing window, which becomes the active document with the insertion point at
    // the start of the macro's text; a window already open for it shows the text afresh.
    // Throws word::AutomationError when there is no such macro.
    std::shared_ptr<OpenDocument> openMacro(const QString& name);
    // SaveChanges -1 saves every changed document first; 0 and -2 (no one to ask) do not.
    void quit(int saveChanges);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // The view once the copy has been shown; null before, and without a factory.
    InstanceView* view() const { return view_.get(); }

    BasicFindState basic;

    // Files read ahead for the documents about to be opened (see ReadAhead); none by default.
    void setReadAhead(std::shared_ptr<ReadAhead> readAhead) { readAhead_ = std::move(readAhead); }
    // Where the documents' saves are written behind (see OpenDocument::saveWriter); null, the
    // default, writes each before the save returns.
    void setSaveWriter(std::shared_ptr<SaveWriter> writer);
    const std::shared_ptr<SaveWriter>& saveWriter() const { return saveWriter_; }

signals:
    void documentsChanged();

private:
    std::shared_ptr<OpenDocument> load(const QString& path, const QString& absolute);
    std::shared_ptr<OpenDocument> openDocumentOf(const QString& absolute) const;
    void index(const std::shared_ptr<OpenDocument>& document);
    void unindex(const std::shared_ptr<OpenDocument>& document);
    void restActive();
    void letWrittenDocumentsRest();

    bool running_ = true;
    bool visible_ = false;
    int blankCount_ = 0;
    QList<std::shared_ptr<OpenDocument>> documents_;
    // The documents with a file, by the canonical path the file had when it was opened:
    // opening one of a long list must not look at every document opened before it.
    QHash<QString, QList<std::shared_ptr<OpenDocument>>> byCanonicalPath_;
    QHash<const OpenDocument*, QString> indexedAs_;
    InstanceViewFactory makeView_;
    std::unique_ptr<InstanceView> view_;
    std::unique_ptr<NormalTemplate> normalTemplate_;
    std::shared_ptr<ReadAhead> readAhead_;
    std::shared_ptr<SaveWriter> saveWriter_;
    // Documents that gave way to another while their save was being written: each lets its
    // parsed form go once the write is done (see OpenDocument::releaseParsedForm).
    QList<std::weak_ptr<OpenDocument>> restingWhileWritten_;
};

} // namespace wordproc
