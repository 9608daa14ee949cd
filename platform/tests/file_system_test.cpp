#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

TEST(MatchesPattern, AsDesktopUsersKnowIt) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"report.doc", "*.doc", true},
        {"REPORT.DOC", "*.doc", true},
        {"report.docx", "*.doc", true},
        {"report.docm", "*.DOC", true},
        {"page.html", "*.htm", true},
        {"report.do", "*.doc", false},
        {"report.doc.bak", "*.doc", false},
        {"abc.txt", "a*.t?t", true},
        {"abc.tet", "a*.t?t", true},
        {"bbc.txt", "a*.t?t", false},
        {"report", "report.*", false},
        {"report.txt", "report.*", true},
        {"abcdefghijkl", "abcdefghijkl", true},
        {"abcdefghijklm", "abcdefghijkl", false},
        {"notes", "*", true},
        {"a+b(1).doc", "a+b(1).doc", true},
        {"memo.jpeg", "*.jpeg", true},
        {"memo.jpegx", "*.jpeg", false},
        // A three-letter extension takes one more letter or digit, and nothing else.
        {"c.doc~", "*.doc", false},
        {"y.txtold", "*.txt", false},
        {"y.txt1", "*.txt", true},
        {"c.docx~", "*.doc", false},
        {"c.doc.orig", "*.doc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::matchesPattern(c.name, c.pattern), c.matches)
            << c.name << " " << c.pattern;
    EXPECT_TRUE(platform::matchesAnyPattern("x.rtf", "*.doc;*.rtf"));
    EXPECT_FALSE(platform::matchesAnyPattern("x.txt", "*.doc;*.rtf"));
}

TEST(ListFiles, PlainFilesSortedByNameWithoutHiddenOnes) {
    QTemporaryDir dir;
    for (const char* name : {"b.doc", "A.doc", "c.txt", ".hidden.doc", "a.docx"})
        touch(dir.filePath(name));
    QDir(dir.path()).mkdir("folder.doc");
    EXPECT_EQ(platform::listFiles(dir.path(), "*.doc"), (QStringList{"A.doc", "a.docx", "b.doc"}));
    EXPECT_EQ(platform::listFiles(dir.path(), "*.txt;*.doc").size(), 4);
    EXPECT_TRUE(platform::listFiles(dir.filePath("missing")).isEmpty());
}

TEST(ListSubfolders, SortedFullPathsAndNoSymbolicLinks) {
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkdir("beta");
    d.mkdir("Alpha");
    d.mkdir(".hidden");
    ASSERT_TRUE(QFile::link(dir.filePath("beta"), dir.filePath("loop")));
    EXPECT_EQ(platform::listSubfolders(dir.path()),
              (QStringList{dir.filePath("Alpha"), dir.filePath("beta")}));
    // A folder list shows the link, so that the user can open it.
    EXPECT_EQ(platform::listSubfolders(dir.path(), platform::FolderLinks::Listed),
              (QStringList{dir.filePath("Alpha"), dir.filePath("beta"), dir.filePath("loop")}));
}

TEST(FileLength, GoneFileHasNone) {
    QTemporaryDir dir;
    QFile f(dir.filePath("x"));
    f.open(QIODevice::WriteOnly);
    f.write("12345");
    f.close();
    EXPECT_EQ(platform::fileLength(dir.filePath("x")), 5);
    EXPECT_FALSE(platform::fileLength(dir.filePath("gone")));
    EXPECT_TRUE(platform::mountedVolumes().contains("/"));
}

} // namespace
