// Edited Word 97-2003 documents as independent readers see them: after highlighting,
// clearing and replacing on every .doc of the test data, LibreOffice and antiword read the
// expected text, and LibreOffice shows the matches in the colour written. Skipped where
// LibreOffice or antiword is not installed.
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

class DocReaders : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        if (QStandardPaths::findExecutable(QStringLiteral("antiword")).isEmpty())
            GTEST_SKIP() << "antiword is not installed";
    }
    QTemporaryDir folder;
};

TEST_F(DocReaders, SeeTheHighlightingClearingAndReplacingOfEveryTestDocument) {
    const QDir data(QStringLiteral(VERBEX_TEST_DATA_DIR));
    int checked = 0;
    for (const QString& name : data.entryList({QStringLiteral("*.doc")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray original = readFile(data.filePath(name));
        std::optional<DocDocument> document;
        try {
            document.emplace(original);
        } catch (const FormatError& error) {
            // Only the Word 6.0 document is refused, and it says why.
            EXPECT_TRUE(error.reason().contains(QStringLiteral("Word 6.0/95"))) << error.what();
            continue;
        }
        const QString term = termOf(document->story());
        if (term.isEmpty())
            continue;
        SCOPED_TRACE(term.toStdString());
        const int count = int(document->story().text.count(term));

        document->apply(replaceAll(document->story(), plain(term), colour(6, term)));
        const QString red = folder.filePath(QStringLiteral("red-") + name);
        writeFile(red, document->serialize());
        document->markSaved();
        EXPECT_EQ(spanColours(converted(red, QStringLiteral("fodt"), QStringLiteral("fodt")), term),
                  QStringList(count, QStringLiteral("#ff0000")));

        document->apply(replaceAll(document->story(), plain(term), colour(1, term)));
        const QString black = folder.filePath(QStringLiteral("black-") + name);
        writeFile(black, document->serialize());
        document->markSaved();
        EXPECT_EQ(
            spanColours(converted(black, QStringLiteral("fodt"), QStringLiteral("fodt")), term),
            QStringList(count, QStringLiteral("#000000")));

        ReplaceRequest replace;
        replace.replacement = QStringLiteral("Zanzibar");
        document->apply(replaceAll(document->story(), plain(term), replace));
        const QString replaced = folder.filePath(QStringLiteral("replaced-") + name);
        writeFile(replaced, document->serialize());
        const QString libreOffice =
            converted(replaced, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
        const QString antiword = run(QStringLiteral("antiword"), {replaced}, folder.path());
        EXPECT_EQ(libreOffice.count(QStringLiteral("Zanzibar")), count);
        EXPECT_FALSE(libreOffice.contains(term));
        EXPECT_EQ(oneLine(antiword).count(QStringLiteral("Zanzibar")), count)
            << antiword.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

} // namespace
} // namespace wordproc::doc
