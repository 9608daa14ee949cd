// What one run of verbex-scan is asked to do, read from its command line.
#pragma once

#include "session/options.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace batch {

struct Shard {
    int index = 1; // 1-based: the Kth of
    int count = 1; // N shards
};

struct BatchRequest {
    QStringList inputs;   // files and folders, as given
    QStringList patterns; // for folders; the word processor's formats when none is given
    QString listFile;     // a saved match list (one path per line), or empty
    QString termFile;     // the search-term file
    QString logFile;      // where the report-log lines go too, or empty
    session::OptionSet options;
    bool modules = false; // Scan Modules instead of Scan Documents
    bool json = false;
    int jobs = 1;
    std::optional<Shard> shard;
};

// The outcome of reading the command line: a request, or the text to print and the exit
// status (0 for --help and --version, 2 for bad usage).
struct ParseResult {
    std::optional<BatchRequest> request;
    QString message;
    int exitStatus = 0;
};

// `arguments` without the program name. `defaultTermFile` is used without --terms, `cores`
// is the default of --jobs.
ParseResult parseArguments(const QStringList& arguments, const QString& defaultTermFile, int cores);

// The usage text of --help.
QString usageText();

} // namespace batch
