/*
 * Cuts a module's bytes into lines, hides the attribute lines from callers and puts edited source
 * back together. fromStored fills stored_, the full list in file order, and reindex derives
 * visible_ from it, so a line number given by a caller goes through visible_ to reach its stored
 * line. Edits arrive at replaceLines, which swaps a stretch of stored_, rebuilds visible_ and then
 * lets renameAttributes carry a new procedure name into the hidden lines. storedBytes copies the
 * original bytes of untouched lines and encodes the text of changed ones.
 */
#include "wordproc/macros/module_source.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/macros/procedure_lines.h"
#include "wordproc/macros/project_text.h"

#include <QRegularExpression>
#include <stdexcept>

namespace wordproc::vba {

// CR LF comes first in the pattern so that the pair counts as one break. A text that ends in a
// break yields a final empty string, and an empty text yields one empty line, so replaceLine with
// an empty text blanks the line and does not delete it.
QStringList splitLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

ModuleSource ModuleSource::fromStored(const QByteArray& bytes, int codePage) {
    ModuleSource source;
    source.codePage_ = codePage;
    // CR and LF never occur inside a double-byte character, so lines split on bytes.
    qsizetype at = 0;
    // The loop ends with the bytes, so a closing break adds no empty last line here, unlike in
    // splitLines. For "A\r\nB" the first round stores "A" with a two-byte terminator and moves to
    // 3; the second stores "B" with an empty terminator.
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        StoredLine line;
        line.bytes = bytes.mid(at, end - at);
        qsizetype next = end;
        if (next < bytes.size() && bytes[next] == '\r')
            ++next;
        if (next < bytes.size() && bytes[next] == '\n' && (next == end || bytes[end] == '\r'))
            ++next;
        line.terminator = bytes.mid(end, next - end);
        line.text = decodeText(line.bytes, codePage);
        line.hidden = isAttributeLine(line.text);
        source.stored_.append(std::move(line));
        at = next;
    }
    source.reindex();
    return source;
}

// Has to run after lines are added to or removed from stored_, since visible_ holds positions in
// that list and would otherwise point at the wrong lines.
void ModuleSource::reindex() {
    visible_.clear();
    for (qsizetype i = 0; i < stored_.size(); ++i)
        if (!stored_[i].hidden)
            visible_.append(i);
}

qsizetype ModuleSource::storedIndexOf(int number) const {
    if (number < 1 || number > visible_.size())
        throw std::out_of_range("line outside the module");
    return visible_[number - 1];
}

QString ModuleSource::line(int number) const {
    if (number < 1 || number > visible_.size())
        return {};
    return stored_[visible_[number - 1]].text;
}

QStringList ModuleSource::lines() const {
    QStringList result;
    for (const qsizetype i : visible_)
        result.append(stored_[i].text);
    return result;
}

QString ModuleSource::lines(int start, int count) const {
    QStringList result;
    for (int n = std::max(start, 1); n < start + count && n <= visible_.size(); ++n)
        result.append(line(n));
    return result.join(QStringLiteral("\r\n"));
}

void ModuleSource::replaceLine(int number, const QString& text) {
    replaceLines(number, 1, splitLines(text));
}

void ModuleSource::replaceLines(int first, int count, const QStringList& newLines) {
    if (first < 1 || count < 0 || first + count - 1 > visible_.size())
        throw std::out_of_range("lines outside the module");
    // The stored range: from the first replaced visible line to the last one.
    const qsizetype begin = first <= visible_.size() ? visible_[first - 1] : stored_.size();
    const qsizetype end = count == 0 ? begin : visible_[first + count - 2] + 1;
    QList<StoredLine> hidden;
    for (qsizetype i = begin; i < end; ++i)
        if (stored_[i].hidden)
            hidden.append(stored_[i]);
    // Read before the old lines are removed, as the name comparison at the end needs it.
    const std::optional<ProcedureDeclaration> oldDeclaration =
        count > 0 ? parseDeclaration(stored_[begin].text) : std::nullopt;
    // The last new line takes over the break of the last replaced one, so a module that ended
    // without a break still does.
    QByteArray lastTerminator = count > 0 ? stored_[end - 1].terminator : QByteArray("\r\n");
    if (count == 0 && begin == stored_.size() && begin > 0 &&
        stored_[begin - 1].terminator.isEmpty())
        stored_[begin - 1].terminator = "\r\n"; // appending after a last line without a break

    QList<StoredLine> replacement;
    for (qsizetype i = 0; i < newLines.size(); ++i) {
        StoredLine line;
        line.text = newLines[i];
        line.changed = true;
        line.hidden = false; // what the caller writes is shown, whatever it says
        line.terminator = i + 1 == newLines.size() ? lastTerminator : QByteArray("\r\n");
        replacement.append(line);
        // Attributes belong directly under the declaring line, which is the first line when a
        // whole procedure is replaced.
        if (i == 0)
            replacement.append(hidden);
    }
    if (newLines.isEmpty())
        replacement = hidden;
    stored_.remove(begin, end - begin);
    for (qsizetype i = 0; i < replacement.size(); ++i)
        stored_.insert(begin + i, replacement[i]);
    modified_ = true;
    reindex();

    // The comparison respects letter case, so changing "greet" to "Greet" also rewrites the
    // attributes. begin is still valid here because the first new line was inserted at that index.
    if (oldDeclaration && !newLines.isEmpty()) {
        const std::optional<ProcedureDeclaration> newDeclaration = parseDeclaration(newLines[0]);
        if (newDeclaration && newDeclaration->name != oldDeclaration->name)
            renameAttributes(begin, oldDeclaration->name, newDeclaration->name);
    }
}

// The hidden "Attribute Old.VB_..." lines of the procedure declared at `declarationAt`.
void ModuleSource::renameAttributes(qsizetype declarationAt, const QString& oldName,
                                    const QString& newName) {
    // The dot required after the name keeps a search for "Greet" from matching
    // "Greet2.VB_Description".
    const QRegularExpression attribute(QStringLiteral("^(Attribute\\s+)") +
                                           QRegularExpression::escape(oldName) +
                                           QStringLiteral("(\\.VB_)"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = declarationAt + 1; i < stored_.size(); ++i) {
        StoredLine& line = stored_[i];
        // A visible End line or the next declaration closes the procedure, so attributes further
        // down keep their names.
        if (!line.hidden && (isProcedureEnd(line.text) || parseDeclaration(line.text)))
            break;
        if (!line.hidden)
            continue;
        const QRegularExpressionMatch match = attribute.match(line.text);
        if (!match.hasMatch())
            continue;
        line.text =
            match.captured(1) + newName + match.captured(2) + line.text.mid(match.capturedEnd(2));
        line.changed = true;
    }
}

QString ModuleSource::storedText() const {
    QString text;
    for (const StoredLine& line : stored_)
        text += line.text + QString::fromLatin1(line.terminator);
    return text;
}

QByteArray ModuleSource::storedBytes() const {
    QByteArray bytes;
    for (const StoredLine& line : stored_) {
        // Decoding and encoding again could alter bytes the code page does not define, so
        // untouched lines skip that path.
        if (!line.changed) {
            bytes += line.bytes;
        } else {
            const std::optional<QByteArray> encoded = encodeText(line.text, codePage_);
            if (!encoded)
                throw FormatError(
                    QStringLiteral("The macro text \"%1\" has characters that code page %2 "
                                   "cannot store.")
                        .arg(line.text.left(60))
                        .arg(codePage_));
            bytes += *encoded;
        }
        bytes += line.terminator;
    }
    return bytes;
}

} // namespace wordproc::vba
