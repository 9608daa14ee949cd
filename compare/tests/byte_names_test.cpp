// Compares of files whose names are not valid UTF-8 (Latin-1 bytes an old tool left): each
// file is opened by its own bytes, never by the name a lossy decoding would make of it.
#include "compare/binary_compare.h"
#include "compare/tests/test_files.h"
#include "compare/text_compare_engine.h"
#include "testsupport/byte_names.h"

#include <gtest/gtest.h>

namespace compare {
namespace {

class ByteNamedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        first = testsupport::createByteNamed(folder.path(QString()), "caf\xe9.txt", "a\r\nb\r\n");
        if (first.isEmpty())
            GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
        same = testsupport::createByteNamed(folder.path(QString()), "copy\xff", "a\r\nb\r\n");
        other = testsupport::createByteNamed(folder.path(QString()), "\xe9t\xe9.txt", "a\r\nc\r\n");
        // What the first name becomes when its byte is decoded as U+FFFD.
        lossy = folder.write(u"caf\uFFFD.txt"_qs, "a\r\nb\r\nc\r\n");
    }

    testing::TestFolder folder;
    QString first, same, other, lossy;
};

TEST_F(ByteNamedFiles, BinaryCompareReadsEachFileByItsBytes) {
    EXPECT_EQ(compareFileBytes(first, same), ByteCompare::Match);
    EXPECT_EQ(compareFileBytes(same, first, 4), ByteCompare::Match);
    EXPECT_EQ(compareFileBytes(first, other, 4), ByteCompare::NoMatch);
    EXPECT_EQ(compareFileBytes(first, lossy), ByteCompare::NoMatch);
}

TEST_F(ByteNamedFiles, TextCompareOpensThemAndNamesThemInItsLines) {
    testing::RecordingSink sink;
    ASSERT_TRUE(compareTextFiles(first, other, TextCompareSettings{}, sink, QLocale::c()));
    EXPECT_EQ(sink.reported, (QStringList{"Non-match at ", first + " line 2", "b",
                                          other + " line 2", "c", "", "Total errors found = 1"}));
}

} // namespace
} // namespace compare
