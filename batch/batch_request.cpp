/*
 * Turns the command line into a BatchRequest, or into a text to print with an exit status. The
 * same option definitions serve parsing and the help text, and the table of boxes both declares
 * its options and says which box each one sets. Parsing comes first, then help and version, then
 * the values and their checks; the first error ends the reading. No file is opened here, so a bad
 * path passes.
 */
#include "batch/batch_request.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace batch {

namespace {

// The name is written without dashes, as the parser reports it back; setBoxes compares against
// that form.
struct BoxOption {
    const char* name;
    session::Option box;
    const char* help;
};

// One option for each check box of the main window, with the box's own caption.
const BoxOption kBoxes[] = {
    {"word95", session::Option::ChkWord95, "Drive the word processor as Word 95 (WordBasic)."},
    {"wildcards", session::Option::ChkWildcards, "Match Wildcards (Doc/Mod)."},
    {"sounds-like", session::Option::chkSoundsLike, "Sounds Like."},
    {"match-case", session::Option::chkCase, "Match Case."},
    {"whole-word", session::Option::chkWholeWord, "Match Whole Word (Doc/Mod)."},
    {"all-forms", session::Option::ChkAllVariations, "Match All Variations (Doc 97/only)."},
    {"highlight", session::Option::ChkMakeBold, "Highlight Matches Red (Doc)."},
    {"clear", session::Option::ChkClearRed, "Clear Highlighting (Doc)."},
    {"replace", session::Option::ChkReplace, "Search/ Replace (Doc/Mod)."},
    {"save", session::Option::ChkSave, "Save Document (Doc/Mod)."},
};

const char kSynopsis[] = "Usage: verbex-scan [options] FILE|FOLDER...\n"
                         "Runs the search terms against every document given, as the Scan "
                         "Documents command of Verbex does,\nand writes the lines of its report "
                         "on standard output.\n";

// Carries no request, so a caller can tell it from a successful parse; the status is always 2.
ParseResult usageError(const QString& why) {
    return {std::nullopt,
            QStringLiteral("verbex-scan: ") + why +
                QStringLiteral("\nTry 'verbex-scan --help' for more information.\n"),
            2};
}

void addOptions(QCommandLineParser& parser) {
    // Makes -json mean --json. By default Qt would read it as the four short options j, s, o and
    // n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {QStringLiteral("modules"),
         QStringLiteral("Scan the documents' macro code (Scan Modules).")},
        {QStringLiteral("terms"),
         QStringLiteral("The search-term file (default: \"search\" beside the program)."),
         QStringLiteral("FILE")},
        {QStringLiteral("pattern"),
         QStringLiteral("Name pattern for folders, as the file finder takes it; repeatable "
                        "(default: every format the word processor opens)."),
         QStringLiteral("PATTERN")},
        {QStringLiteral("list"),
         QStringLiteral(
             "Also scan the paths listed in FILE, one per line (the file finder's scan.txt)."),
         QStringLiteral("FILE")},
        {QStringLiteral("log"), QStringLiteral("Also write the report-log lines to FILE."),
         QStringLiteral("FILE")},
        {QStringLiteral("json"),
         QStringLiteral("Write one JSON object per document instead of the report lines.")},
        {QStringLiteral("jobs"),
         QStringLiteral("Scan N documents at a time (default: the number of cores)."),
         QStringLiteral("N")},
        {QStringLiteral("shard"),
         QStringLiteral("Scan every Nth document of the sorted list, from the Kth."),
         QStringLiteral("K/N")},
        {QStringLiteral("help"), QStringLiteral("Show this help and exit.")},
        {QStringLiteral("version"), QStringLiteral("Show the version and exit.")},
    });
    for (const BoxOption& box : kBoxes)
        parser.addOption({QString::fromLatin1(box.name), QString::fromLatin1(box.help)});
}

// The boxes in the order the options were given, each with the rule of its box, as clicks on
// the main window would set them.
void setBoxes(const QCommandLineParser& parser, session::OptionSet& options) {
    // The parser lists the names in the order they were found, so the order on the command line
    // decides which rule runs last. Names such as "json" match no row and are passed over.
    for (const QString& name : parser.optionNames()) {
        for (const BoxOption& box : kBoxes) {
            if (name == QLatin1String(box.name)) {
                // The box is set before its rule runs, so the rule sees the new state, as it would
                // after a click.
                options.setChecked(box.box, true);
                session::applyOptionRule(box.box, options);
            }
        }
    }
}

std::optional<Shard> parseShard(const QString& text) {
    // Six digits at most keep both numbers well inside an int, so the conversions below cannot
    // overflow.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,6})/(\\d{1,6})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Shard shard{m.captured(1).toInt(), m.captured(2).toInt()};
    // "3/4" passes, while "0/4", "5/4" and "1/0" do not. shardOf relies on this: it starts at
    // index - 1 and steps by count, and a step of zero would never end.
    if (shard.count < 1 || shard.index < 1 || shard.index > shard.count)
        return std::nullopt;
    return shard;
}

} // namespace

QString usageText() {
    QCommandLineParser parser;
    addOptions(parser);
    QString text = QString::fromLatin1(kSynopsis);
    const QString full = parser.helpText();
    // Qt's text opens with a usage line of its own, which the synopsis replaces. If the heading is
    // not found, for example because it is translated, the whole text is kept.
    const qsizetype options = full.indexOf(QStringLiteral("Options:"));
    text += u'\n' + full.mid(options < 0 ? 0 : options);
    text += QStringLiteral(
        "\nExit status: 0 every document was handled, 1 some documents could not be opened or "
        "saved,\n2 bad usage, a search-term or list file that cannot be read, or a log file that "
        "cannot be written.\n");
    return text;
}

ParseResult parseArguments(const QStringList& arguments, const QString& defaultTermFile,
                           int cores) {
    QCommandLineParser parser;
    addOptions(parser);
    // parse() only reports errors, where process() would print and exit by itself. It skips the
    // first entry as the program name, so one is put in front; without it the first real argument
    // would be lost.
    if (!parser.parse(QStringList{QStringLiteral("verbex-scan")} + arguments))
        return usageError(parser.errorText());
    // Help is answered before any value is checked, so "--help --jobs 0" prints the usage with
    // status 0. An unknown option has already failed above.
    if (parser.isSet(QStringLiteral("help")))
        return {std::nullopt, usageText(), 0};
    if (parser.isSet(QStringLiteral("version")))
        return {std::nullopt, QStringLiteral("verbex-scan " VERBEX_VERSION "\n"), 0};

    BatchRequest request;
    request.inputs = parser.positionalArguments();
    // Every --pattern given is kept; for the options read with value(), the last one given counts.
    request.patterns = parser.values(QStringLiteral("pattern"));
    request.listFile = parser.value(QStringLiteral("list"));
    // Only a missing --terms falls back on the default; an empty value that was given stays empty.
    request.termFile = parser.isSet(QStringLiteral("terms")) ? parser.value(QStringLiteral("terms"))
                                                             : defaultTermFile;
    request.logFile = parser.value(QStringLiteral("log"));
    request.modules = parser.isSet(QStringLiteral("modules"));
    request.json = parser.isSet(QStringLiteral("json"));
    setBoxes(parser, request.options);
    // A core count of 0 becomes one job. The upper limit of 256 applies to --jobs alone, not to
    // this default.
    request.jobs = std::max(1, cores);
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        request.jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
        // Text that is not a number, or is too large for an int, clears ok and is refused like a
        // number out of range.
        if (!ok || request.jobs < 1 || request.jobs > 256)
            return usageError(QStringLiteral("--jobs takes a number from 1 to 256"));
    }
    if (parser.isSet(QStringLiteral("shard"))) {
        request.shard = parseShard(parser.value(QStringLiteral("shard")));
        if (!request.shard)
            return usageError(QStringLiteral("--shard takes K/N with 1 <= K <= N"));
    }
    // A list file alone is enough. A folder without matching files also passes, since nothing has
    // been walked yet.
    if (request.inputs.isEmpty() && request.listFile.isEmpty())
        return usageError(QStringLiteral("no documents given"));
    return {std::move(request), QString(), 0};
}

} // namespace batch
