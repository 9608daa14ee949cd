// The compared document written as a .docx with tracked changes, read back by readers that
// are not Verbex's: the package's XML taken apart here with pugixml, python-docx, LibreOffice.
#include "wordproc/compare/revisions_docx.h"
#include "wordproc/compare/story_compare.h"

#include "wordproc/compare/tests/stories.h"
#include "wordproc/compare/tests/tracked_changes.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace wordproc {
namespace {

using testing::documentPart;
using testing::storyOf;
using testing::textAfter;
const QDateTime when = testing::compareMoment;

struct Pair {
    const char* name;
    QStringList first;
    QStringList second;
};

class RevisionsDocx : public ::testing::TestWithParam<Pair> {};

TEST_P(RevisionsDocx, RejectingGivesTheFirstAcceptingTheSecond) {
    const Story first = storyOf(GetParam().first);
    const Story second = storyOf(GetParam().second);
    const QByteArray part = documentPart(revisionsDocx(compareStories(first, second, when)));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_buffer(part.constData(), size_t(part.size())));
    EXPECT_EQ(textAfter(xml, false), first.text);
    EXPECT_EQ(textAfter(xml, true), second.text);

    // Every revision is Verbex's, at the compare's moment, with an id of its own.
    QSet<QString> ids;
    const auto revisions = xml.select_nodes("//w:ins | //w:del");
    for (pugi::xpath_node revision : revisions) {
        EXPECT_STREQ(revision.node().attribute("w:author").value(), "Verbex");
        EXPECT_STREQ(revision.node().attribute("w:date").value(), "2024-03-05T14:30:00Z");
        ids.insert(QString::fromUtf8(revision.node().attribute("w:id").value()));
    }
    EXPECT_EQ(ids.size(), qsizetype(revisions.size()));
    EXPECT_EQ(revisions.empty(), first.text == second.text);
}

INSTANTIATE_TEST_SUITE_P(
    Differences, RevisionsDocx,
    ::testing::Values(
        Pair{"Identical", {"Same text.", "Again."}, {"Same text.", "Again."}},
        Pair{"WordChanged", {"The quick brown fox."}, {"The slow brown fox."}},
        Pair{"ParagraphInserted", {"One.", "Three."}, {"One.", "Two new.", "Three."}},
        Pair{"ParagraphDeleted", {"One.", "Two gone.", "Three."}, {"One.", "Three."}},
        Pair{"ParagraphMoved", {"A one.", "B two.", "C three."}, {"B two.", "C three.", "A one."}},
        Pair{"LastParagraphDeleted", {"Keep.", "Gone at the end."}, {"Keep."}},
        Pair{"MarkupCharacters", {"a < b & c", "tab\there"}, {"a > b && c", "tab\tthere\vnow"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters XML cannot carry (a control character, half a surrogate pair) are left out;
// the markup stays well formed and keeps everything else.
TEST(RevisionsDocxText, CharactersXmlCannotCarryAreLeftOut) {
    const QString unpaired = QStringLiteral("a") + QChar(0xD800) +
                             QStringLiteral("\x01"
                                            "b");
    const QByteArray part = documentPart(
        revisionsDocx(compareStories(storyOf({"same"}), storyOf({"same", unpaired}), when)));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_buffer(part.constData(), size_t(part.size())));
    EXPECT_EQ(textAfter(xml, true), QStringLiteral("same\rab\r"));
    EXPECT_EQ(textAfter(xml, false), QStringLiteral("same\r"));
}

// The package python-docx opens, with one paragraph per paragraph of the compared text.
TEST(RevisionsDocxReaders, PythonDocxOpensIt) {
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import docx")}) != 0)
        GTEST_SKIP() << "python3-docx is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("compared.docx"));
    testing::writeBytes(path,
                        revisionsDocx(compareStories(storyOf({"Alpha beta.", "Gamma."}),
                                                     storyOf({"Alpha delta.", "New."}), when)));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import docx,sys\n"
                                 "d=docx.Document(sys.argv[1])\n"
                                 "print(len(d.paragraphs))\n"),
                  path});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // "Alpha beta." edited, "Gamma." deleted, "New." inserted: three paragraphs.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("3"));
}

} // namespace
} // namespace wordproc

namespace wordproc {
namespace {

// Converts `path` with LibreOffice into `filter` in `dir`; the converted file's bytes.
QByteArray convertWithLibreOffice(const QString& soffice, const QTemporaryDir& dir,
                                  const QString& path, const QString& filter,
                                  const QString& extension) {
    QProcess office;
    office.start(soffice, {QStringLiteral("-env:UserInstallation=file://") +
                               dir.filePath(QStringLiteral("profile")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                           QStringLiteral("--outdir"), dir.path(), path});
    if (!office.waitForFinished(180000))
        return {};
    return testing::readBytes(dir.filePath(QStringLiteral("compared.") + extension));
}

// LibreOffice opens the package as a document with tracked changes: it keeps each deletion
// and insertion as a change by Verbex, and its text export shows the document with the
// changes shown, the deleted text still in place before the inserted.
TEST(RevisionsDocxReaders, LibreOfficeOpensItWithTrackedChanges) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("compared.docx"));
    testing::writeBytes(path, revisionsDocx(compareStories(
                                  storyOf({"The quick brown fox.", "Gone paragraph here."}),
                                  storyOf({"The slow brown fox.", "Added at the end."}), when)));

    const QByteArray text = convertWithLibreOffice(
        soffice, dir, path, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    EXPECT_EQ(
        QString::fromUtf8(text).remove(QChar(0xFEFF)),
        QStringLiteral("The quickslow brown fox.\nGone paragraph here.\nAdded at the end.\n"));

    const QByteArray odt =
        convertWithLibreOffice(soffice, dir, path, QStringLiteral("odt"), QStringLiteral("odt"));
    QByteArray content;
    for (const auto& [name, bytes] : testing::zipEntries(odt))
        if (name == QStringLiteral("content.xml"))
            content = bytes;
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_buffer(content.constData(), size_t(content.size())));
    QStringList deleted;
    int insertions = 0;
    for (pugi::xpath_node region : xml.select_nodes("//text:changed-region")) {
        const pugi::xml_node change = region.node().first_child();
        EXPECT_STREQ(change.child("office:change-info").child_value("dc:creator"), "Verbex");
        if (std::string_view(change.name()) == "text:insertion")
            ++insertions;
        else if (std::string_view(change.name()) == "text:deletion")
            deleted.append(QString::fromUtf8(change.child_value("text:p")));
    }
    EXPECT_EQ(deleted, (QStringList{"quick", "Gone paragraph here."}));
    EXPECT_EQ(insertions, 2);
}

} // namespace
} // namespace wordproc
