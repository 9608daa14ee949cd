/*
 * Turns the term file into numbered slots. readSearchTerms checks each line first, and only a
 * non-empty line that passes reaches addTermLine, which splits it through the parse fields of the
 * main window's state; those fields are overwritten by each stored line.
 */
#include "scan/search_terms.h"

#include "platform/text_files.h"

#include <algorithm>
#include <cstdint>

namespace scan {

void addTermLine(const QString& line, session::MainState& state, SearchTerms& terms) {
    if (terms.TermCount >= kMaxTerms) {
        ++terms.IgnoredLines;
        return;
    }
    state.SplitStart = 1;
    state.TermPart.clear();
    state.RestPart.clear();
    state.TrimmedRest.clear();
    // The split uses the full position; the 16-bit field only records it.
    const qsizetype blank = line.indexOf(u' ', state.SplitStart - 1) + 1;
    state.BlankPosition = static_cast<int16_t>(std::min<qsizetype>(blank, INT16_MAX));
    if (blank == 0) {
        state.TermPart = line;
    } else {
        // Example: "colour  color" with two blanks gives blank 7, so the term is the first 6
        // characters and the rest starts as " color"; the loop below strips the second blank.
        state.TermPart = line.left(blank - 1);
        state.RestPart = line.mid(blank);
        qsizetype firstKept = 0;
        while (firstKept < state.RestPart.size() && state.RestPart[firstKept] == u' ')
            ++firstKept;
        state.TrimmedRest = state.RestPart.mid(firstKept);
        state.RestPart = state.TrimmedRest;
    }
    ++terms.TermCount;
    terms.TermTable[terms.TermCount] = state.TermPart;
    // A line such as "abc " has a blank but no rest, so its replacement slot stays null.
    if (!state.RestPart.isEmpty())
        terms.ReplacementTable[terms.TermCount] = state.RestPart;
}

namespace {

// Why the line cannot give a term: longer than is read, or a term longer than Word's find
// takes. Empty when it can.
QString refusal(const platform::TextReader& reader, const QString& line) {
    // Tested first because an overlong line is not held whole, so its blank cannot be relied on.
    if (reader.lastLineTooLong())
        return QStringLiteral("it is longer than %1 bytes").arg(kMaxLineBytes);
    const qsizetype blank = line.indexOf(u' ');
    // Only the part before the blank counts: 255 characters pass, 256 are refused.
    if ((blank < 0 ? line.size() : blank) > kMaxTermLength)
        return QStringLiteral("its term is longer than the %1 characters Word's find takes")
            .arg(kMaxTermLength);
    return QString();
}

} // namespace

std::optional<SearchTerms> readSearchTerms(const QString& path, session::MainState& state) {
    platform::TextReader reader;
    if (!reader.open(path))
        return std::nullopt;
    reader.setLineEnds(platform::TextReader::LineEnds::CrLfOrLf);
    reader.setMaxLineBytes(kMaxLineBytes);
    SearchTerms terms;
    int lineNumber = 0;
    while (const std::optional<QString> line = reader.readLine()) {
        ++lineNumber;
        if (const QString why = refusal(reader, *line); !why.isEmpty())
            terms.Refused.append({lineNumber, why});
        else if (!line->isEmpty())
            addTermLine(*line, state, terms);
    }
    reader.close();
    return terms;
}

} // namespace scan
