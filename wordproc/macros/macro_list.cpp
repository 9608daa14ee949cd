/*
 * Finds the procedures of a module by scanning its lines for declarations and their end lines, and
 * bases the macro list and the reading and replacing of a macro's text on that one scan. Nothing
 * is cached: each call scans the source again, so a Procedure kept across an edit may point to the
 * wrong lines.
 */
#include "wordproc/macros/macro_list.h"

#include "wordproc/macros/procedure_lines.h"

namespace wordproc::vba {

namespace {

// VBA allows a logical line 24 continuations.
constexpr int maximumContinuations = 24;

// A declaration may continue over lines that end in " _".
QString logicalLineAt(const QStringList& lines, int index, int& lastIndex) {
    QString line = lines[index];
    lastIndex = index;
    while (line.endsWith(QLatin1String(" _")) && lastIndex + 1 < lines.size() &&
           lastIndex - index < maximumContinuations) {
        // Only the underscore goes; the space before it stays and separates the parts, so "Sub A(
        // _" and "x)" give "Sub A( x)".
        line.chop(1);
        line += lines[++lastIndex];
    }
    return line;
}

bool isPrivateModule(const QStringList& lines) {
    for (const QString& line : lines) {
        if (parseDeclaration(line))
            return false; // options come before the first procedure
        if (isOptionPrivateModule(line))
            return true;
    }
    return false;
}

// The first match in source order wins. Private Subs and Subs with parameters are found too,
// although wordBasicMacros does not list them. The exact comparison with "Sub" relies on
// proceduresOf having normalised the keyword's case.
std::optional<Procedure> findProcedure(const ModuleSource& source, const QString& name) {
    for (const Procedure& procedure : proceduresOf(source))
        if (procedure.kind == QLatin1String("Sub") &&
            procedure.name.compare(name, Qt::CaseInsensitive) == 0)
            return procedure;
    return std::nullopt;
}

} // namespace

QList<Procedure> proceduresOf(const ModuleSource& source) {
    const QStringList lines = source.lines();
    QList<Procedure> procedures;
    for (int i = 0; i < lines.size(); ++i) {
        int last = i;
        const std::optional<ProcedureDeclaration> declaration =
            parseDeclaration(logicalLineAt(lines, i, last));
        if (!declaration)
            continue;
        // Starts at the last continued line of the declaration. Without an end line the search
        // stops at lines.size(), which std::min below brings back to the last line.
        int end = last;
        while (end < lines.size() && !isProcedureEnd(lines[end]))
            ++end;
        const bool isSub =
            declaration->kind.compare(QLatin1String("Sub"), Qt::CaseInsensitive) == 0;
        procedures.append({declaration->name, isSub ? QStringLiteral("Sub") : declaration->kind,
                           isSub && !declaration->isPrivate && !declaration->hasParameters, i + 1,
                           std::min(end, int(lines.size()) - 1) + 1});
        // Goes on after the end line, so nothing inside a body is taken for a declaration.
        i = end;
    }
    return procedures;
}

QList<MacroName> wordBasicMacros(const VbaProject& project) {
    QList<MacroName> macros;
    for (const VbaModule& module : project.modules()) {
        if (module.type != ModuleType::Standard || !module.unreadable.isEmpty() ||
            isPrivateModule(module.source.lines()))
            continue;
        for (const Procedure& procedure : proceduresOf(module.source))
            if (procedure.isMacro)
                macros.append({module.name, procedure.name});
    }
    return macros;
}

std::optional<QString> macroText(const ModuleSource& source, const QString& macro) {
    const std::optional<Procedure> procedure = findProcedure(source, macro);
    if (!procedure)
        return std::nullopt;
    return source.lines(procedure->firstLine, procedure->lastLine - procedure->firstLine + 1);
}

bool setMacroText(ModuleSource& source, const QString& macro, const QString& text) {
    const std::optional<Procedure> procedure = findProcedure(source, macro);
    if (!procedure)
        return false;
    // Both the declaring line and the end line are replaced, so the new text has to bring its own.
    source.replaceLines(procedure->firstLine, procedure->lastLine - procedure->firstLine + 1,
                        splitLines(text));
    return true;
}

} // namespace wordproc::vba
