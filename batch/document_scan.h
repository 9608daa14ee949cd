// One document scanned without a window: the lines the main window's List1 and the report
// log would get, and what went wrong with it. Each scanner drives a word processor of its
// own, so scanners on different threads share nothing but the read-only terms and options.
#pragma once

#include "batch/batch_request.h"
#include "batch/headless_services.h"
#include "scan/search_terms.h"
#include "session/main_state.h"
#include "session/report_log.h"
#include "session/result_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace word {
class Automation;
}
namespace platform {
class Clock;
}

namespace batch {

struct FoundTerm {
    QString term;
    int count = 0; // occurrences in the document (Scan Modules: macros or modules holding it)
};

struct DocumentReport {
    QString path;
    QStringList listLines; // as List1 gets them
    QStringList logLines;  // as the report log gets them
    QList<FoundTerm> found;
    QStringList failures; // why the document could not be opened, scanned or saved
    bool saveAsked = false;
    bool failed() const { return !failures.isEmpty(); }
};

class DocumentScanner {
public:
    DocumentScanner(const BatchRequest& request, const scan::SearchTerms& terms,
                    const platform::Clock& clock);
    ~DocumentScanner();
    DocumentReport scan(const QString& path);

private:
    QList<FoundTerm> foundTerms(const QString& path, const QStringList& lines) const;
    int countOccurrences(const QString& path, const QString& term);
    void closeDocuments();

    const BatchRequest& request_;
    const scan::SearchTerms& terms_;
    const platform::Clock& clock_;
    std::unique_ptr<word::Automation> word_;
    HeadlessServices services_;
    session::MainState state_;
    session::StringResultList list_;
    session::ReportLog log_; // never opened: its lines are captured
};

} // namespace batch
