#include "editor/editor_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace editor {
namespace {

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct RoundTrip {
    const char* name;
    QString text;
    int paragraphs; // how many lines the user sees
};

class EditorTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(EditorTextRoundTrip, GivesBackExactlyWhatWasPutIn) {
    QTextDocument document;
    setFileText(document, GetParam().text);
    EXPECT_EQ(fileText(document), GetParam().text);
    EXPECT_EQ(document.blockCount(), GetParam().paragraphs);
}

// The expected paragraph count is the number of CR LF pairs plus one. MixedEnds splits into a lone
// CR, one CR LF, two lone LFs and two lone CRs, which gives 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditorTextRoundTrip,
    ::testing::Values(RoundTrip{"Empty", QString(), 1},
                      RoundTrip{"OneLine", QStringLiteral("apple pear"), 1},
                      RoundTrip{"CrLfLines", QStringLiteral("apple\r\npear\r\n"), 3},
                      RoundTrip{"EmptyLines", QStringLiteral("\r\n\r\na\r\n\r\n"), 5},
                      RoundTrip{"LoneCr", QStringLiteral("a\rb"), 1},
                      RoundTrip{"LoneLf", QStringLiteral("a\nb"), 1},
                      RoundTrip{"MixedEnds", QStringLiteral("\r\r\n\n\n\r\r"), 2},
                      RoundTrip{"CrBeforeCrLf", QStringLiteral("a\r\r\nb"), 2},
                      RoundTrip{"FrameAndParagraphMarks",
                                QStringLiteral("x") + QChar(QChar::ParagraphSeparator) +
                                    QChar(0xfdd0) + QChar(0xfdd1) + QStringLiteral("y"),
                                1},
                      RoundTrip{"LineSeparatorKept",
                                QStringLiteral("a") + QChar(QChar::LineSeparator), 1},
                      RoundTrip{"NoBreakSpaceAndTab", QStringLiteral("a\u00a0b\tc  "), 1},
                      // Characters that look like the stand-ins stay themselves.
                      RoundTrip{"StandInLookalikes", QStringLiteral("\u21b5\u2193\ufffd"), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorText, StrayLineEndsShowAsArrows) {
    QTextDocument document;
    setFileText(document, QStringLiteral("a\rb\nc"));
    EXPECT_EQ(document.toRawText(), QStringLiteral("a\u21b5b\u2193c"));
}

TEST(EditorText, TypedTextAndBreaksAreOrdinary) {
    QTextDocument document;
    setFileText(document, QStringLiteral("a\r"));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // Typing right after a stand-in is ordinary text.
    cursor.insertText(QStringLiteral("z"));
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Right);
    cursor.insertBlock();
    EXPECT_EQ(fileText(document), QStringLiteral("a\r\n\rz"));
}

TEST(EditorText, InsertReplacesTheSelection) {
    QTextDocument document;
    setFileText(document, QStringLiteral("one two three"));
    QTextCursor cursor(&document);
    // Positions 4 to 7 hold "two"; the blanks on both sides stay.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    insertFileText(cursor, QStringLiteral("2\r\n2\n"));
    EXPECT_EQ(fileText(document), QStringLiteral("one 2\r\n2\n three"));
}

// A paragraph break takes one position although it is two characters in the file: b is at 1, the
// first break at 2, c at 3, the lone CR at 5, the second break at 8 and g at 9.
TEST(EditorText, SelectionIsReadAsFileText) {
    QTextDocument document;
    setFileText(document, QStringLiteral("ab\r\ncd\ref\r\ngh"));
    QTextCursor cursor(&document);
    EXPECT_EQ(selectedFileText(cursor), QString());
    // From "b" to "e": one paragraph break and one lone CR inside.
    cursor.setPosition(1);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    EXPECT_EQ(selectedFileText(cursor), QStringLiteral("b\r\ncd\re"));
    // Up to the end of a line takes no line end; one past it takes the break.
    cursor.setPosition(3);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    EXPECT_EQ(selectedFileText(cursor), QStringLiteral("cd\ref"));
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    EXPECT_EQ(selectedFileText(cursor), QStringLiteral("cd\ref\r\n"));
}

} // namespace
} // namespace editor
