#include "batch/document_scan.h"

#include "platform/paths.h"
#include "scan/scan_documents.h"
#include "scan/scan_modules.h"
#include "wordproc/wordproc.h"

namespace batch {

namespace {

const QString kOpenError = QStringLiteral("Error on open of ");
const QString kSaveFailed = QStringLiteral("Save failed for ");

// The report lines that say a document failed.
bool isFailureLine(const QString& line) {
    return line.startsWith(kOpenError) || line.startsWith(kSaveFailed);
}

} // namespace

DocumentScanner::DocumentScanner(const BatchRequest& request, const scan::SearchTerms& terms,
                                 const platform::Clock& clock)
    : request_(request), terms_(terms), clock_(clock),
      word_(std::make_unique<wordproc::WordProcessor>()) {}

DocumentScanner::~DocumentScanner() = default;

DocumentReport DocumentScanner::scan(const QString& path) {
    DocumentReport report;
    report.path = path;
    report.saveAsked = request_.options.isChecked(session::Option::ChkSave);
    list_.clear();
    log_.captureInto(&report.logLines);
    const bool countFirst = request_.json && !request_.modules;
    QHash<QString, int> counts;
    if (countFirst) {
        for (int t = 1; t <= terms_.TermCount; ++t)
            if (!terms_.TermTable[t].isEmpty() && !counts.contains(terms_.TermTable[t]))
                counts.insert(terms_.TermTable[t], countOccurrences(path, terms_.TermTable[t]));
    }

    const session::StringResultList noList;
    scan::ScanEnvironment env{state_,
                              request_.options,
                              list_,
                              log_,
                              services_.services(),
                              *word_,
                              clock_,
                              request_.termFile,
                              [&]() -> const session::EntryList& { return noList; },
                              [&]() -> const session::EntryList& { return noList; },
                              {}};
    if (request_.modules)
        scan::scanModulesListEntry(env, terms_, path);
    else
        scan::scanListEntry(env, terms_, path);
    log_.captureInto(nullptr);

    report.listLines = list_.lines;
    for (const QString& line : report.listLines)
        if (isFailureLine(line))
            report.failures.append(line);
    for (const Notice& notice : services_.takeNotices())
        if (notice.isFailure())
            report.failures.append(notice.text);
    report.found = foundTerms(path, report.listLines);
    if (countFirst)
        for (FoundTerm& f : report.found)
            f.count = std::max(1, counts.value(f.term));
    closeDocuments();
    return report;
}

QList<FoundTerm> DocumentScanner::foundTerms(const QString& path, const QStringList& lines) const {
    QList<FoundTerm> found;
    for (int t = 1; t <= terms_.TermCount; ++t) {
        const QString& term = terms_.TermTable[t];
        if (term.isEmpty())
            continue;
        const QString prefix = QStringLiteral("Found ") + term + QStringLiteral(" in ");
        int hits = 0;
        for (const QString& line : lines) {
            const bool names = request_.modules ? line.startsWith(prefix) : line == prefix + path;
            hits += names ? 1 : 0;
        }
        if (hits > 0)
            found.append({term, hits});
    }
    return found;
}

// The matches of one term in the document as the scan will search it, counted through the
// object model before the scan changes anything.
int DocumentScanner::countOccurrences(const QString& path, const QString& term) {
    const session::OptionSet& o = request_.options;
    int count = 0;
    try {
        auto document = word_->bindToFile(path);
        auto find = document->Content()->Find();
        find->ClearFormatting();
        word::ExecuteArgs args;
        args.FindText = term;
        args.MatchCase = o.isChecked(session::Option::chkCase);
        args.MatchWholeWord = o.isChecked(session::Option::chkWholeWord);
        args.MatchWildcards = o.isChecked(session::Option::ChkWildcards);
        args.MatchSoundsLike = o.isChecked(session::Option::chkSoundsLike);
        args.MatchAllWordForms = o.isChecked(session::Option::ChkAllVariations);
        args.Forward = true;
        args.Wrap = 0;
        args.Format = false;
        // A successful find narrows the range to the match; the next one goes on after it.
        while (find->Execute(args) && count < 10'000'000)
            ++count;
    } catch (const word::AutomationError&) {
        // The scan itself reports why the document cannot be searched.
    }
    return count;
}

// A scanned document is not needed again: closing it keeps a long run's memory flat. What the
// scan was asked to save has been saved (or its failure reported); nothing else is kept.
void DocumentScanner::closeDocuments() {
    try {
        word_->global()->Application()->Quit(0);
    } catch (const word::AutomationError&) {
    }
    state_.WordLink.release();
    state_.WordDocument.reset();
}

} // namespace batch
