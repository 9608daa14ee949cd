// Recognising the lines that open and close a procedure in VBA source.
#pragma once

#include <QString>
#include <optional>

namespace wordproc::vba {

struct ProcedureDeclaration {
    QString kind; // "Sub", "Function", "Property Get", "Property Let", "Property Set"
    QString name;
    bool isPrivate = false; // Private or Friend: not reachable as a macro
    bool hasParameters = false;
    qsizetype nameStart = 0; // where the name sits in the line
};

// The declaration a line makes ("Public Sub Name(...)", "Private Static Function ..."),
// or nothing. A declaration continued with " _" must be joined to one line first.
std::optional<ProcedureDeclaration> parseDeclaration(const QString& line);

// "End Sub", "End Function", "End Property".
bool isProcedureEnd(const QString& line);

// True for an "Attribute Name.VB_... = ..." or "Attribute VB_Name = ..." line: the editor
// keeps these in the stored source but never shows them.
bool isAttributeLine(const QString& line);

// True when a module starts with "Option Private Module" among its declarations.
bool isOptionPrivateModule(const QString& line);

} // namespace wordproc::vba
