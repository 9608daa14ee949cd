// The work the word-processor benchmarks time on an open document: picking terms from its
// text and highlighting every match of a term red.
#pragma once

#include "wordproc/engine/open_document.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace bench {

// A .docx body of `paragraphs` paragraphs, each one run holding `line`.
inline QString bodyOfParagraphs(int paragraphs, const QString& line) {
    QString body;
    body.reserve(paragraphs * (line.size() + 40));
    for (int i = 0; i < paragraphs; ++i)
        body += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + line +
                QStringLiteral("</w:t></w:r></w:p>");
    return body;
}

inline void highlightAll(wordproc::OpenDocument& document, const QString& term) {
    wordproc::FindOptions options;
    options.text = term;
    const QList<wordproc::Match> matches =
        wordproc::Finder(options).all(document.story().text, 0, document.storyLength());
    document.apply(wordproc::replacementEdits(document.story().text, matches, options,
                                              {QString(), {6, std::nullopt}, true}));
}

// Up to 100 distinct words of at least `minLength` letters, in text order; with `padTo100`,
// absent terms make up the hundred.
inline QStringList termsOf(const wordproc::OpenDocument& document, int minLength, bool padTo100) {
    QSet<QString> seen;
    QStringList terms;
    const QRegularExpression word(QStringLiteral("\\b\\p{L}{%1,}\\b").arg(minLength));
    auto it = word.globalMatch(document.story().text);
    while (it.hasNext() && terms.size() < 100) {
        const QString w = it.next().captured().toLower();
        if (!seen.contains(w)) {
            seen.insert(w);
            terms.append(w);
        }
    }
    while (padTo100 && terms.size() < 100)
        terms.append(QStringLiteral("absentterm%1").arg(terms.size()));
    return terms;
}

// One timed round: the file is written afresh (untimed), opened, every "needle" highlighted
// and saved. Returns the number of matches.
inline qsizetype openHighlightSave(benchmark::State& state, const QString& path,
                                   const QByteArray& bytes) {
    state.PauseTiming();
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    file.close();
    state.ResumeTiming();
    auto document = wordproc::OpenDocument::load(path);
    wordproc::FindOptions options;
    options.text = QStringLiteral("needle");
    const qsizetype matches =
        wordproc::Finder(options).all(document->story().text, 0, document->storyLength()).size();
    highlightAll(*document, options.text);
    document->save();
    return matches;
}

} // namespace bench
