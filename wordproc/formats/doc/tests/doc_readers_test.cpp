// Edited Word 97-2003 documents as independent readers see them: after highlighting,
// clearing and replacing on every .doc of the test data, LibreOffice and antiword read
// the expected text, and LibreOffice shows the matches in the colour written. Each
// reader's test is skipped where that reader is not installed.
#include "wordproc/formats/doc/doc_backend.h"
#include "wordproc/formats/doc/doc_document.h"
#include "wordproc/formats/doc/tests/doc_test_edits.h"
#include "wordproc/formats/format_backend.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordproc::doc {
namespace {

using namespace wordproc::doc::testing;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs a reader; empty output when it fails.
QString run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// LibreOffice's conversion of `path` to `format`, as text.
QString converted(const QString& path, const QString& format, const QString& extension) {
    const QFileInfo info(path);
    QTemporaryDir profile;
    run(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
         QStringLiteral("--outdir"), info.absolutePath(), info.absoluteFilePath()},
        info.absolutePath());
    return QString::fromUtf8(
        readFile(info.absolutePath() + u'/' + info.completeBaseName() + u'.' + extension));
}

QString oneLine(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The colours LibreOffice gives the text spans that consist of `term`, from a flat
// OpenDocument file: each span's automatic style's fo:color ("none" when it has none).
QStringList spanColours(const QString& fodt, const QString& term) {
    QHash<QString, QString> styleColours;
    const QRegularExpression style(
        QStringLiteral("<style:style style:name=\"([^\"]+)\" style:family=\"text\">"
                       "\\s*<style:text-properties([^>]*)>"));
    const QRegularExpression color(QStringLiteral("fo:color=\"(#[0-9a-fA-F]{6})\""));
    for (auto it = style.globalMatch(fodt); it.hasNext();) {
        const auto match = it.next();
        const auto found = color.match(match.captured(2));
        styleColours.insert(match.captured(1), found.hasMatch() ? found.captured(1).toLower()
                                                                : QStringLiteral("none"));
    }
    QStringList colours;
    const QRegularExpression span(QStringLiteral("<text:span text:style-name=\"([^\"]+)\">([^<]*)"
                                                 "</text:span>"));
    for (auto it = span.globalMatch(fodt); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2) == term)
            colours.append(styleColours.value(match.captured(1), QStringLiteral("none")));
    }
    return colours;
}

// A word of four letters or more of the story, the most frequent (the first in order of the
// alphabet among those).
QString termOf(const Story& story) {
    QHash<QString, int> counts;
    for (const QString& word : story.text.split(QRegularExpression(QStringLiteral("\\W+"))))
        if (word.size() >= 4)
            ++counts[word];
    QString best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (best.isEmpty() || it.value() > counts.value(best) ||
            (it.value() == counts.value(best) && it.key() < best))
            best = it.key();
    return best;
}

// A test document after each of the three edits, saved to its own file.
struct EditedDocument {
    QString name;
    QString term;
    int count = 0;
    QString red;      // every match made red
    QString black;    // then made automatic black again
    QString replaced; // then replaced by "Zanzibar"
};

// Highlights, clears and replaces the most frequent word of every .doc of the test data,
// saving after each edit into `folder`. The Word 6.0 document is no document for editing in
// place: the editor refuses it, and says why (the backend reads it read-only).
std::vector<EditedDocument> editEveryTestDocument(const QTemporaryDir& folder) {
    const QDir data(QStringLiteral(VERBEX_TEST_DATA_DIR));
    std::vector<EditedDocument> edited;
    for (const QString& name : data.entryList({QStringLiteral("*.doc")}, QDir::Files)) {
        std::optional<DocDocument> document;
        try {
            document.emplace(readFile(data.filePath(name)));
        } catch (const FormatError& error) {
            EXPECT_TRUE(error.reason().contains(QStringLiteral("Word 6.0/95")))
                << name.toStdString() << ": " << error.what();
            continue;
        }
        EditedDocument e;
        e.name = name;
        e.term = termOf(document->story());
        if (e.term.isEmpty())
            continue;
        e.count = int(document->story().text.count(e.term));
        auto save = [&](const QString& prefix) {
            const QString path = folder.filePath(prefix + name);
            writeFile(path, document->serialize());
            document->markSaved();
            return path;
        };
        document->apply(replaceAll(document->story(), plain(e.term), colour(6, e.term)));
        e.red = save(QStringLiteral("red-"));
        document->apply(replaceAll(document->story(), plain(e.term), colour(1, e.term)));
        e.black = save(QStringLiteral("black-"));
        ReplaceRequest replace;
        replace.replacement = QStringLiteral("Zanzibar");
        document->apply(replaceAll(document->story(), plain(e.term), replace));
        e.replaced = save(QStringLiteral("replaced-"));
        edited.push_back(e);
    }
    EXPECT_GE(edited.size(), 5u);
    return edited;
}

bool installed(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

TEST(DocReaders, LibreOfficeSeesTheHighlightingClearingAndReplacingOfEveryTestDocument) {
    if (!installed("soffice"))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir folder;
    for (const EditedDocument& e : editEveryTestDocument(folder)) {
        SCOPED_TRACE((e.name + u' ' + e.term).toStdString());
        const auto colours = [&](const QString& path) {
            return spanColours(converted(path, QStringLiteral("fodt"), QStringLiteral("fodt")),
                               e.term);
        };
        EXPECT_EQ(colours(e.red), QStringList(e.count, QStringLiteral("#ff0000")));
        EXPECT_EQ(colours(e.black), QStringList(e.count, QStringLiteral("#000000")));
        const QString text =
            converted(e.replaced, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
        EXPECT_EQ(text.count(QStringLiteral("Zanzibar")), e.count);
        EXPECT_FALSE(text.contains(e.term));
    }
}

// antiword, a reader that shares no code with LibreOffice. (catdoc is no stand-in: it reads a
// document's text in file order, not through the piece table, so it misses every edit saved.)
TEST(DocReaders, AntiwordReadsTheReplacementsOfEveryTestDocument) {
    if (!installed("antiword"))
        GTEST_SKIP() << "antiword is not installed";
    QTemporaryDir folder;
    for (const EditedDocument& e : editEveryTestDocument(folder)) {
        SCOPED_TRACE((e.name + u' ' + e.term).toStdString());
        const QString text = run(QStringLiteral("antiword"), {e.replaced}, folder.path());
        EXPECT_EQ(oneLine(text).count(QStringLiteral("Zanzibar")), e.count) << text.toStdString();
    }
}

// A Word 6.0/95 document is read only, so LibreOffice reads it as it is: its text, paragraph
// by paragraph with runs of blanks made one, is the story's.
TEST(DocReaders, LibreOfficeReadsTheTextOfTheWord6DocumentAsTheStoryHoldsIt) {
    if (!installed("soffice"))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poi_Word6.doc"));
    const QByteArray bytes =
        readFile(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + QStringLiteral("poi_Word6.doc"));
    writeFile(path, bytes);
    const auto paragraphs = [](const QString& text, QChar mark) {
        QStringList lines;
        for (const QString& line : text.split(mark))
            if (!line.trimmed().isEmpty())
                lines.append(oneLine(line.trimmed()));
        return lines;
    };
    QString exported =
        converted(path, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    exported.remove(QChar(0xFEFF));
    const QStringList expected = paragraphs(exported, u'\n');
    ASSERT_FALSE(expected.isEmpty()) << "LibreOffice converted nothing";
    const auto document = docBackend().load(bytes, path);
    EXPECT_EQ(paragraphs(document->story().text, QChar(paragraphMark)), expected);
}

} // namespace
} // namespace wordproc::doc
