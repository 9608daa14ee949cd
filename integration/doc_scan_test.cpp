// Scan Documents over Word 97-2003 documents through the word processor, on both paths: the
// found lines, and each saved file re-opened with its matches red, then black, or replaced.
#include "scan/scan_documents.h"
#include "scan/tests/scan_fixture.h"
#include "wordproc/formats/backend_registry.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/tests/story_marks.h"
#include "wordproc/wordproc.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wordproc {
namespace {

using session::Option;
using namespace wordproc::testing;

Story storyOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return backendFor(bytes, path)->load(bytes, path)->story();
}

// The formatting marks of every occurrence of `term`.
QString marksOf(const Story& story, const QString& term) {
    const QString all = marks(story);
    QString found;
    for (qsizetype at = story.text.indexOf(term); at >= 0;
         at = story.text.indexOf(term, at + term.size()))
        found += all.mid(at, term.size()) + u' ';
    return found.trimmed();
}

class DocScan : public ::testing::Test, public scan::testing::ScanFixture {
protected:
    DocScan() { automation = &processor; }

    void pickDocuments() {
        // One piece of 8-bit text; three pieces of UTF-16 text; nested tables; a bold heading.
        for (const char* name : {"poi_SampleDoc.doc", "poi_HeaderFooterUnicode.doc",
                                 "poi_innertable.doc", "poi_testRangeReplacement.doc"}) {
            const QString copy = folder.filePath(QLatin1String(name));
            ASSERT_TRUE(QFile::copy(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name, copy));
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            picker.lines.append(copy);
            paths.append(copy);
        }
    }
    void scan() {
        scan::ScanEnvironment e = env();
        scan::scanDocuments(e);
    }
    // "page" is in the first two documents (twice each), "Molière" in the second only,
    // "Introduction" in the last.
    QStringList expectedLines() const {
        return block(paths[0], {QStringLiteral("page")}) +
               block(paths[1], {QStringLiteral("page"), QStringLiteral("Molière")}) +
               block(paths[2]) + block(paths[3], {QStringLiteral("Introduction")});
    }

    WordProcessor processor;
    QStringList paths;
};

TEST_F(DocScan, Word97HighlightsThenClears) {
    writeTerms({QStringLiteral("page"), QStringLiteral("Molière"), QStringLiteral("Introduction"),
                QStringLiteral("zzzabsent")});
    pickDocuments();
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    EXPECT_EQ(marksOf(storyOf(paths[0]), QStringLiteral("page")), QStringLiteral("RRRR RRRR"));
    EXPECT_EQ(marksOf(storyOf(paths[1]), QStringLiteral("Molière")), QStringLiteral("RRRRRRR"));
    // The heading is bold in the file and stays so.
    EXPECT_EQ(marksOf(storyOf(paths[3]), QStringLiteral("Introduction")),
              QStringLiteral("XXXXXXXXXXXX"));

    check(Option::ChkMakeBold, false);
    check(Option::ChkClearRed);
    list1.clear();
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    const Story cleared = storyOf(paths[0]);
    const qsizetype at = cleared.text.indexOf(QStringLiteral("page"));
    EXPECT_EQ(formatAt(cleared, at).color, QRgb(black));
    EXPECT_FALSE(formatAt(cleared, at).bold);
}

TEST_F(DocScan, Word95ReplacesInEveryDocument) {
    writeTerms({QStringLiteral("page leaf"), QStringLiteral("Molière Racine"),
                QStringLiteral("Introduction Preface")});
    pickDocuments();
    check(Option::ChkWord95);
    check(Option::ChkReplace);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(list1.lines, expectedLines());
    EXPECT_EQ(storyOf(paths[0]).text.count(QStringLiteral("leaf")), 2);
    const QString second = storyOf(paths[1]).text;
    EXPECT_FALSE(second.contains(QStringLiteral("page")));
    EXPECT_TRUE(second.contains(QStringLiteral("\tRacine\r")));
    EXPECT_TRUE(storyOf(paths[3]).text.startsWith(QStringLiteral("Preface\r")));
}

} // namespace
} // namespace wordproc
