// What LibreOffice reads from OpenDocument text after highlighting: every word of each
// document is formatted red and the document saved; LibreOffice's plain-text export of the
// saved document must be the export of the original, word for word. A span written inside a
// field (a cross-reference, a user field) would make LibreOffice drop the field's text.
//
// The documents are the .odt files of the test data, one written here with fields of several
// kinds, and, where a corpus folder is named by the environment variable VERBEX_CORPUS, its
// .odt files too. Skipped where LibreOffice is not installed.
#include "wordproc/formats/odt/odt_document.h"

#include "wordproc/tests/story_marks.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordproc::odt {
namespace {

using namespace wordproc::testing;

// A document with a user field, a bookmark reference and a cross-reference whose targets all
// exist. Each target holds exactly the text its field shows, so the export reads the same whether
// LibreOffice works a field out again or keeps the stored text.
QByteArray packageWithFields() {
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:text>"
        "<text:user-field-decls><text:user-field-decl office:value-type=\"string\" "
        "office:string-value=\"Figure three\" text:name=\"u\"/></text:user-field-decls>"
        "<text:p><text:bookmark-start text:name=\"b\"/>Figure two<text:bookmark-end "
        "text:name=\"b\"/></text:p>"
        "<text:p><text:reference-mark-start text:name=\"r\"/>Figure one<text:reference-mark-end "
        "text:name=\"r\"/></text:p>"
        "<text:p>See <text:reference-ref text:ref-name=\"r\" text:reference-format=\"text\">"
        "Figure one</text:reference-ref> and <text:bookmark-ref text:ref-name=\"b\" "
        "text:reference-format=\"text\">Figure two</text:bookmark-ref>, <text:user-field-get "
        "text:name=\"u\">Figure three</text:user-field-get> Figure</text:p>"
        "</office:text></office:body></office:document-content>";
    // The manifest names the package's media type and content.xml, because here a real office
    // program opens the file, not just the project's own reader.
    return makeZip(
        {{QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text")},
         {QStringLiteral("content.xml"), content},
         {QStringLiteral("META-INF/manifest.xml"),
          QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
                     "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
                     "manifest:1.0\"><manifest:file-entry manifest:full-path=\"/\" "
                     "manifest:media-type=\"application/vnd.oasis.opendocument."
                     "text\"/><manifest:file-entry manifest:full-path=\"content."
                     "xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>")}},
        {QStringLiteral("mimetype")});
}

// Sorted by name within each folder, so that runs over the same files go in the same order.
QStringList documentsToCheck() {
    QStringList paths;
    for (const QString& name : QDir(QStringLiteral(VERBEX_TEST_DATA_DIR))
                                   .entryList({QStringLiteral("*.odt")}, QDir::Files, QDir::Name))
        paths.append(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name);
    // Unset and empty are treated alike: only the test data is checked.
    const QByteArray corpus = qgetenv("VERBEX_CORPUS");
    if (corpus.isEmpty())
        return paths;
    // The files are taken from the odt subfolder of the corpus. If that folder does not exist, its
    // listing is empty and adds nothing.
    const QDir corpusOdt(QString::fromLocal8Bit(corpus) + QStringLiteral("/odt"));
    for (const QString& name :
         corpusOdt.entryList({QStringLiteral("*.odt")}, QDir::Files, QDir::Name))
        paths.append(corpusOdt.filePath(name));
    return paths;
}

// Every word of the story in red.
QByteArray everyWordHighlighted(const QByteArray& package) {
    // The positions of all words are taken from one copy of the text before anything is applied,
    // and the edits then go in as a single batch.
    OdtDocument document(package);
    const QString text = document.story().text;
    QList<StoryEdit> edits;
    // With Unicode properties \w also matches letters outside ASCII, so words in other scripts are
    // highlighted as well. The expression is static to be compiled only once.
    static const QRegularExpression words(QStringLiteral("\\w+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // Matches come in ascending order and never overlap. As \w matches no white space, no
    // highlight runs across a paragraph's end.
    for (auto it = words.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch word = it.next();
        edits.append(highlight(word.capturedStart(), word.capturedEnd()));
    }
    document.apply(edits);
    return document.serialize();
}

TEST(OdtInLibreOffice, HighlightedDocumentsShowTheSameText) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // The folder and everything in it, LibreOffice's profile included, is removed when dir goes
    // out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    QStringList names;
    QStringList inputs;
    // Writes a document twice, as name.odt and, highlighted, as name.red.odt. The exports are then
    // name.txt and name.red.txt, since the conversion replaces only the last suffix; the loop
    // further down relies on these names.
    const auto add = [&](const QString& name, const QByteArray& package) {
        const QString original =
            dir.filePath(QStringLiteral("in/") + name + QStringLiteral(".odt"));
        const QString highlighted =
            dir.filePath(QStringLiteral("in/") + name + QStringLiteral(".red.odt"));
        writeBytes(original, package);
        writeBytes(highlighted, everyWordHighlighted(package));
        names.append(name);
        inputs << original << highlighted;
    };
    add(QStringLiteral("fields"), packageWithFields());
    for (const QString& path : documentsToCheck())
        add(QFileInfo(path).completeBaseName(), readBytes(path));

    QProcess office;
    // A profile of its own keeps this run apart from a LibreOffice the user may have open, which
    // could otherwise take over the request. One start converts the whole list of files.
    office.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                          dir.filePath(QStringLiteral("profile")),
                                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                      QStringLiteral("txt"), QStringLiteral("--outdir"),
                                      dir.filePath(QStringLiteral("out"))} +
                              inputs);
    // The limit is five minutes (300000 ms) for all the documents together, so a large corpus
    // counts against the same limit.
    ASSERT_TRUE(office.waitForFinished(300000)) << "LibreOffice did not finish";
    for (const QString& name : names) {
        const QByteArray before =
            readBytes(dir.filePath(QStringLiteral("out/") + name + QStringLiteral(".txt")));
        const QByteArray after =
            readBytes(dir.filePath(QStringLiteral("out/") + name + QStringLiteral(".red.txt")));
        // Without this check two empty exports would compare as equal and the document would seem
        // to pass.
        ASSERT_FALSE(before.trimmed().isEmpty()) << name.toStdString() << ": no export";
        EXPECT_EQ(QString::fromUtf8(after), QString::fromUtf8(before)) << name.toStdString();
    }
    // The fields' texts are there to lose.
    const QByteArray fields = readBytes(dir.filePath(QStringLiteral("out/fields.red.txt")));
    // Compared with a fixed text, because two exports that had both lost the fields would still
    // match each other.
    EXPECT_TRUE(fields.contains("See Figure one and Figure two, Figure three Figure"))
        << fields.constData();
}

} // namespace
} // namespace wordproc::odt
