// Reading and rewriting entries of a zip package: every entry reads back as it was put in, and
// data that disagree with the directory are refused as damaged; the rewritten entries keep their
// names and order and hold the new content deflated as tightly as zlib's level 6 does (within a
// few per cent) with the right checksum, as an independent reader (Python's zipfile and zlib)
// sees it, and the others stay as they were.
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/zip_package.h"
#include "wordproc/tests/test_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// What Python's zipfile reads of the package: per entry its name, method, whether its
// compressed size is no more than 3 % over that of zlib's level 6, and the checksum test of the
// whole archive.
QString pythonView(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, zipfile, zlib
z = zipfile.ZipFile(sys.argv[1])
bad = z.testzip()
for i in z.infolist():
    data = z.read(i)
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    level6 = len(c.compress(data) + c.flush())
    print(i.filename, i.compress_type, 'level6' if i.compress_type == 8 and i.compress_size <= level6 * 1.03 else 'other', len(data))
print('crc', 'ok' if bad is None else bad)
)"),
                                             path});
    python.waitForFinished();
    return QString::fromUtf8(python.readAllStandardOutput());
}

TEST(ZipPackage, RewrittenEntriesAreDeflatedAsLevelSixDoesAndTheOthersKept) {
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QByteArray xml;
    for (int i = 0; i < 2000; ++i)
        xml += "<w:p><w:r><w:t>paragraph " + QByteArray::number(i * 7919 % 1000) +
               " of the text</w:t></w:r></w:p>";
    const QByteArray kept = "kept as it was, stored";
    const ZipPackage package(
        makeZip({{QStringLiteral("word/document.xml"), "<old/>"},
                 {QStringLiteral("media/kept.bin"), kept},
                 {QStringLiteral("stored.xml"), "<stored/>"}},
                {QStringLiteral("media/kept.bin"), QStringLiteral("stored.xml")}));
    const QByteArray written = package.withReplacedEntries(
        {{QStringLiteral("word/document.xml"), xml}, {QStringLiteral("stored.xml"), xml}});

    const QList<std::pair<QString, QByteArray>> entries = zipEntries(written);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], std::make_pair(QStringLiteral("word/document.xml"), xml));
    EXPECT_EQ(entries[1], std::make_pair(QStringLiteral("media/kept.bin"), kept));
    EXPECT_EQ(entries[2], std::make_pair(QStringLiteral("stored.xml"), xml));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package.zip"));
    writeBytes(path, written);
    const QString size = QString::number(xml.size());
    EXPECT_EQ(pythonView(path), QStringLiteral("word/document.xml 8 level6 %1\n"
                                               "media/kept.bin 0 other %2\n"
                                               "stored.xml 8 level6 %1\n"
                                               "crc ok\n")
                                    .arg(size)
                                    .arg(kept.size()));
}

// A package's entries read back as they were put in: deflated ones of every size (an empty one
// too) and stored ones.
TEST(ZipPackage, EveryEntryReadsBackAsItWasPutIn) {
    QByteArray large;
    for (int i = 0; i < 20000; ++i)
        large += "<w:t>line " + QByteArray::number(i * 7919 % 10007) + "</w:t>";
    const QList<std::pair<QString, QByteArray>> entries{{QStringLiteral("large.xml"), large},
                                                        {QStringLiteral("one.xml"), "x"},
                                                        {QStringLiteral("empty.xml"), ""},
                                                        {QStringLiteral("stored.xml"), large}};
    const ZipPackage package(makeZip(entries, {QStringLiteral("stored.xml")}));
    for (const auto& [name, content] : entries)
        EXPECT_EQ(package.read(name, maxExpandedSize), content) << name.toStdString();
}

// The zip's local header and central directory entry of `name`, each with `field` (the offset
// of a 32-bit field in the central entry; the local header has it 2 bytes earlier) set to
// `value(old)`.
QByteArray withField(QByteArray zip, const QByteArray& name, int field,
                     const std::function<quint32(quint32)>& value) {
    const auto patch = [&](qsizetype at) {
        quint32 old = 0;
        std::memcpy(&old, zip.constData() + at, 4); // little-endian, as the machines here
        const quint32 now = value(old);
        std::memcpy(zip.data() + at, &now, 4);
    };
    const qsizetype local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    EXPECT_TRUE(local >= 0 && central > local && zip.indexOf(name, central) == central + 46);
    patch(local + field - 2);
    patch(central + field);
    return zip;
}

// A deflated entry whose data disagree with its directory entry: damage is refused as damage,
// and a size that lies does not change what the data hold (the cap bounds it).
TEST(ZipPackage, AnEntryWhoseDataDisagreeWithItsDirectoryIsReadAsItsDataSay) {
    QByteArray xml;
    for (int i = 0; i < 5000; ++i)
        xml += "<w:p>paragraph " + QByteArray::number(i) + "</w:p>";
    const QByteArray zip = makeZip({{QStringLiteral("document.xml"), xml}});
    constexpr int crc = 16, compressedSize = 20, size = 24;
    const struct {
        const char* what;
        int field;
        std::function<quint32(quint32)> value;
        bool damaged;
    } cases[] = {
        {"a wrong checksum", crc, [](quint32 v) { return v ^ 1u; }, true},
        {"its data cut short", compressedSize, [](quint32 v) { return v / 2; }, true},
        {"a size stated too large", size, [](quint32 v) { return v + 100; }, false},
        {"a size stated too small", size, [](quint32 v) { return v - 100; }, false},
    };
    for (const auto& c : cases) {
        const ZipPackage package(withField(zip, "document.xml", c.field, c.value));
        if (c.damaged) {
            EXPECT_THROW(package.read(QStringLiteral("document.xml"), maxExpandedSize), FormatError)
                << c.what;
        } else {
            EXPECT_EQ(package.read(QStringLiteral("document.xml"), maxExpandedSize), xml) << c.what;
        }
    }
}

} // namespace
