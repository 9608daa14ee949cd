/*
 * Checks line reading, line writing and whole-file replacement against real files in temporary
 * folders. The reading tests write raw bytes and compare the lines that come back, so the line-end
 * rules are pinned byte by byte. The writing test goes the other way and compares the file's raw
 * bytes. The replacement tests look at the content left behind after a call that succeeds and
 * after one that is refused.
 */
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The QFile closes as it goes out of scope, so the bytes are on file before the caller opens the
// path. Each call truncates the same t.txt, which lets many cases share one folder.
QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QStringList readAllLines(const QString& path) {
    platform::TextReader reader(path);
    QStringList lines;
    // An empty line is still an optional with a value, so the loop runs on past it and stops only
    // at nullopt.
    while (auto line = reader.readLine())
        lines.append(*line);
    return lines;
}

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

TEST(TextReader, LinesEndAtCrOrCrLfAndLfIsOrdinary) {
    // In crThenCrLf the first CR ends "a", the second pairs with the LF to end an empty line, and
    // "b" is read without an end mark. An empty file gives no lines, not one empty line.
    const LineCase cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"cr", "a\rb\r", {"a", "b"}},
        {"lastLineWithoutEnd", "a\r\nb", {"a", "b"}},
        {"lfIsOrdinary", "a\nb\r\n", {"a\nb"}},
        {"emptyLines", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"crThenCrLf", "a\r\r\nb", {"a", "", "b"}},
        {"empty", "", {}},
        {"tabKept", "a\tb\r\n", {"a\tb"}},
    };
    QTemporaryDir dir;
    for (const LineCase& c : cases)
        EXPECT_EQ(readAllLines(writeBytes(dir, c.bytes)), c.lines) << c.name;
}

TEST(TextReader, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
    // The reader fills 64 KiB at a time; put a CR LF across that boundary.
    QByteArray bytes(64 * 1024 - 1, 'x');
    bytes += "\r\nnext\r\n";
    QTemporaryDir dir;
    const QStringList lines = readAllLines(writeBytes(dir, bytes));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 64 * 1024 - 1);
    EXPECT_EQ(lines[1], QStringLiteral("next"));
}

TEST(TextReader, MissingFileDoesNotOpen) {
    platform::TextReader reader;
    EXPECT_FALSE(reader.open(QStringLiteral("/nonexistent/file")));
    EXPECT_FALSE(reader.readLine());
}

TEST(TextWriter, EveryLineEndsInCrLfAndAppendKeepsWhatWasThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    {
        platform::TextWriter w;
        ASSERT_TRUE(w.open(path));
        EXPECT_TRUE(w.writeLine(QStringLiteral("one")));
        // A null string still writes its CR LF, the bare pair in the middle of the expected bytes.
        EXPECT_TRUE(w.writeLine(QString()));
    }
    {
        // The first writer was closed by its destructor at the end of its block, so this one
        // appends after complete content.
        platform::TextWriter w;
        ASSERT_TRUE(w.open(path, platform::TextWriter::Mode::Append));
        w.writeLine(QStringLiteral("two"));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("one\r\n\r\ntwo\r\n"));
    platform::TextWriter closed;
    EXPECT_FALSE(closed.writeLine(QStringLiteral("x")));
}

TEST(WriteFileAtomically, ReplacesWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    ASSERT_TRUE(platform::writeFileAtomically(path, "first"));
    // The owner's execute bit is set because a newly created file would not normally have it;
    // finding it after the second write shows that the mode was carried over.
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(platform::writeFileAtomically(path, "second"));
    EXPECT_EQ(platform::readWholeText(path), QStringLiteral("second"));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ExeOwner) << "permissions kept";
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});

    // A folder that does not exist: the call fails and says why.
    QString error;
    EXPECT_FALSE(platform::writeFileAtomically(dir.filePath("missing/x.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(WriteFileAtomically, ReadOnlyFileIsNotReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ro.txt"));
    ASSERT_TRUE(platform::writeFileAtomically(path, "original"));
    // The folder stays writable, so a plain rename over the file would succeed; the refusal has to
    // come from the file's own mode.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(platform::writeFileAtomically(path, "changed"));
    EXPECT_EQ(platform::readWholeText(path), QStringLiteral("original"));
}

} // namespace
