/*
 * Tests the size computed for a click in the list of found files, and the text line that joins
 * size, total and count.
 */
#include "select/finder/size_line.h"
#include "select/finder/tests/temp_tree.h"

#include <gtest/gtest.h>

namespace selection {
namespace {

using testing::TempTree;

class ClickedSizeTest : public ::testing::Test {
protected:
    // With lengths 100, 20 and 3 every choice of files has its own sum, so a wrong selection
    // cannot pass by chance.
    void SetUp() override {
        tree.file("a", 100);
        tree.file("b", 20);
        tree.file("c", 3);
        entries = {tree.path("a"), tree.path("b"), tree.path("c")};
    }
    TempTree tree;
    QStringList entries;
};

TEST_F(ClickedSizeTest, OneEntryCountsTheCurrentEntrySelectedOrNot) {
    const QStringList one{tree.path("b")};
    EXPECT_EQ(clickedSize(one, 0, {}), 20.0f); // unselected by a Ctrl-click
    EXPECT_EQ(clickedSize(one, 0, {0}), 20.0f);
    EXPECT_EQ(clickedSize(one, -1, {}), std::nullopt); // no current entry
}

TEST_F(ClickedSizeTest, SeveralEntriesSumTheSelectedOnes) {
    EXPECT_EQ(clickedSize(entries, 0, {0, 2}), 103.0f);
    // Among several entries the current one adds nothing unless selected: 0, not 20. An empty list
    // gives no value at all.
    EXPECT_EQ(clickedSize(entries, 1, {}), 0.0f);
    EXPECT_EQ(clickedSize({}, 0, {}), std::nullopt);
}

TEST_F(ClickedSizeTest, VanishedFileCountsZero) {
    ASSERT_TRUE(QFile::remove(tree.path("a")));
    // The entry for "a" is still listed, but its file is gone: 0 + 20.
    EXPECT_EQ(clickedSize(entries, 0, {0, 1}), 20.0f);
    EXPECT_EQ(clickedSize({tree.path("a")}, 0, {0}), 0.0f);
}

TEST(SizeLineText, JoinsTheThreeFormattedNumbers) {
    const QLocale c = QLocale::c();
    EXPECT_EQ(sizeLineText(1234, 5678901, 12, c), "File Size- 1,234  Total - 5,678,901  Files- 12");
    // Nothing selected: the empty size runs straight into the total.
    EXPECT_EQ(sizeLineText(0, 10, 1, c), "File Size-   Total - 10  Files- 1");
    EXPECT_EQ(sizeLineText(0, 0, 0, c), "File Size-   Total -   Files- ");
}

} // namespace
} // namespace selection
