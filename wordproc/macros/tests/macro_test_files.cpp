/*
 * Loads test documents and obtains LibreOffice's view of their macros by converting a document to
 * .odt and reading the module files inside that package. libreOfficeModules writes the document to
 * a temporary folder, runs soffice and passes each module's XML to moduleText. That function and
 * the tests share normalisedText, so both sides of a comparison get the same treatment.
 */
#include "macro_test_files.h"

#include "wordproc/formats/shared/zip_package.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace wordproc::vba::test_files {

QByteArray readTestFile(const QString& name) {
    QFile file(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name);
    // An unreadable file gives an empty array, so a wrong name shows up later, when the content is
    // used.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString libreOffice() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString normalisedText(const QStringList& lines) {
    QStringList kept = lines;
    // Lines of blanks count as empty here, but only at the end; blank lines further up stay.
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    return kept.join(u'\n');
}

namespace {

QString unescapeXml(QString text) {
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand must come last: "&amp;lt;" has to become "&lt;", and replacing it earlier
    // would turn it into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The text of a script:module element, without the two lines LibreOffice puts first.
QString moduleText(const QByteArray& xml) {
    static const QRegularExpression body(QStringLiteral("<script:module[^>]*>(.*)</script:module>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = body.match(QString::fromUtf8(xml));
    QStringList lines = unescapeXml(match.captured(1)).split(u'\n');
    // Removal stops at the first other line, so the same words further down in a module are kept.
    while (!lines.isEmpty() && (lines.first().startsWith(QLatin1String("Rem Attribute VBA_")) ||
                                lines.first() == QLatin1String("Option VBASupport 1")))
        lines.removeFirst();
    return normalisedText(lines);
}

} // namespace

std::optional<QMap<QString, QString>>
libreOfficeModules(const QByteArray& document, const QString& suffix, const QStringList& names) {
    QTemporaryDir dir;
    QFile input(dir.filePath(QStringLiteral("document.") + suffix));
    if (!input.open(QIODevice::WriteOnly) || input.write(document) != document.size())
        return std::nullopt;
    // Closing flushes the data, so soffice finds the complete document.
    input.close();
    QProcess process;
    // A profile inside the temporary folder keeps the conversion apart from the user's settings
    // and from a LibreOffice already running; it goes away with the folder.
    process.start(libreOffice(),
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("odt"), QStringLiteral("--outdir"), dir.path(),
                   input.fileName()});
    // Conversion gets three minutes, after which the result is nothing.
    if (!process.waitForFinished(180000))
        return std::nullopt;
    QFile output(dir.filePath(QStringLiteral("document.odt")));
    if (!output.open(QIODevice::ReadOnly))
        return std::nullopt;
    const ZipPackage odt(output.readAll());
    QMap<QString, QString> modules;
    for (const QString& name : names) {
        // The module is looked up under both library names. One found under neither is left out of
        // the map, and one found under both keeps the Standard text.
        for (const QString& library : {QStringLiteral("Project"), QStringLiteral("Standard")}) {
            const QString entry = QStringLiteral("Basic/%1/%2.xml").arg(library, name);
            if (odt.contains(entry))
                modules.insert(name, moduleText(odt.read(entry, 16 << 20)));
        }
    }
    return modules;
}

} // namespace wordproc::vba::test_files
