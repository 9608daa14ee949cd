/*
 * Gives access to macro source through a chain of small objects: the editor, its list of panes,
 * one pane and that pane's code module. A pane is remembered as a document and a module name, not
 * as a pointer to the module, and the module is looked up again whenever a code module's member is
 * used. Projects may therefore change between calls, and a name that has gone becomes an
 * automation error. Changes to a document's module are reported to that document.
 */
#include "wordproc/dialects/code_panes.h"

#include "wordproc/macros/module_find.h"

#include <stdexcept>

namespace wordproc {

namespace {

using word::AutomationError;

// Which module a pane shows: one of the Normal template's (no document) or of a document.
struct PaneModule {
    // Shared ownership keeps the document object alive for as long as a pane or code module refers
    // to it.
    std::shared_ptr<OpenDocument> document;
    QString name;
};

// The panes as the editor lists them now.
QList<PaneModule> currentPanes(WordInstance& instance) {
    // The order fixes the pane numbers: with two modules in the Normal template and three in the
    // document, pane 3 is the document's first module.
    QList<PaneModule> panes;
    if (const vba::VbaProject* normal = instance.normalTemplate().project())
        for (const vba::VbaModule& module : normal->modules())
            panes.append({nullptr, module.name});
    // With no document open, the template's panes are still listed, and active() is not asked for
    // a document.
    if (instance.documents().isEmpty())
        return panes;
    const std::shared_ptr<OpenDocument> active = instance.active();
    // A macro window adds no panes of its own, so only the template's modules are listed.
    if (active->isMacroWindow())
        return panes;
    if (const vba::VbaProject* project = active->macroProject())
        for (const vba::VbaModule& module : project->modules())
            panes.append({active, module.name});
    return panes;
}

class CodeModuleObject : public word::CodeModule {
public:
    CodeModuleObject(std::shared_ptr<WordInstance> instance, PaneModule pane)
        : instance_(std::move(instance)), pane_(std::move(pane)) {}

    QString Name() override { return module().name; }
    int32_t CountOfLines() override { return source().countOfLines(); }
    QString Lines(int32_t startLine, int32_t count) override {
        const vba::ModuleSource& lines = source();
        // Lines are numbered from 1. In a module of 10 lines, Lines(11, 0) is accepted as an empty
        // request just past the end, while Lines(11, 1) is an error. A count that runs past the
        // last line, as in Lines(10, 5), is not rejected here.
        if (startLine < 1 || count < 0 || startLine > lines.countOfLines() + (count == 0 ? 1 : 0))
            throw AutomationError(QStringLiteral("Lines(%1, %2) is outside the module %3 of %4 "
                                                 "lines.")
                                      .arg(startLine)
                                      .arg(count)
                                      .arg(pane_.name)
                                      .arg(lines.countOfLines()));
        return lines.lines(startLine, count);
    }
    void ReplaceLine(int32_t line, const QString& text) override {
        vba::ModuleSource& lines = source();
        // Only the line number's range error is translated. source() is called before the try, so
        // its own errors reach the caller with their own messages.
        try {
            lines.replaceLine(line, text);
        } catch (const std::out_of_range&) {
            throw AutomationError(QStringLiteral("Line %1 is outside the module %2 of %3 lines.")
                                      .arg(line)
                                      .arg(pane_.name)
                                      .arg(lines.countOfLines()));
        }
        // A template's change stays in memory until the template is saved.
        if (pane_.document)
            pane_.document->projectChanged();
    }
    bool Find(const QString& target, int32_t& startLine, int32_t& startColumn, int32_t& endLine,
              int32_t& endColumn, bool wholeWord, bool matchCase, bool patternSearch) override {
        // The search works on copies, so the caller's four positions change only when something is
        // found. They are both input, the stretch to search, and output, the place of the match.
        int first = startLine, from = startColumn, last = endLine, to = endColumn;
        const bool found = vba::findInLines(source().lines(), target, first, from, last, to,
                                            {wholeWord, matchCase, patternSearch});
        if (found) {
            startLine = first;
            startColumn = from;
            endLine = last;
            endColumn = to;
        }
        return found;
    }

private:
    // The reference is meant for the current call only. Each use finds the module by name again,
    // so a renamed or removed module is reported instead of being reached through an old pointer.
    vba::VbaModule& module() {
        instance_->checkRunning();
        vba::VbaProject* project =
            pane_.document ? pane_.document->macroProject() : instance_->normalTemplate().project();
        // A missing project is treated like a missing module, so both end in the same error.
        vba::VbaModule* found = project ? project->module(pane_.name) : nullptr;
        if (!found)
            throw AutomationError(
                QStringLiteral("The code module %1 is no longer open.").arg(pane_.name));
        return *found;
    }
    // A module whose source could not be read keeps its name but shows no lines.
    vba::ModuleSource& source() {
        // Counting, reading, replacing and finding lines all pass through here, so a module that
        // could not be read gives an error with the reason and is not mistaken for an empty one.
        vba::VbaModule& found = module();
        if (!found.unreadable.isEmpty())
            throw AutomationError(QStringLiteral("The code module %1 cannot be read: %2")
                                      .arg(pane_.name, found.unreadable));
        return found.source;
    }

    std::shared_ptr<WordInstance> instance_;
    PaneModule pane_;
};

class CodePaneObject : public word::CodePane {
public:
    CodePaneObject(std::shared_ptr<WordInstance> instance, PaneModule pane)
        : instance_(std::move(instance)), pane_(std::move(pane)) {}
    std::shared_ptr<word::CodeModule> CodeModule() override {
        instance_->checkRunning();
        // Passes the pane on without looking the module up; a module that has gone is noticed when
        // a member of the code module is used.
        return std::make_shared<CodeModuleObject>(instance_, pane_);
    }

private:
    std::shared_ptr<WordInstance> instance_;
    PaneModule pane_;
};

class CodePanesObject : public word::CodePanes {
public:
    explicit CodePanesObject(std::shared_ptr<WordInstance> instance)
        : instance_(std::move(instance)) {}
    int32_t Count() override {
        instance_->checkRunning();
        return int32_t(currentPanes(*instance_).size());
    }
    std::shared_ptr<word::CodePane> Item(int32_t index) override {
        instance_->checkRunning();
        // The list is taken once, so the range check and the access below see the same panes. The
        // chosen pane keeps its document even if another one becomes active later.
        const QList<PaneModule> panes = currentPanes(*instance_);
        if (index < 1 || index > panes.size())
            throw AutomationError(
                QStringLiteral("The requested member of the collection does not exist (%1 of %2).")
                    .arg(index)
                    .arg(panes.size()));
        return std::make_shared<CodePaneObject>(instance_, panes[index - 1]);
    }

private:
    std::shared_ptr<WordInstance> instance_;
};

class VbeObject : public word::VBE {
public:
    explicit VbeObject(std::shared_ptr<WordInstance> instance) : instance_(std::move(instance)) {}
    std::shared_ptr<word::CodePanes> CodePanes() override {
        instance_->checkRunning();
        return std::make_shared<CodePanesObject>(instance_);
    }

private:
    std::shared_ptr<WordInstance> instance_;
};

} // namespace

std::shared_ptr<word::VBE> vbeObject(std::shared_ptr<WordInstance> instance) {
    // Checked while `instance` still holds the pointer, which the next line moves away.
    instance->checkRunning();
    return std::make_shared<VbeObject>(std::move(instance));
}

} // namespace wordproc
