/*
 * Tests reading, editing and writing of OLE compound files, starting from a real Word document.
 * Most checks write a file to bytes and read it again, then compare streams, storages and class
 * ids by path, not by their place in the file. Damage is made by patching bytes of a good file at
 * offsets found from the format's own structures, and must end in FormatError. The last test lets
 * LibreOffice, when installed, judge the rewritten file independently.
 */
#include "wordproc/formats/shared/compound_file.h"

#include "wordproc/formats/format_backend.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using wordproc::CompoundFile;
using wordproc::FormatError;

namespace {

QByteArray readTestFile(const QString& name) {
    QFile file(QStringLiteral(VERBEX_TEST_DATA_DIR "/") + name);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value; after
    // a failure the test goes on with empty data.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Bytes that show up a misplaced sector. i * 7 alone repeats every 256 bytes, which would make all
// 512-byte sectors alike; i / 251 shifts them, so offset 0 holds seed and offset 512 holds seed +
// 2.
QByteArray patterned(qsizetype size, char seed) {
    QByteArray data(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(seed + i * 7 + i / 251);
    return data;
}

// A compound file with a small stream, a large one (beyond the small-block limit of 4096
// bytes) and a storage with a class id of its own.
CompoundFile sampleFile() {
    CompoundFile file = CompoundFile::read(readTestFile(QStringLiteral("poi_SimpleMacro.doc")));
    // 100 bytes take two 64-byte small blocks, while 20000 bytes take 40 sectors of 512, so both
    // ways of storing a stream are used.
    file.setStream(QStringLiteral("Extra/Small"), patterned(100, 'a'));
    file.setStream(QStringLiteral("Extra/Big"), patterned(20000, 'b'));
    return file;
}

// The offset of a directory entry's 128 bytes: entries sit 128-byte aligned in 512-byte
// sectors, so a scan for the name at those offsets finds it.
qsizetype directoryEntryOffset(const QByteArray& file, const QString& name, char type = 2) {
    // Starts after the 512-byte header and looks through the whole file, not just the directory's
    // sectors; name length, name and type must all match. Gives -1 when nothing does.
    for (qsizetype entry = 512; entry + 128 <= file.size(); entry += 128) {
        // The stored length is in bytes and counts the closing null: "Big" gives (3 + 1) * 2 = 8.
        const quint16 nameBytes = qFromLittleEndian<quint16>(file.constData() + entry + 0x40);
        if (nameBytes != (name.size() + 1) * 2)
            continue;
        const QString entryName = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(file.constData() + entry), name.size());
        if (entryName == name && file[entry + 0x42] == type) // 1: a storage, 2: a stream
            return entry;
    }
    return -1;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The ASSERTs leave just this helper, not the test that called it. Once the path lists are equal,
// going through the expected paths covers the actual ones too.
void expectSameContent(const CompoundFile& expected, const CompoundFile& actual) {
    // The order of entries is the directory tree's, which the writer builds afresh.
    ASSERT_EQ(sorted(expected.streamPaths()), sorted(actual.streamPaths()));
    for (const QString& path : expected.streamPaths())
        EXPECT_EQ(expected.stream(path), actual.stream(path)) << path.toStdString();
    ASSERT_EQ(sorted(expected.storagePaths()), sorted(actual.storagePaths()));
    // The empty path stands for the root.
    EXPECT_EQ(expected.classId(QString()), actual.classId(QString()));
    for (const QString& path : expected.storagePaths())
        EXPECT_EQ(expected.classId(path), actual.classId(path)) << path.toStdString();
}

} // namespace

// The class id is compared in its stored byte order, where the first three fields are
// little-endian: 00020906 appears as 06090200.
TEST(CompoundFileTest, ReadsTheStreamsOfALegacyWordDocument) {
    const CompoundFile file =
        CompoundFile::read(readTestFile(QStringLiteral("poi_SimpleMacro.doc")));
    const QStringList paths = file.streamPaths();
    for (const char* expected :
         {"WordDocument", "1Table", "Macros/VBA/dir", "Macros/VBA/_VBA_PROJECT", "Macros/PROJECT"})
        EXPECT_TRUE(paths.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(file.hasStorage(QStringLiteral("Macros")));
    EXPECT_TRUE(file.hasStorage(QStringLiteral("Macros/VBA")));
    // A Word binary document's stream opens with the FIB's identifier 0xA5EC.
    const QByteArray wordDocument = file.stream(QStringLiteral("WordDocument"));
    // Stops the test before two bytes are read from a stream that is too short.
    ASSERT_GE(wordDocument.size(), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(wordDocument.constData()), 0xA5EC);
    // The dir stream is a compressed container: signature byte 1.
    EXPECT_EQ(file.stream(QStringLiteral("Macros/VBA/dir")).left(1), QByteArray("\x01", 1));
    // Word's documents carry the class id {00020906-0000-0000-C000-000000000046}.
    EXPECT_EQ(file.classId(QString()).toHex(), QByteArray("0609020000000000c000000000000046"));
}

// No edit is made between reading and writing back, so any difference comes from the writer or the
// reader.
TEST(CompoundFileTest, WritingKeepsEveryStreamAndClassId) {
    const CompoundFile original = sampleFile();
    expectSameContent(original, CompoundFile::read(original.write()));
}

TEST(CompoundFileTest, EditsReplaceAddAndRemoveEntries) {
    CompoundFile file = sampleFile();
    // At 8 bytes the stream is below the 4096 limit and belongs among the small blocks, whatever
    // its size was before.
    file.setStream(QStringLiteral("1Table"), QByteArray("replaced"));
    // Neither New nor New/Deeper exists yet; setting the stream has to create the storages on its
    // path.
    file.setStream(QStringLiteral("New/Deeper/Stream"), QByteArray("added"));
    file.removeStream(QStringLiteral("Extra/Small"));
    // Removing a storage must take everything beneath it along, which the loop over the paths
    // checks below.
    file.removeStorage(QStringLiteral("Macros"));
    const CompoundFile reread = CompoundFile::read(file.write());
    EXPECT_EQ(reread.stream(QStringLiteral("1Table")), QByteArray("replaced"));
    EXPECT_EQ(reread.stream(QStringLiteral("New/Deeper/Stream")), QByteArray("added"));
    EXPECT_TRUE(reread.hasStorage(QStringLiteral("New/Deeper")));
    EXPECT_FALSE(reread.hasStream(QStringLiteral("Extra/Small")));
    // Its neighbour in the same storage was removed, and this one must come through whole.
    EXPECT_EQ(reread.stream(QStringLiteral("Extra/Big")), patterned(20000, 'b'));
    EXPECT_FALSE(reread.hasStorage(QStringLiteral("Macros")));
    for (const QString& path : reread.streamPaths())
        EXPECT_FALSE(path.startsWith(QStringLiteral("Macros/"))) << path.toStdString();
    EXPECT_EQ(reread.stream(QStringLiteral("WordDocument")),
              file.stream(QStringLiteral("WordDocument")));
}

TEST(CompoundFileTest, RejectsDamagedFiles) {
    const QByteArray good = sampleFile().write();
    QByteArray truncated = good.left(good.size() / 3);
    QByteArray notCompound = readTestFile(QStringLiteral("poi_delins.docx"));

    QByteArray oversized = good;
    const qsizetype big = directoryEntryOffset(oversized, QStringLiteral("WordDocument"));
    ASSERT_GE(big, 0);
    qToLittleEndian<quint32>(0x7FFFFFF0u, oversized.data() + big + 0x78);

    // Makes a stream's sector chain endless: the table entry of its first sector is set to point
    // to that same sector.
    QByteArray looped = good;
    const qsizetype entry = directoryEntryOffset(looped, QStringLiteral("WordDocument"));
    ASSERT_GE(entry, 0);
    // 0x74 in a directory entry is the stream's first sector; 0x4C in the header is the first
    // sector of the allocation table.
    const quint32 start = qFromLittleEndian<quint32>(looped.constData() + entry + 0x74);
    const quint32 firstFatSector = qFromLittleEndian<quint32>(looped.constData() + 0x4C);
    // Sector n begins at (n + 1) * 512, as the header fills the first 512 bytes, and each table
    // entry takes 4 bytes. With the table in sector 0 and a start of 5, the write goes to 512 + 20
    // = 532. One table sector describes 128 sectors, so the stream has to start below sector 128.
    qToLittleEndian<quint32>(start, looped.data() + (firstFatSector + 1) * 512 + start * 4);

    // A storage without a name would be its own parent; a name twice in one storage would
    // make two streams one.
    QByteArray unnamed = good;
    const qsizetype storage = directoryEntryOffset(unnamed, QStringLiteral("Extra"), 1);
    ASSERT_GE(storage, 0);
    std::fill(unnamed.begin() + storage, unnamed.begin() + storage + 64, '\0');
    qToLittleEndian<quint16>(2, unnamed.data() + storage + 0x40);
    QByteArray twice = good;
    const qsizetype small = directoryEntryOffset(twice, QStringLiteral("Small"));
    ASSERT_GE(small, 0);
    std::fill(twice.begin() + small, twice.begin() + small + 64, '\0');
    std::copy_n(reinterpret_cast<const char*>(u"Big"), 6, twice.begin() + small);
    qToLittleEndian<quint16>(8, twice.data() + small + 0x40);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    for (const Case& damaged :
         {Case{"empty", QByteArray()}, Case{"truncated", truncated},
          Case{"a zip package", notCompound}, Case{"loop in the allocation table", looped}}) {
        EXPECT_THROW(CompoundFile::read(damaged.bytes), FormatError) << damaged.name;
    }
}

// LibreOffice reads the rewritten document as it read the original.
TEST(CompoundFileTest, LibreOfficeReadsTheRewrittenDocument) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray original = readTestFile(QStringLiteral("poi_SimpleMacro.doc"));
    const QByteArray rewritten = CompoundFile::read(original).write();
    // Writes the bytes as a .doc, has soffice convert it to text beside it, and returns that text.
    // Each call needs its own base name, or the second would overwrite the first's files.
    auto textOf = [&](const QString& base, const QByteArray& bytes) {
        QFile file(dir.filePath(base + QStringLiteral(".doc")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the file, so that the other process sees all of it.
        file.close();
        QProcess process;
        // A profile inside the temporary directory keeps the run apart from the user's settings
        // and from a LibreOffice already open.
        process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.path() +
                                    QStringLiteral("/profile"),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                QStringLiteral("txt:Text"), QStringLiteral("--outdir"), dir.path(),
                                file.fileName()});
        // Up to two minutes, as the first start also has to create the profile.
        EXPECT_TRUE(process.waitForFinished(120000));
        QFile text(dir.filePath(base + QStringLiteral(".txt")));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << base.toStdString();
        return text.readAll();
    };
    const QByteArray expected = textOf(QStringLiteral("original"), original);
    // If both conversions gave nothing, the comparison below would pass without proving anything.
    ASSERT_FALSE(expected.trimmed().isEmpty());
    EXPECT_EQ(textOf(QStringLiteral("rewritten"), rewritten), expected);
}
