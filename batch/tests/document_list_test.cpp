// The documents of a run: inputs in order, folders walked, list files of any line end, shards.
#include "batch/document_list.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace batch {
namespace {

// The parent folders are made first, since opening a file for writing does not create them. A
// failed ASSERT leaves only this function, not the test that called it.
void touch(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Without patterns the known formats decide: notes.md is left out, b.RTF is taken in spite of its
// capitals, and the files in sub follow those of the root.
TEST(DocumentList, FoldersAreWalkedWithTheFormatsTheWordProcessorOpens) {
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + QStringLiteral("/a.docx"));
    touch(root + QStringLiteral("/b.RTF"));
    touch(root + QStringLiteral("/notes.md"));
    touch(root + QStringLiteral("/sub/c.html"));
    touch(root + QStringLiteral("/sub/d.docm"));
    BatchRequest request;
    request.inputs = {root};
    const std::optional<QStringList> docs = collectDocuments(request, nullptr);
    ASSERT_TRUE(docs);
    EXPECT_EQ(*docs, (QStringList{root + QStringLiteral("/a.docx"), root + QStringLiteral("/b.RTF"),
                                  root + QStringLiteral("/sub/c.html"),
                                  root + QStringLiteral("/sub/d.docm")}));

    // Given patterns narrow the walk, and they ignore case too: "*.rtf" finds b.RTF.
    request.patterns = {QStringLiteral("*.rtf")};
    EXPECT_EQ(*collectDocuments(request, nullptr), QStringList{root + QStringLiteral("/b.RTF")});
}

TEST(DocumentList, FilesComeAsGivenThenTheListFileWithAnyLineEnd) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("scan.txt"));
    // Mixes CR LF, LF, an empty line, a lone CR and a last line with no end. The empty line must
    // not become a document, so four paths remain.
    touch(list, "/x/one.doc\r\n/x/two.doc\n\n/x/three.doc\r/x/four.doc");
    BatchRequest request;
    // A named file is kept without a check that it exists, so that its failure to open can be
    // reported for that document later.
    request.inputs = {dir.filePath(QStringLiteral("missing.docx"))};
    request.listFile = list;
    const std::optional<QStringList> docs = collectDocuments(request, nullptr);
    ASSERT_TRUE(docs);
    EXPECT_EQ(*docs, (QStringList{dir.filePath(QStringLiteral("missing.docx")),
                                  QStringLiteral("/x/one.doc"), QStringLiteral("/x/two.doc"),
                                  QStringLiteral("/x/three.doc"), QStringLiteral("/x/four.doc")}));

    // An unreadable list file makes the whole collection fail, although the other input is still
    // there.
    request.listFile = dir.filePath(QStringLiteral("no-such-list"));
    QString problem;
    EXPECT_FALSE(collectDocuments(request, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("no-such-list")));
}

TEST(DocumentList, TheShardsTogetherHoldEveryDocumentOnce) {
    QStringList documents;
    // 7 and 23 have no common factor, so i * 7 % 23 gives each number from 0 to 22 once but out of
    // order: 00, 07, 14, 21, 05 and so on.
    for (int i = 0; i < 23; ++i)
        documents.append(QStringLiteral("/d/%1.docx").arg((i * 7) % 23, 2, 10, QLatin1Char('0')));
    // With 40 shards there are more shards than documents, so some shares are empty.
    for (int n : {1, 2, 3, 5, 23, 40}) {
        QStringList all;
        for (int k = 1; k <= n; ++k) {
            const QStringList share = shardOf(documents, {k, n});
            // No share may exceed the count divided by n, rounded up: for 23 documents and 5
            // shards, 27 / 5 = 5.
            EXPECT_LE(share.size(), (documents.size() + n - 1) / n);
            all += share;
        }
        // The equal size rules out duplicates and the equal sets rule out gaps; neither check
        // would do alone.
        EXPECT_EQ(all.size(), documents.size()) << n << " shards";
        EXPECT_EQ(QSet<QString>(all.begin(), all.end()),
                  QSet<QString>(documents.begin(), documents.end()))
            << n << " shards";
    }
    // Every Nth of the sorted list, from the Kth.
    EXPECT_EQ(shardOf({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"),
                       QStringLiteral("b"), QStringLiteral("e")},
                      {2, 2}),
              (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
}

} // namespace
} // namespace batch
