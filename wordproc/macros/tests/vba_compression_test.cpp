#include "wordproc/macros/vba_compression.h"

#include "wordproc/formats/format_backend.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace wordproc;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

} // namespace

// The examples the published format description gives, byte for byte.
TEST(VbaCompressionTest, PublishedExamples) {
    struct Example {
        const char* name;
        QByteArray plain;
        QByteArray compressed;
    };
    const Example examples[] = {
        {"no repetition", QByteArray("abcdefghijklmnopqrstuv."),
         hex("0119B000616263646566676800696A6B6C6D6E6F7000717273747576 2E")},
        {"normal", QByteArray("#aaabcdefaaaaghijaaaaaklaaamnopqaaaaaaaaaaaarstuvwxyzaaa"),
         hex("012FB00023616161626364658266007061676869 6A0138086 "
             "16B6C00206D6E6F7006710270040072737475761077 78797A002C")},
    };
    for (const Example& example : examples) {
        EXPECT_EQ(vba::compress(example.plain).toHex(), example.compressed.toHex()) << example.name;
        EXPECT_EQ(vba::decompress(example.compressed, maxExpandedSize), example.plain)
            << example.name;
    }
}

// Random data of many sizes (across chunk boundaries, incompressible and repetitive) comes
// back as it went in.
TEST(VbaCompressionTest, RoundTripsRandomData) {
    QRandomGenerator random(20260615);
    const qsizetype sizes[] = {0, 1, 2, 3, 4095, 4096, 4097, 3700, 8192, 12345, 40000};
    for (const qsizetype size : sizes) {
        for (const int alphabet : {256, 4, 1}) {
            QByteArray data(size, '\0');
            for (char& byte : data)
                byte = char(random.bounded(alphabet));
            const QByteArray compressed = vba::compress(data);
            EXPECT_EQ(vba::decompress(compressed, maxExpandedSize), data)
                << "size " << size << ", alphabet " << alphabet;
            if (alphabet == 1 && size > 100) { // a run compresses to a sliver
                EXPECT_LT(compressed.size(), size / 10) << size;
            }
        }
    }
}

// Text compresses through copy tokens: chunks are flagged compressed, never raw (Office
// drops modules whose source comes in raw chunks).
TEST(VbaCompressionTest, SourceTextGoesIntoCompressedChunks) {
    QByteArray source;
    for (int i = 0; source.size() < 20000; ++i)
        source += "Sub Macro" + QByteArray::number(i) + "()\r\n    MsgBox \"Hello\"\r\nEnd Sub\r\n";
    const QByteArray compressed = vba::compress(source);
    EXPECT_LT(compressed.size(), source.size() / 2);
    qsizetype at = 1;
    while (at < compressed.size()) {
        const auto header = quint16(quint8(compressed[at]) | quint8(compressed[at + 1]) << 8);
        EXPECT_TRUE(header & 0x8000) << "raw chunk at " << at;
        at += 2 + (header & 0x0FFF) + 1;
    }
    EXPECT_EQ(at, compressed.size());
}

TEST(VbaCompressionTest, RejectsDamagedContainers) {
    const QByteArray good = vba::compress(QByteArray("Attribute VB_Name = \"Module1\"\r\n"));
    QByteArray badChunkSignature = good;
    badChunkSignature[2] = char(quint8(badChunkSignature[2]) & 0x8F);
    // A copy token that reaches before the chunk's start: flag byte 0x02 makes the second
    // token a copy with offset 16 after one literal.
    const QByteArray reachesBack = hex("0103B0 02 61 00F0");
    const QByteArray truncatedRaw = hex("01FF3F") + QByteArray(100, 'x');
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("\x02", 1), badChunkSignature, reachesBack, truncatedRaw})
        EXPECT_THROW(vba::decompress(damaged, maxExpandedSize), FormatError)
            << damaged.toHex().constData();
    // The cap bounds what a container may expand to.
    EXPECT_THROW(vba::decompress(vba::compress(QByteArray(100000, 'a')), 50000), FormatError);
}
