// verbex-scan as a user runs it: its lines equal those of the main window's scan, N jobs give
// the output of one, JSON counts, and the exit status of each kind of failure.
#include "app/main_window.h"
#include "platform/fakes/fake_services.h"
#include "platform/paths.h"
#include "select/multifile/multifile_window.h"
#include "wordproc/wordproc.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What one run of the program left behind. The status stays -1 unless the process ended by itself,
// so a crash cannot pass for one of the real exit statuses.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the built executable as a separate process and waits up to two minutes for it. Its standard
// error is a pipe and not a terminal, so no progress bar is drawn and err holds only messages.
Outcome runScan(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(VERBEX_SCAN_EXECUTABLE), args);
    EXPECT_TRUE(process.waitForFinished(120'000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Replaces what the file held before. The bytes are flushed when the QFile goes out of scope, so
// the file is complete once this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile::copy does not overwrite, so the target must not exist yet. The copy takes over the
// permissions of the test data, which may be read-only; write permission is set so that a scan can
// save into it.
void copyTestDocument(const QString& name, const QString& to) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name, to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// Begin and end lines carry the minute they were written; everything else must be equal.
QString withoutTimes(QString lines) {
    // The prefix is kept through the capture and the rest of that line is replaced, so "Ended at
    // 10:42" becomes "Ended at  <time>". The match stops before the line feed, which keeps the
    // number of lines comparable.
    static const QRegularExpression stamp(QStringLiteral("(Begun at  |Ended at  )[^\n]*"));
    return lines.replace(stamp, QStringLiteral("\\1<time>"));
}

// What Copy All with no box gathers ("*.doc"): .docx, and Word 97-2003 documents with them.
const char* const kDocuments[] = {"pydocx_blk-paras-and-tables.docx", "poi_WithGIF.docx",
                                  "poi_FieldCodes.docx", "poi_SampleDoc.doc"};

// One choice of settings written twice, as command-line options and as boxes of the window. The
// two must be kept in step, because the test expects equal results from them.
struct OptionCase {
    const char* name;
    QStringList args;
    QList<session::Option> boxes;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

// The lines of a main window (its program folder `program`) after `run`, each ended by "\n".
QString windowLines(const QString& program, const std::function<void(app::MainWindow&)>& run) {
    // Builds a complete window on fake services and lets the caller drive it. The program folder
    // is set before startUp so that starting already sees it, and the lines are copied out before
    // the window is destroyed.
    platform::fakes::FakeServices fakes;
    wordproc::WordProcessor word;
    platform::Clock clock;
    app::MainWindow window(fakes.services(), word, clock);
    platform::setProgramFolderForTesting(program);
    window.startUp();
    run(window);
    QString lines;
    for (int i = 0; i < window.results().count(); ++i)
        lines += window.results().entry(i) + u'\n';
    return lines;
}

// Runs each case through the window and through the program, and compares both the lines and the
// files they leave.
class SameAsTheWindow : public ::testing::TestWithParam<OptionCase> {
protected:
    // The main window's scan of the folder's documents, gathered with Copy All ("*.doc").
    QString windowScan(const QString& folder, const QString& terms) {
        // Copy All gathers from the current folder, which belongs to the whole process; the old
        // one is put back so that later tests do not start in a temporary folder that is gone.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        const QString lines = windowLines(program.path(), [&](app::MainWindow& window) {
            // Copy All is clicked before any box is set, because kDocuments lists what it gathers
            // with no box.
            window.picker().findChild<QPushButton*>(QStringLiteral("CopyAll"))->click();
            for (session::Option box : GetParam().boxes)
                window.options().setChecked(box, true);
            // Written only now, after startUp, under the name the window looks for in its program
            // folder. The scan command below has to read it afresh.
            writeFile(program.filePath(QStringLiteral("search")), terms.toUtf8());
            window.scanDocumentsCommand();
        });
        QDir::setCurrent(previous);
        return lines;
    }
    QTemporaryDir program;
};

TEST_P(SameAsTheWindow, LinesAndSavedBytes) {
    // Each side gets its own copies, since cases that save change the documents and the second
    // scan would otherwise start from the results of the first.
    QTemporaryDir inWindow, onCommandLine, termsFolder;
    for (const char* name : kDocuments) {
        copyTestDocument(QLatin1String(name), inWindow.filePath(QLatin1String(name)));
        copyTestDocument(QLatin1String(name), onCommandLine.filePath(QLatin1String(name)));
    }
    // A line with two words holds a term and its replacement, which matters in the cases with
    // Replace. The last term is there to be missed.
    const QString terms = QStringLiteral("Lorem Ipsum\r\ndolor\r\nANTONI Antonio\r\nabsent\r\n");
    const QString termFile = termsFolder.filePath(QStringLiteral("search"));
    writeFile(termFile, terms.toUtf8());

    const QString expected = windowScan(inWindow.path(), terms);
    // The pattern makes the folder walk take the same files as Copy All does. Two jobs are used so
    // that the order of the output is tested along with its content.
    const Outcome cli =
        runScan(QStringList{QStringLiteral("--terms"), termFile, QStringLiteral("--jobs"),
                            QStringLiteral("2"), QStringLiteral("--pattern"),
                            QStringLiteral("*.doc"), onCommandLine.path()} +
                GetParam().args);
    EXPECT_EQ(cli.status, 0) << cli.err.toStdString();
    // The two folders have different temporary names, so the window's paths are rewritten to the
    // program's before comparing.
    EXPECT_EQ(withoutTimes(cli.out),
              withoutTimes(expected).replace(inWindow.path(), onCommandLine.path()));
    // Two empty outputs would be equal as well; this makes sure that the scan found something.
    EXPECT_TRUE(expected.contains(QStringLiteral("Found dolor in ")));
    EXPECT_TRUE(expected.contains(QStringLiteral("poi_SampleDoc.doc"))); // the .doc was scanned
    // Compared in the cases without a save too, so a file that only one side wrote would show up.
    for (const char* name : kDocuments)
        EXPECT_EQ(readFile(onCommandLine.filePath(QLatin1String(name))),
                  readFile(inWindow.filePath(QLatin1String(name))))
            << name;
}

// Among the cases are some that highlight or replace without saving, where the changes must not
// make the two sides differ on disk.
INSTANTIATE_TEST_SUITE_P(
    VerbexScan, SameAsTheWindow,
    ::testing::Values(
        OptionCase{"NoOption", {}, {}},
        OptionCase{"HighlightAndSave",
                   {QStringLiteral("--highlight"), QStringLiteral("--save")},
                   {session::Option::ChkMakeBold, session::Option::ChkSave}},
        OptionCase{"ReplaceAndSave",
                   {QStringLiteral("--replace"), QStringLiteral("--save")},
                   {session::Option::ChkReplace, session::Option::ChkSave}},
        OptionCase{
            "Word95HighlightAndSave",
            {QStringLiteral("--word95"), QStringLiteral("--highlight"), QStringLiteral("--save")},
            {session::Option::ChkWord95, session::Option::ChkMakeBold, session::Option::ChkSave}},
        OptionCase{"CaseAndWholeWord",
                   {QStringLiteral("--match-case"), QStringLiteral("--whole-word")},
                   {session::Option::chkCase, session::Option::chkWholeWord}},
        OptionCase{"WildcardsAndHighlight",
                   {QStringLiteral("--wildcards"), QStringLiteral("--highlight")},
                   {session::Option::ChkWildcards, session::Option::ChkMakeBold}},
        OptionCase{
            "SoundsLike", {QStringLiteral("--sounds-like")}, {session::Option::chkSoundsLike}},
        OptionCase{"AllFormsAndReplace",
                   {QStringLiteral("--all-forms"), QStringLiteral("--replace")},
                   {session::Option::ChkAllVariations, session::Option::ChkReplace}},
        OptionCase{"ClearAndSave",
                   {QStringLiteral("--clear"), QStringLiteral("--save")},
                   {session::Option::ChkClearRed, session::Option::ChkSave}}),
    [](const auto& info) { return std::string(info.param.name); });

// Scan Modules on the Word 97 path, replacing and saving: the same lines and the same saved
// macro projects from the main window and from verbex-scan --modules.
TEST(ModulesSameAsTheWindow, LinesAndSavedBytes) {
    // The term file lies in the program folder, where the window finds it by name, and the command
    // line is given the same file by its path.
    QTemporaryDir inWindow, onCommandLine, program;
    const char* const names[] = {"poi_SimpleMacro.docm", "poi_60158.docm", "poi_45690.docm",
                                 "poi_SimpleMacro.doc"};
    // Both lists are filled in the same order, because the lines are compared in the order in
    // which the documents were scanned.
    QStringList windowPaths, cliPaths;
    for (const char* name : names) {
        windowPaths.append(inWindow.filePath(QLatin1String(name)));
        cliPaths.append(onCommandLine.filePath(QLatin1String(name)));
        copyTestDocument(QLatin1String(name), windowPaths.last());
        copyTestDocument(QLatin1String(name), cliPaths.last());
    }
    const QString termFile = program.filePath(QStringLiteral("search"));
    writeFile(termFile, "fox vixen\r\nParagraphs Sections\r\nSelection Choice\r\nabsent\r\n");

    // The documents are handed to the picker directly here, so neither the current folder nor a
    // pattern plays a part.
    const QString expected = windowLines(program.path(), [&](app::MainWindow& window) {
        window.picker().addDocuments(windowPaths);
        window.options().setChecked(session::Option::ChkReplace, true);
        window.options().setChecked(session::Option::ChkSave, true);
        window.scanModulesCommand();
    });
    const Outcome cli =
        runScan(QStringList{QStringLiteral("--terms"), termFile, QStringLiteral("--modules"),
                            QStringLiteral("--replace"), QStringLiteral("--save"),
                            QStringLiteral("--jobs"), QStringLiteral("1")} +
                cliPaths);
    EXPECT_EQ(cli.status, 0) << cli.err.toStdString();
    // Proves that macro code was really searched, which equal lines alone would not.
    EXPECT_TRUE(expected.contains(QStringLiteral("Found Selection in NewMacros")));
    EXPECT_EQ(withoutTimes(cli.out),
              withoutTimes(expected).replace(inWindow.path(), onCommandLine.path()));
    // The saved macro projects must match to the last byte, not just in their text.
    for (int i = 0; i < windowPaths.size(); ++i)
        EXPECT_EQ(readFile(cliPaths[i]), readFile(windowPaths[i])) << names[i];
    // If neither side had saved anything, the files would also be equal. Being different from the
    // test data shows that the replacements were written.
    for (int i = 0; i < windowPaths.size(); ++i)
        EXPECT_NE(readFile(cliPaths[i]),
                  readFile(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + QLatin1String(names[i])))
            << names[i];
}

// Word 95's Scan Modules: every document searches the one Normal template, so any number of
// jobs gives the window's lines and the template the window saves.
TEST(ModulesSameAsTheWindow, Word95SharesTheNormalTemplateAcrossJobs) {
    // The window and verbex-scan use the same template at this one path, so they cannot have a
    // copy each. They run one after the other, and each starts from a fresh template.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/verbex")));
    const QString normal = data + QStringLiteral("/verbex/Normal.dotm");
    QTemporaryDir program, documents;
    QStringList paths;
    // The documents are three copies of one file; only their number and order count, since the
    // macros searched are those of the template.
    for (int i = 0; i < 3; ++i) {
        paths.append(documents.filePath(QStringLiteral("letter%1.docx").arg(i)));
        copyTestDocument(QStringLiteral("poi_delins.docx"), paths.last());
    }
    const QString termFile = program.filePath(QStringLiteral("search"));
    writeFile(termFile, "fox vixen\r\ndirty clean\r\nSelection Choice\r\n");

    // A template left by an earlier run has to go first, because the copy would fail on an
    // existing file.
    QFile::remove(normal);
    copyTestDocument(QStringLiteral("poi_60158.docm"), normal);
    const QString expected = windowLines(program.path(), [&](app::MainWindow& window) {
        window.picker().addDocuments(paths);
        for (session::Option box :
             {session::Option::ChkWord95, session::Option::ChkReplace, session::Option::ChkSave})
            window.options().setChecked(box, true);
        window.scanModulesCommand();
    });
    // Must be read before the next lines put the original template back.
    const QByteArray savedByWindow = readFile(normal);

    // The window's run has already replaced the terms in the template. Without a fresh copy the
    // program would find no "fox" and its lines would differ.
    QFile::remove(normal);
    copyTestDocument(QStringLiteral("poi_60158.docm"), normal);
    // Three jobs for three documents, so that the documents would compete for the template if the
    // jobs did not take turns.
    const Outcome cli = runScan(QStringList{QStringLiteral("--terms"), termFile,
                                            QStringLiteral("--modules"), QStringLiteral("--word95"),
                                            QStringLiteral("--replace"), QStringLiteral("--save"),
                                            QStringLiteral("--jobs"), QStringLiteral("3")} +
                                paths);
    EXPECT_EQ(cli.status, 0) << cli.err.toStdString();
    // The first document's scan turns "fox" into "vixen" in the shared template, so the second no
    // longer finds it. This pins down that the changes carry over from one document to the next.
    EXPECT_TRUE(expected.contains(QStringLiteral("Found fox in ") + paths[0]));
    EXPECT_FALSE(expected.contains(QStringLiteral("Found fox in ") + paths[1]));
    // No path needs rewriting, as both runs scan the same documents.
    EXPECT_EQ(withoutTimes(cli.out), withoutTimes(expected));
    EXPECT_EQ(readFile(normal), savedByWindow);
    // Removed so that later tests do not pick up this template. The checks above are EXPECTs, so a
    // mismatch does not skip this step.
    QFile::remove(normal);
}

// A folder that holds a term file and, on request, copies of documents. The tests name their files
// one by one, so the term file is not itself scanned as a document.
class VerbexScan : public ::testing::Test {
protected:
    // The folder is a member and so exists before this body runs, although it is declared further
    // down.
    VerbexScan() { writeFile(termFile(), "Lorem\r\nipsum\r\nnowhere\r\n"); }
    QString termFile() const { return folder.filePath(QStringLiteral("search")); }
    // Copies of every format, `rounds` times over.
    QStringList documents(int rounds) {
        // The order of the names matters to the tests: within the first round, index 0 is the
        // .docx and index 4 is mixed.txt.
        QStringList paths;
        const char* names[] = {"pydocx_blk-paras-and-tables.docx", "mixed.rtf",
                               "odfpy_imageslabels.odt", "mixed.htm", "mixed.txt"};
        for (int r = 0; r < rounds; ++r)
            for (const char* name : names) {
                // The round number in front keeps the copies apart, as in "0-mixed.rtf" and
                // "1-mixed.rtf".
                const QString path =
                    folder.filePath(QStringLiteral("%1-%2").arg(r).arg(QLatin1String(name)));
                copyTestDocument(QLatin1String(name), path);
                paths.append(path);
            }
        return paths;
    }
    QTemporaryDir folder;
};

// Twenty documents of five formats take different times to scan, so with four jobs they can finish
// out of order. The output must not show it.
TEST_F(VerbexScan, FourJobsWriteWhatOneJobWrites) {
    const QStringList docs = documents(4);
    const QStringList common{QStringLiteral("--terms"), termFile(), QStringLiteral("--whole-word")};
    const Outcome one =
        runScan(common + QStringList{QStringLiteral("--jobs"), QStringLiteral("1")} + docs);
    const Outcome four =
        runScan(common + QStringList{QStringLiteral("--jobs"), QStringLiteral("4")} + docs);
    EXPECT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_EQ(four.status, 0) << four.err.toStdString();
    EXPECT_EQ(withoutTimes(four.out), withoutTimes(one.out));
    // One such line for each document: none skipped, none reported twice.
    EXPECT_EQ(one.out.count(QStringLiteral("Document is ")), docs.size());
    // In list order.
    qsizetype at = 0;
    for (const QString& doc : docs) {
        // Searching from the last hit makes the order count. A document that is missing or comes
        // too early gives -1, which is below any position and fails the next check.
        const qsizetype next = one.out.indexOf(QStringLiteral("Document is ") + doc + u'\n', at);
        ASSERT_GE(next, at) << doc.toStdString();
        at = next;
    }
}

// One good document and one that is missing show which lines go to the log. Log lines end in CR LF
// and are read as UTF-8, while standard output has plain line feeds in the locale's encoding.
TEST_F(VerbexScan, TheLogFileHoldsTheReportLogLines) {
    const QStringList docs = documents(1);
    const QString missing = folder.filePath(QStringLiteral("missing.docx"));
    const QString log = folder.filePath(QStringLiteral("log"));
    const Outcome r = runScan(
        {QStringLiteral("--terms"), termFile(), QStringLiteral("--log"), log, docs[0], missing});
    // The good document does not make up for the missing one.
    EXPECT_EQ(r.status, 1);
    const QString logText = QString::fromUtf8(readFile(log));
    EXPECT_TRUE(
        logText.contains(QStringLiteral("Document is ") + docs[0] + QStringLiteral("\r\n")));
    // The open error goes to the list (standard output), never to the log.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Error on open of ") + missing));
    EXPECT_FALSE(logText.contains(QStringLiteral("Error on open of")));
}

TEST_F(VerbexScan, JsonGivesEachDocumentsTermsWithTheirCounts) {
    const QStringList docs = documents(1);
    // The text file is named first although it comes last in docs, so the two output lines must
    // follow the command line, even with three jobs.
    const Outcome r = runScan({QStringLiteral("--terms"), termFile(), QStringLiteral("--json"),
                               QStringLiteral("--jobs"), QStringLiteral("3"), docs[4], docs[0]});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The output ends with a line feed, which would otherwise give an empty last piece.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // mixed.txt: "Lorem ipsum dolor" / "Second Lorem".
    const QJsonObject txt = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(txt[QStringLiteral("path")].toString(), docs[4]);
    const QJsonArray found = txt[QStringLiteral("found")].toArray();
    // The term file has three terms but "nowhere" is not in the document. A term that was not
    // found is left out, not listed with a count of 0.
    ASSERT_EQ(found.size(), 2);
    // The terms come in the order of the term file: Lorem before ipsum.
    EXPECT_EQ(found[0].toObject()[QStringLiteral("term")].toString(), QStringLiteral("Lorem"));
    EXPECT_EQ(found[0].toObject()[QStringLiteral("count")].toInt(), 2);
    EXPECT_EQ(found[1].toObject()[QStringLiteral("term")].toString(), QStringLiteral("ipsum"));
    EXPECT_EQ(found[1].toObject()[QStringLiteral("count")].toInt(), 1);
    // Null and not false, because the run was not asked to save.
    EXPECT_TRUE(txt[QStringLiteral("saved")].isNull());
    EXPECT_TRUE(txt[QStringLiteral("failures")].toArray().isEmpty());
    EXPECT_EQ(
        QJsonDocument::fromJson(lines[1].toUtf8()).object()[QStringLiteral("path")].toString(),
        docs[0]);
}

// First the two ways to end with 0, then a table of failures: status 1 when a document failed
// during the run, status 2 when the run was refused.
TEST_F(VerbexScan, ExitStatusSaysWhatFailed) {
    const QStringList docs = documents(1);
    const QString missing = folder.filePath(QStringLiteral("gone.docx"));
    const QString readOnlyFormat = folder.filePath(QStringLiteral("works.wps"));
    // This file opens, but a save to its format is refused, which makes a failure that comes after
    // a successful scan.
    copyTestDocument(QStringLiteral("poi_ShortLastBlock.wps"), readOnlyFormat);
    const QString terms = termFile();
    // A save is only made for a document that changed: the term must be in the Works file.
    const QString worksTerms = folder.filePath(QStringLiteral("works-terms"));
    writeFile(worksTerms, "Transform\r\n");

    const Outcome ok = runScan({QStringLiteral("--terms"), terms, docs[0]});
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    const Outcome help = runScan({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    // Help was asked for, so it belongs on standard output and not with the error messages.
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: verbex-scan")));

    // The kind is printed when a check fails, since the loop runs all the cases in one test.
    struct Failure {
        const char* kind;
        QStringList args;
        int status;
        QString named; // what standard error must name
    };
    // In both cases with status 1 a good document comes first, so a single failure must be enough
    // to change the status of the whole run.
    const Failure failures[] = {
        {"a document that does not open",
         {QStringLiteral("--terms"), terms, docs[0], missing},
         1,
         missing},
        {"a document whose save is refused",
         {QStringLiteral("--terms"), worksTerms, QStringLiteral("--highlight"),
          QStringLiteral("--save"), docs[0], readOnlyFormat},
         1,
         readOnlyFormat},
        {"an unreadable term file",
         {QStringLiteral("--terms"), folder.filePath(QStringLiteral("no-terms")), docs[0]},
         2,
         QStringLiteral("search-term file")},
        {"an unreadable list file",
         {QStringLiteral("--terms"), terms, QStringLiteral("--list"),
          folder.filePath(QStringLiteral("no-list.txt"))},
         2,
         folder.filePath(QStringLiteral("no-list.txt"))},
        {"a log file that cannot be written",
         {QStringLiteral("--terms"), terms, QStringLiteral("--log"),
          folder.filePath(QStringLiteral("no-folder/log")), docs[0]},
         2,
         folder.filePath(QStringLiteral("no-folder/log"))},
        {"bad usage",
         {QStringLiteral("--jobs"), QStringLiteral("x"), docs[0]},
         2,
         QStringLiteral("--jobs")},
    };
    for (const Failure& failure : failures) {
        const Outcome r = runScan(failure.args);
        EXPECT_EQ(r.status, failure.status) << failure.kind;
        // The message must name the file or option at fault, not just report that something went
        // wrong.
        EXPECT_TRUE(r.err.contains(failure.named)) << failure.kind << ": " << r.err.toStdString();
        // Status 2 is decided before the first document is scanned, so there can be no report.
        // With status 1 there is output, because the other document was still handled.
        if (failure.status == 2) {
            EXPECT_TRUE(r.out.isEmpty()) << failure.kind << ": " << r.out.toStdString();
        }
    }
}

} // namespace
