// The Normal template, where the word processor keeps its global macros (WordBasic's
// context 0): the file $XDG_DATA_HOME/verbex/Normal.dotm (~/.local/share/verbex/Normal.dotm
// by default). It is read at its first use and never created by reading it: without the file
// there are no global macros. Changes stay in memory until it is saved.
#pragma once

#include "platform/file_replace.h"
#include "wordproc/engine/document_project.h"
#include "wordproc/macros/macro_list.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace wordproc {

// A macro as WordBasic names it: the bare macro name, or "Module.Macro" where two modules
// have a macro of that name.
struct NamedMacro {
    QString name;
    vba::MacroName macro;
};

class NormalTemplate {
public:
    // The template's file, from the user's data folder at the time of the call.
    static QString defaultPath();

    explicit NormalTemplate(QString path) : path_(std::move(path)) {}
    QString path() const { return path_; }

    // The template's project; null when the file does not exist or holds none. Throws
    // word::AutomationError when the file or its project cannot be read.
    vba::VbaProject* project();
    bool isModified() const { return file_ && file_->isModified(); }
    // Writes a changed project back atomically (every other part of the file as it was);
    // nothing when unchanged. Throws word::AutomationError, leaving the file as it was.
    void save();

    // WordBasic's macros of context 0, in module order, then source order.
    QList<NamedMacro> macros();
    // The macro called `name` (as macros() names it, or "Module.Macro"; case ignored).
    std::optional<vba::MacroName> macroCalled(const QString& name);

private:
    QString path_;
    bool read_ = false;
    std::unique_ptr<DocumentProject> file_;
    std::optional<platform::FileStamp> stamp_;
};

} // namespace wordproc
