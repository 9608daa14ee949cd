/*
 * Classifies single lines of VBA source with regular expressions that ignore letter case. The
 * functions keep no state between calls and look at one line at a time, so following a procedure
 * from its declaration to its end is the caller's work.
 */
#include "wordproc/macros/procedure_lines.h"

#include <QRegularExpression>

namespace wordproc::vba {

std::optional<ProcedureDeclaration> parseDeclaration(const QString& line) {
    // The name must be followed by a parenthesis, white space, a comment or the end of the line,
    // so both "Sub Third" and "Public Sub Second ()" match.
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*(?:(Public|Private|Friend)\\s+)?(?:Static\\s+)?"
                       "(Sub|Function|Property\\s+(?:Get|Let|Set))\\s+([A-Za-z_\\x{80}-\\x{FFFF}]"
                       "[\\w\\x{80}-\\x{FFFF}]*)\\s*(\\(\\s*\\)|\\(.*|$|\\s|')"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = declaration.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    ProcedureDeclaration result;
    const QString scope = match.captured(1).toLower();
    result.isPrivate = scope == QLatin1String("private") || scope == QLatin1String("friend");
    result.kind = match.captured(2).simplified();
    result.name = match.captured(3);
    result.nameStart = match.capturedStart(3);
    const QString rest = match.captured(4);
    // Anything but blanks between the parentheses counts as parameters, and so does an unclosed
    // one: "Sub Continued( _" gives true.
    result.hasParameters =
        rest.startsWith(u'(') &&
        !QRegularExpression(QStringLiteral("^\\(\\s*\\)")).match(rest).hasMatch();
    return result;
}

bool isProcedureEnd(const QString& line) {
    static const QRegularExpression end(QStringLiteral("^\\s*End\\s+(Sub|Function|Property)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return end.match(line).hasMatch();
}

bool isAttributeLine(const QString& line) {
    // No leading blanks are allowed, so an indented attribute line is not recognised.
    static const QRegularExpression attribute(QStringLiteral("^Attribute\\s+[\\w.]+\\s*="),
                                              QRegularExpression::CaseInsensitiveOption);
    return attribute.match(line).hasMatch();
}

bool isOptionPrivateModule(const QString& line) {
    static const QRegularExpression option(QStringLiteral("^\\s*Option\\s+Private\\s+Module\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return option.match(line).hasMatch();
}

} // namespace wordproc::vba
