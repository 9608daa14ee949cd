#include "platform/file_system.h"

#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "testsupport/byte_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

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

namespace {

// A file and a folder named with Latin-1 bytes are listed, sorted, matched and opened like
// any other; the skip says why where the file system refuses such names.
TEST(ByteNames, ListedMatchedAndOpened) {
    QTemporaryDir dir;
    const QString file = testsupport::createByteNamed(dir.path(), testsupport::kLatin1Name, "hi");
    if (file.isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    touch(dir.filePath("Cafe.docx"));
    touch(dir.filePath(u"d\u00e9j\u00e0.docx"_qs));
    const QString folder = testsupport::createByteNamedFolder(dir.path(), "d\xe9p\xf4t");
    ASSERT_FALSE(folder.isEmpty());
    testsupport::createByteNamed(folder, "inner\xff.txt", "x");

    const QString name = platform::nameFromBytes(testsupport::kLatin1Name);
    // Sorted among the others by name, letter case ignored.
    const QStringList all = platform::listFiles(dir.path(), "*.doc");
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.last(), u"d\u00e9j\u00e0.docx"_qs);
    EXPECT_TRUE(all.contains(name) && all.contains("Cafe.docx"));
    // "?" takes the byte as one character.
    const QStringList four = platform::listFiles(dir.path(), "caf?.docx");
    EXPECT_TRUE(four.size() == 2 && four.contains(name)) << four.join(u' ').toStdString();
    EXPECT_TRUE(platform::listFiles(dir.path(), "caf??.docx").isEmpty());
    EXPECT_TRUE(platform::matchesPattern(name, "CAF*.DOC"));
    EXPECT_FALSE(platform::listFiles(dir.path(), "*.txt").contains(name));

    EXPECT_EQ(platform::listSubfolders(dir.path()), QStringList{folder});
    EXPECT_EQ(platform::listFiles(folder), QStringList{platform::nameFromBytes("inner\xff.txt")});

    EXPECT_EQ(platform::fileLength(file), 2);
    EXPECT_TRUE(platform::isRegularFile(file));
    EXPECT_FALSE(platform::isRegularFile(folder));
    EXPECT_EQ(platform::readWholeFile(file, 100), QByteArray("hi"));
    EXPECT_EQ(platform::canonicalPath(file), platform::canonicalPath(dir.path()) + '/' + name);
    QFile opened;
    ASSERT_TRUE(platform::openRegularFile(opened, file));
    EXPECT_EQ(opened.readAll(), QByteArray("hi"));
}

// A save through the mapped path replaces the file of those bytes and leaves no other file.
TEST(ByteNames, SavedUnderTheirOwnBytes) {
    QTemporaryDir dir;
    const QString file = testsupport::createByteNamed(dir.path(), testsupport::kLatin1Name, "old");
    if (file.isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    QString why;
    ASSERT_TRUE(platform::replaceFileContent(file, "new content", std::nullopt, &why))
        << why.toStdString();
    EXPECT_EQ(testsupport::bytesAt(platform::nameToBytes(file)), QByteArray("new content"));
    EXPECT_EQ(platform::listFiles(dir.path()),
              QStringList{platform::nameFromBytes(testsupport::kLatin1Name)});
}

QString fileHolding(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Reading a whole file: the bytes within the limit, a clear refusal beyond it or for what is
// not a regular file.
TEST(ReadWholeFile, GivesTheBytesWithinTheLimitAndRefusesTheRest) {
    QTemporaryDir dir;
    const QString file = fileHolding(dir, "ten", "0123456789");
    const QString empty = fileHolding(dir, "empty", "");
    struct Case {
        QString path;
        qint64 limit;
        std::optional<QByteArray> bytes;
        const char* reason; // what the refusal says
    };
    const Case cases[] = {
        {file, 10, QByteArray("0123456789"), ""},
        {file, 1'000'000, QByteArray("0123456789"), ""},
        {empty, 10, QByteArray(), ""},
        {file, 9, std::nullopt, "too large"},
        {dir.path(), 100, std::nullopt, "is not a file"},
        {dir.filePath(QStringLiteral("gone")), 100, std::nullopt, "does not exist"},
    };
    for (const Case& c : cases) {
        QString why;
        const std::optional<QByteArray> read = platform::readWholeFile(c.path, c.limit, &why);
        EXPECT_EQ(read, c.bytes) << c.path.toStdString() << " " << c.limit;
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
    }
}

#ifndef __has_feature
#define __has_feature(x) 0
#endif
// Sanitizers reserve far more address space than any limit this test can set.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) &&                             \
    !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
// A small file is read with little memory, however high the limit: reserving the limit for
// every document would fail where memory is short or not overcommitted.
TEST(ReadWholeFile, ASmallFileNeedsNoMoreMemoryThanItHolds) {
    QTemporaryDir dir;
    const QString file = fileHolding(dir, "small", "small");
    EXPECT_EXIT(
        {
            // Room for what the process holds now and a little more, far below the limit.
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            QFile maps(QStringLiteral("/proc/self/statm"));
            maps.open(QIODevice::ReadOnly);
            const qint64 pages = maps.readAll().split(' ').value(0).toLongLong();
            limit.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + 256ll * 1024 * 1024);
            setrlimit(RLIMIT_AS, &limit);
            const std::optional<QByteArray> read =
                platform::readWholeFile(file, 4ll * 1024 * 1024 * 1024);
            std::exit(read == QByteArray("small") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

} // namespace
