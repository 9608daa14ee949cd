// Macro-level views of a VBA project, as WordBasic and the macro-editing window see them.
#pragma once

#include "wordproc/macros/vba_project.h"

#include <QList>
#include <QString>
#include <optional>

namespace wordproc::vba {

struct Procedure {
    QString name;
    QString kind;      // "Sub", "Function", "Property Get", ...
    bool isMacro;      // a public Sub without parameters
    int firstLine = 0; // visible lines, 1-based: the declaring line
    int lastLine = 0;  // the "End ..." line (the module's last line when it is missing)
};

// The procedures of a module's visible source, in source order.
QList<Procedure> proceduresOf(const ModuleSource& source);

struct MacroName {
    QString module;
    QString name;
};

// The macros WordBasic lists (CountMacros, MacroName): the public parameterless Subs of the
// standard modules that are not "Option Private Module", in module order, then source
// order. Modules that could not be read contribute none.
QList<MacroName> wordBasicMacros(const VbaProject& project);

// A macro's text: its visible lines from "Sub" to "End Sub" joined by CR LF; nothing when
// the module has no such procedure.
std::optional<QString> macroText(const ModuleSource& source, const QString& macro);

// Replaces the macro's lines with `text` (split at its line breaks); the hidden attribute
// lines of the macro are kept. False when the module has no such macro.
bool setMacroText(ModuleSource& source, const QString& macro, const QString& text);

} // namespace wordproc::vba
