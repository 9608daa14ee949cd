// Rewriting entries of a zip package: the entries keep their names and order, the rewritten
// ones hold the new content deflated as tightly as zlib's level 6 does (within a few per cent)
// with the right checksum, as an independent reader (Python's zipfile and zlib) sees it, and the
// others stay as they were.
#include "wordproc/formats/shared/zip_package.h"
#include "wordproc/tests/test_files.h"

#include <QProcess>
#include <QStandardPaths>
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

} // namespace
