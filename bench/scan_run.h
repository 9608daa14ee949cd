// What the scan benchmarks share: the corpus's .docx documents copied afresh, the hundred
// search terms, and one Scan Documents over the copies through the built-in word processor,
// headless, timing each document.
#pragma once

#include "bench/corpus_dir.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// The corpus's .docx documents, by name; empty without a corpus.
QStringList corpusDocuments();

// Words of ordinary prose, terms that occur in no document: a hundred in all.
QStringList searchTerms();

// `count` writable copies of `pool` (used in turn) in `folder`, named doc0000.docx, ...
QStringList freshCopies(const QTemporaryDir& folder, const QStringList& pool, int count);

struct ScanRun {
    QStringList listLines;           // as List1 got them
    QList<qint64> documentStartedNs; // when each document's block began, from the start
    qint64 totalNs = 0;
    QString failure; // a message box the scan showed, if any
};

enum class ScanWork { HighlightAndSave, ReplaceAndSave };

// Scan Documents over `paths` with the hundred terms (with replacements for ReplaceAndSave),
// the word processor reading `readAheadWorkers` documents ahead (0: none).
ScanRun runScan(const QTemporaryDir& folder, const QStringList& paths, ScanWork work,
                int readAheadWorkers);

// The process's peak resident memory so far, in bytes (VmHWM).
qint64 peakMemoryBytes();

} // namespace bench
