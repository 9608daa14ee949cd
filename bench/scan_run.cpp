/*
 * Prepares the input of a benchmark scan, runs the scan and collects its figures. The corpus paths
 * form a pool, freshCopies turns the pool into writable files, and runScan puts the term file and
 * the report log beside them, so one temporary folder holds all that a run touches and must
 * outlive it. The scan's session objects are locals of runScan; what the caller needs is copied
 * into the returned ScanRun before they are destroyed.
 */
#include "bench/scan_run.h"

#include "platform/fakes/fake_services.h"
#include "platform/text_files.h"
#include "scan/scan_documents.h"
#include "session/report_log.h"
#include "session/result_list.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace bench {

QStringList corpusDocuments() {
    QStringList paths;
    const QString folder = corpusPath(QStringLiteral("docx"));
    if (folder.isEmpty())
        return paths;
    const QDir dir(folder);
    // Sorting by name fixes the pool's order, so document i is a copy of the same source in every
    // run over an unchanged corpus.
    for (const QString& name : dir.entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

QStringList searchTerms() {
    const QStringList words{
        QStringLiteral("Lorem"),    QStringLiteral("ipsum"),    QStringLiteral("dolor"),
        QStringLiteral("table"),    QStringLiteral("document"), QStringLiteral("the"),
        QStringLiteral("and"),      QStringLiteral("text"),     QStringLiteral("header"),
        QStringLiteral("footer"),   QStringLiteral("comment"),  QStringLiteral("image"),
        QStringLiteral("page"),     QStringLiteral("field"),    QStringLiteral("test"),
        QStringLiteral("bookmark"), QStringLiteral("list"),     QStringLiteral("hyperlink"),
        QStringLiteral("section"),  QStringLiteral("paragraph")};
    QStringList terms = words;
    // The 20 words above are followed by absent20term to absent99term, which makes 100.
    for (int i = terms.size(); i < 100; ++i)
        terms.append(QStringLiteral("absent%1term").arg(i));
    return terms;
}

// A pool of 3 gives document 7 the source pool[7 % 3], the second one, under the name
// doc0007.docx. The pool must not be empty unless count is 0, since its size is the divisor.
QStringList freshCopies(const QTemporaryDir& folder, const QStringList& pool, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString copy =
            folder.filePath(QStringLiteral("doc%1.docx").arg(i, 4, 10, QChar(u'0')));
        // QFile::copy refuses to overwrite, so a copy left by an earlier call on the same folder
        // has to go first.
        QFile::remove(copy);
        QFile::copy(pool[i % pool.size()], copy);
        // QFile::copy carries the source's permissions over; a read-only corpus would otherwise
        // give copies that cannot be saved in place.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        paths.append(copy);
    }
    return paths;
}

namespace {

// The term file: each term alone, or (replacing) followed by its replacement.
QString writeTermFile(const QTemporaryDir& folder, ScanWork work) {
    const QString termFile = folder.filePath(QStringLiteral("search"));
    platform::TextWriter writer;
    writer.open(termFile);
    // When replacing, a line reads "Lorem LOREM_X": the term, a space, then its replacement.
    for (const QString& term : searchTerms())
        writer.writeLine(work == ScanWork::ReplaceAndSave
                             ? term + QStringLiteral(" ") + term.toUpper() + QStringLiteral("_X")
                             : term);
    return termFile;
}

} // namespace

ScanRun runScan(const QTemporaryDir& folder, const QStringList& paths, ScanWork work,
                int readAheadWorkers) {
    session::StringResultList picker;
    picker.lines = paths;
    const QString termFile = writeTermFile(folder, work);
    session::MainState state;
    session::OptionSet options;
    if (work == ScanWork::ReplaceAndSave)
        options.setChecked(session::Option::ChkReplace, true);
    else
        options.setChecked(session::Option::ChkMakeBold, true);
    options.setChecked(session::Option::ChkSave, true);
    session::StringResultList list1;
    session::ReportLog log;
    log.open(folder.filePath(QStringLiteral("excprt")));
    platform::fakes::FakeServices services;
    platform::Clock clock;
    session::StringResultList finder;
    wordproc::WordProcessor word;
    word.setReadAheadWorkers(readAheadWorkers);
    ScanRun run;
    QElapsedTimer timer;
    scan::ScanEnvironment env{state,
                              options,
                              list1,
                              log,
                              services.services(),
                              word,
                              clock,
                              termFile,
                              [&]() -> const session::EntryList& { return picker; },
                              [&]() -> const session::EntryList& { return finder; },
                              [&] {
                                  // A document's start is recognised by the text of the newest
                                  // list line, so this prefix must match what the scan writes or
                                  // no times are recorded. The list must already hold a line when
                                  // this is called.
                                  if (list1.lines.last().startsWith(QStringLiteral("Document is ")))
                                      run.documentStartedNs.append(timer.nsecsElapsed());
                              }};
    // Started only now, so that writing the term file and setting up the word processor are not
    // timed. The callback above reads this timer, so it has to run before the scan begins.
    timer.start();
    scan::scanDocuments(env);
    run.totalNs = timer.nsecsElapsed();
    run.listLines = list1.lines;
    // Only the first message is kept, even if the scan showed several.
    if (!services.messageBox.shown.isEmpty())
        run.failure = services.messageBox.shown.first().text;
    return run;
}

qint64 peakMemoryBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Multiline mode lets ^ match at the start of each line, as the entry sits in the middle of
    // the text. "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152; without the file or the entry the
    // result is -1.
    const QRegularExpression peak(QStringLiteral("^VmHWM:\\s+(\\d+) kB"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = peak.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}

} // namespace bench
