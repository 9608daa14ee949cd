/*
 * Runs compareTextFiles on real files in a temporary folder and checks the reported lines as a
 * whole, in their order. Most checks are rows of one table: a row holds the bytes of both files, a
 * function that changes the default settings, and the expected lines with placeholders for the
 * paths. TextEngine writes the files, applies the settings, runs the compare and fills in the
 * paths. The tests after the table cover what a row does not: line numbers at their limit, files
 * that cannot be opened, another locale, and the column and number helpers called directly.
 */
#include "compare/text_compare_engine.h"

#include "compare/tests/test_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

namespace compare {
namespace {

using testing::RecordingSink;
using testing::TestFolder;

// Lines joined with CR LF after each, as the program writes text files.
QByteArray textOf(const QStringList& lines) {
    // The text is written as UTF-8. A list holding one empty string gives a single blank line,
    // "\r\n", while an empty list gives no bytes at all. Rows that need other line ends or 8-bit
    // characters give their bytes as literals instead.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QString repeated(QChar c, int count) {
    return QString(count, c);
}

// Rows fill the fields by position, so a field added or moved here changes the meaning of each row
// in the table.
struct EngineCase {
    // Becomes the last part of the GoogleTest case name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    QByteArray file1;
    QByteArray file2;
    // Gets settings that are still at their defaults and changes what the row needs. It is called
    // for each row, and an empty std::function would throw there, so a row without options passes
    // noOption.
    std::function<void(TextCompareSettings&)> choose;
    // The reported lines; "{1}" and "{2}" stand for the two paths.
    QStringList expected;
};

// Sets the line mode flag and exactly one threshold, for 25, 50 or 75; another number leaves all
// three thresholds off. Other settings keep their values, so a row can combine this with
// ignoreSpaces or upperCase.
void lineMode(TextCompareSettings& s, int threshold) {
    s.byLine = true;
    s.below25 = threshold == 25;
    s.below50 = threshold == 50;
    s.below75 = threshold == 75;
}

const auto noOption = [](TextCompareSettings&) {};
// The threshold is switched on as well, which lets the rows show that it brings out no pairs in
// this mode: "abcd" against "azzz" agrees at 25%, yet only the summary is expected.
const auto documentMode = [](TextCompareSettings& s) {
    s.byDocument = true;
    s.below25 = true;
};

// 200 characters of which the first `same` agree with the 200 "a" of the other line.
QByteArray partlyMatching(int same) {
    // With 200 characters each one counts for half a percent, so an odd number gives an exact
    // half: 101 is 50.5%, 51 is 25.5% and 109 is 54.5%. The argument must lie between 0 and 200.
    return textOf({repeated(u'a', same) + repeated(u'b', 200 - same)});
}

// Used by the rows about start and end records. Each line differs from the others, so a reported
// text shows which record was read: "c" is record 3.
const QStringList kFiveLines{"a", "b", "c", "d", "e"};

class TextEngine : public ::testing::TestWithParam<EngineCase> {};

// Runs one row of the table. The paths differ from run to run because the folder is temporary, so
// the expected lines get them only here.
TEST_P(TextEngine, ReportsAsTheSettingsSay) {
    const EngineCase& c = GetParam();
    TestFolder folder;
    const QString path1 = folder.write(QStringLiteral("one.txt"), c.file1);
    const QString path2 = folder.write(QStringLiteral("two.txt"), c.file2);
    TextCompareSettings settings;
    c.choose(settings);
    RecordingSink sink;
    // True means that both files could be read, not that they match: rows with non-matches expect
    // it too. The C locale is passed so that percentages have a decimal point whatever the locale
    // of the machine.
    ASSERT_TRUE(compareTextFiles(path1, path2, settings, sink, QLocale::c()));
    QStringList expected;
    // Taken by value because replace() changes the string in place, while the row itself is const.
    for (QString line : c.expected)
        expected.append(
            line.replace(QStringLiteral("{1}"), path1).replace(QStringLiteral("{2}"), path2));
    EXPECT_EQ(sink.reported, expected);
    // No row expects a line through logOnly; everything the engine has to say about these files
    // goes through report.
    EXPECT_TRUE(sink.logged.isEmpty());
}

// A pair's percentage is the share of agreeing positions in the shorter line, rounded to a whole
// number with halves going to the even one. Line mode reports a pair when the rounded number is at
// or below the threshold: 101 of 200 is 50.5, becomes 50 and is reported at 50, while 51 of 200 is
// 25.5, becomes 26 and is not reported at 25. Additional lines stay out of the average and are
// given as a share of the longer text: one of three is 33.3333333333333%.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEngine,
    ::testing::Values(
        EngineCase{"identical_files",
                   textOf({"one", "two"}),
                   textOf({"one", "two"}),
                   noOption,
                   {"File matched"}},
        EngineCase{"one_line_files", "only", "only\r\n", noOption, {"File matched"}},
        EngineCase{"line_ends_cr_or_crlf_lone_lf_ordinary",
                   "a\rb\r\nc\nd",
                   "a\r\nb\rc\nd\r\n",
                   noOption,
                   {"File matched"}},
        EngineCase{"lines_longer_than_a_read_block",
                   textOf({repeated(u'a', 300000) + "b"}),
                   textOf({repeated(u'a', 300000) + "c"}),
                   noOption,
                   {"Non-match at ", "{1} line 1", repeated(u'a', 300000) + "b", "{2} line 1",
                    repeated(u'a', 300000) + "c", "", "Total errors found = 1"}},
        EngineCase{
            "last_line_differs",
            textOf({"a", "b", "c"}),
            textOf({"a", "b", "x"}),
            noOption,
            {"Non-match at ", "{1} line 3", "c", "{2} line 3", "x", "", "Total errors found = 1"}},
        EngineCase{"file1_has_an_extra_line",
                   textOf({"a", "b", "c"}),
                   textOf({"a", "b"}),
                   noOption,
                   {"{2} at end", "{1} line 3 additional line is c", "Total errors found = 1"}},
        EngineCase{"file2_has_extra_lines",
                   textOf({"a"}),
                   textOf({"a", "b", "c"}),
                   noOption,
                   {"{1} at end", "{2} line 2 additional line is b", "{1} at end",
                    "{2} line 3 additional line is c", "Total errors found = 2"}},
        EngineCase{"extra_line_in_document_mode",
                   textOf({"a", "b", "c"}),
                   textOf({"a", "b"}),
                   documentMode,
                   {"Documents as specified matched at 100%",
                    "1 lines unmatched 33.3333333333333% unmatched as a whole"}},
        EngineCase{"extra_line_in_line_mode",
                   textOf({"a", "b", "c"}),
                   textOf({"a", "b"}),
                   [](TextCompareSettings& s) { lineMode(s, 75); },
                   {"{2} at end", "{1} line 3 additional line is c",
                    "Documents as specified matched at 100%",
                    "1 lines unmatched 33.3333333333333% unmatched as a whole"}},
        EngineCase{"quarter_match_at_threshold_25",
                   textOf({"abcd"}),
                   textOf({"axyz"}),
                   [](TextCompareSettings& s) { lineMode(s, 25); },
                   {"Line match below 25%", "{1} line 1", "abcd", "{2} line 1", "axyz", "",
                    "Documents as specified matched at 25%"}},
        EngineCase{"50_5_rounds_to_50_and_is_below_50",
                   partlyMatching(101),
                   textOf({repeated(u'a', 200)}),
                   [](TextCompareSettings& s) { lineMode(s, 50); },
                   {"Line match below 50%", "{1} line 1", repeated(u'a', 101) + repeated(u'b', 99),
                    "{2} line 1", repeated(u'a', 200), "",
                    "Documents as specified matched at 50%"}},
        EngineCase{"25_5_rounds_to_26_and_is_not_below_25",
                   partlyMatching(51),
                   textOf({repeated(u'a', 200)}),
                   [](TextCompareSettings& s) { lineMode(s, 25); },
                   {"Documents as specified matched at 26%"}},
        EngineCase{"line_mode_reports_only_at_or_below_threshold",
                   textOf({"abcd", "abcd", "abcd"}),
                   textOf({"abcd", "abzz", "azzz"}),
                   [](TextCompareSettings& s) { lineMode(s, 50); },
                   // 100, 50 and 25 %: the average 58.33 rounds to 58.
                   {"Line match below 50%", "{1} line 2", "abcd", "{2} line 2", "abzz", "",
                    "Line match below 50%", "{1} line 3", "abcd", "{2} line 3", "azzz", "",
                    "Documents as specified matched at 58%"}},
        EngineCase{"document_mode_never_reports_pairs",
                   textOf({"abcd", "abcd"}),
                   textOf({"abzz", "azzz"}),
                   documentMode,
                   // 50 and 25 %: 37.5 rounds to the even 38.
                   {"Documents as specified matched at 38%"}},
        EngineCase{"average_half_rounds_to_even",
                   textOf({"abcd", "abcd"}),
                   textOf({"abcd", "azzz"}),
                   documentMode,
                   // 100 and 25 %: 62.5 rounds to 62.
                   {"Documents as specified matched at 62%"}},
        EngineCase{"shorter_line_that_begins_the_other_matches_fully",
                   textOf({"abc"}),
                   textOf({"abcdef"}),
                   [](TextCompareSettings& s) { lineMode(s, 75); },
                   {"Documents as specified matched at 100%"}},
        EngineCase{"ignore_spaces_in_line_mode",
                   textOf({"a b  c"}),
                   textOf({"abc"}),
                   [](TextCompareSettings& s) {
                       lineMode(s, 75);
                       // Without this only the "a" would agree: position 2 has a space against "b"
                       // and position 3 has "b" against "c". That is 33%, and the pair would be
                       // reported at 75.
                       s.ignoreSpaces = true;
                   },
                   {"Documents as specified matched at 100%"}},
        EngineCase{"upper_case_alone_matches_other_case",
                   textOf({"Hello", "wOrld"}),
                   textOf({"HELLO", "World"}),
                   [](TextCompareSettings& s) { s.upperCase = true; },
                   {"File matched"}},
        EngineCase{"upper_case_reports_upper_cased_text",
                   textOf({"abc"}),
                   textOf({"abd"}),
                   [](TextCompareSettings& s) { s.upperCase = true; },
                   {"Non-match at ", "{1} line 1", "ABC", "{2} line 1", "ABD", "",
                    "Total errors found = 1"}},
        EngineCase{"blank_line_is_never_counted",
                   textOf({""}),
                   textOf({"abc"}),
                   [](TextCompareSettings& s) { lineMode(s, 25); },
                   {"File has no text lines, is binary, or empty"}},
        EngineCase{"columns_3_to_5",
                   textOf({"abcdefg"}),
                   textOf({"xxcdeyy"}),
                   [](TextCompareSettings& s) {
                       // Columns count from 1 and the end column is included, so 3 to 5 takes
                       // "cde" from both lines and the differing characters around it are not
                       // seen. Each file has its own range, so both must be set.
                       s.file1.startColumn = s.file2.startColumn = 3;
                       s.file1.endColumn = s.file2.endColumn = 5;
                   },
                   {"File matched"}},
        EngineCase{"start_column_beyond_the_line_reports_blank",
                   textOf({"abcdefg"}),
                   textOf({"abcdefg"}),
                   [](TextCompareSettings& s) { s.file1.startColumn = 8; },
                   {"Non-match at ", "{1} line 1", "Blank or at EOF", "{2} line 1", "abcdefg", "",
                    "Total errors found = 1"}},
        EngineCase{"empty_second_text_reports_blank_or_eof",
                   textOf({"abc"}),
                   textOf({"abc"}),
                   [](TextCompareSettings& s) { s.file2.startColumn = 0; },
                   {"Non-match at ", "{1} line 1", "abc", "{2} line 1", "Blank or EOF", "",
                    "Total errors found = 1"}},
        EngineCase{
            "start_record_3_is_reported_with_its_number",
            textOf(kFiveLines),
            textOf({"X", "d", "e"}),
            [](TextCompareSettings& s) { s.file1.startRecord = 3; },
            {"Non-match at ", "{1} line 3", "c", "{2} line 1", "X", "", "Total errors found = 1"}},
        EngineCase{"start_record_0_behaves_like_1",
                   textOf(kFiveLines),
                   textOf(kFiveLines),
                   [](TextCompareSettings& s) { s.file1.startRecord = s.file2.startRecord = 0; },
                   {"File matched"}},
        EngineCase{"end_record_below_start_still_judges_the_start_line",
                   textOf(kFiveLines),
                   textOf({"c"}),
                   [](TextCompareSettings& s) {
                       s.file1.startRecord = 3;
                       s.file1.endRecord = 2;
                   },
                   {"File matched"}},
        EngineCase{"end_record_2_exact",
                   textOf(kFiveLines),
                   textOf(kFiveLines),
                   [](TextCompareSettings& s) { s.file1.endRecord = 2; },
                   {"{1} at end", "{2} line 3 additional line is c", "{1} at end",
                    "{2} line 4 additional line is d", "{1} at end",
                    "{2} line 5 additional line is e", "Total errors found = 3"}},
        EngineCase{"end_record_2_document_mode",
                   textOf(kFiveLines),
                   textOf(kFiveLines),
                   [](TextCompareSettings& s) {
                       documentMode(s);
                       s.file1.endRecord = 2;
                   },
                   {"Documents as specified matched at 100%",
                    "3 lines unmatched 60% unmatched as a whole"}},
        // Windows-1252 bytes on a UTF-8 desktop: "café" and "cafè" are different lines.
        EngineCase{"eight_bit_lines_are_read_as_they_are",
                   "caf\xE9\r\n",
                   "caf\xE8\r\n",
                   noOption,
                   {"Non-match at ", "{1} line 1", QString::fromUtf8("caf\u00e9"), "{2} line 1",
                    QString::fromUtf8("caf\u00e8"), "", "Total errors found = 1"}},
        EngineCase{"upper_case_is_one_character_for_one",
                   textOf({QString::fromUtf8("stra\u00dfe")}),
                   textOf({"strasse"}),
                   [](TextCompareSettings& s) { s.upperCase = true; },
                   {"Non-match at ", "{1} line 1", QString::fromUtf8("STRA\u00dfE"), "{2} line 1",
                    "STRASSE", "", "Total errors found = 1"}},
        // 4 of the 6 positions of the shorter line agree: 67 %.
        EngineCase{"upper_case_keeps_positions_for_percentages",
                   textOf({QString::fromUtf8("stra\u00dfe")}),
                   textOf({"strasse"}),
                   [](TextCompareSettings& s) {
                       // The sharp s stays one character in upper case. If it became "SS", both
                       // lines would read "STRASSE", match at 100% and not be reported.
                       s.upperCase = true;
                       // Can follow upperCase because it leaves that flag alone. The rounded 67 is
                       // below 75, so the pair is reported in its upper-cased form.
                       lineMode(s, 75);
                   },
                   {"Line match below 75%", "{1} line 1", QString::fromUtf8("STRA\u00dfE"),
                    "{2} line 1", "STRASSE", "", "Documents as specified matched at 67%"}},
        // 23 of 40 is exactly 57.5, 109 of 200 exactly 54.5: halves go to the even number.
        EngineCase{"exact_half_57_5_rounds_to_58",
                   textOf({repeated(u'a', 40)}),
                   textOf({repeated(u'a', 23) + repeated(u'b', 17)}),
                   documentMode,
                   {"Documents as specified matched at 58%"}},
        EngineCase{"exact_half_54_5_rounds_to_54",
                   textOf({repeated(u'a', 200)}),
                   partlyMatching(109),
                   documentMode,
                   {"Documents as specified matched at 54%"}},
        EngineCase{"start_record_beyond_the_end_uses_the_last_line",
                   textOf({"a", "b", "c"}),
                   textOf({"c", "x"}),
                   [](TextCompareSettings& s) { s.file1.startRecord = 10; },
                   {"{1} at end", "{2} line 2 additional line is x", "Total errors found = 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line holds its own number, counted from 1, so the reported text tells which line was really
// read even where the reported line number has stopped rising.
QByteArray numberedLines(int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "L" + QByteArray::number(i) + "\r\n";
    return bytes;
}

TEST(TextEngineLineNumbers, StopAt32767AndDoNotEndTheFileEarly) {
    TestFolder folder;
    // Counted to the end, file 1 would end after line 33000; numbered, it never passes 32767.
    const QString path1 = folder.write(QStringLiteral("one.txt"), numberedLines(33500));
    // 33499 numbered lines and "last" make 33500, as many as in file 1. The final pair is then the
    // only difference, and neither file has additional lines.
    const QString path2 =
        folder.write(QStringLiteral("two.txt"), numberedLines(33499) + "last\r\n");
    TextCompareSettings settings;
    // Lies above 32767, the highest number a line gets, so the end record is not reached and file
    // 1 is read through to its last line.
    settings.file1.endRecord = 33000;
    RecordingSink sink;
    ASSERT_TRUE(compareTextFiles(path1, path2, settings, sink));
    EXPECT_EQ(sink.reported,
              (QStringList{"Non-match at ", path1 + " line 32767", "L33500", path2 + " line 32767",
                           "last", "", "Total errors found = 1"}));
}

TEST(TextEngineOpen, EmptyOrMissingFileIsTheOpenFailure) {
    TestFolder folder;
    const QString text = folder.write(QStringLiteral("text.txt"), "a\r\n");
    const QString empty = folder.write(QStringLiteral("empty.txt"), "");
    // Only builds the path; no file is created under it.
    const QString missing = folder.path(QStringLiteral("missing.txt"));
    // Each kind of unreadable file is tried in both positions, with a good file as its partner, so
    // a check made on just one of the two arguments would fail here.
    for (const auto& [first, second] : {std::pair{text, empty}, std::pair{empty, text},
                                        std::pair{missing, text}, std::pair{text, missing}}) {
        RecordingSink sink;
        EXPECT_FALSE(compareTextFiles(first, second, TextCompareSettings{}, sink));
        // The return value alone tells of the failure. No line is reported, not even about the
        // file that could be read.
        EXPECT_TRUE(sink.reported.isEmpty());
    }
}

TEST(TextEngineOpen, ADeviceOrAPipeIsTheOpenFailure) {
    TestFolder folder;
    const QString text = folder.write(QStringLiteral("text.txt"), "a\r\n");
    const QString fifo = folder.path(QStringLiteral("fifo"));
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // does so here. An engine that opened the pipe that way would hang the test, so the kind of
    // file has to be found out first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // This device gives zero bytes without end. Compared with itself it would show no difference
    // and reach no end of file, so it too must be refused before it is read.
    const QString zero = QStringLiteral("/dev/zero");
    for (const auto& [first, second] :
         {std::pair{zero, zero}, std::pair{fifo, text}, std::pair{text, fifo}}) {
        RecordingSink sink;
        EXPECT_FALSE(compareTextFiles(first, second, TextCompareSettings{}, sink));
        EXPECT_TRUE(sink.reported.isEmpty());
    }
}

// Document mode with one line of three unmatched gives a share with decimals, which is where the
// locale shows: a comma in German, where the table's row with the same files has a point.
TEST(TextEngineLocale, UnmatchedShareUsesTheLocaleDecimalSeparator) {
    TestFolder folder;
    const QString path1 = folder.write(QStringLiteral("one.txt"), textOf({"a", "b", "c"}));
    const QString path2 = folder.write(QStringLiteral("two.txt"), textOf({"a", "b"}));
    TextCompareSettings settings;
    documentMode(settings);
    RecordingSink sink;
    ASSERT_TRUE(compareTextFiles(path1, path2, settings, sink, QLocale(QLocale::German)));
    // Entry 0 is the line with the matched percentage, entry 1 the unmatched share. value() gives
    // an empty string when there is no such entry, so a missing line fails the comparison instead
    // of stopping the program.
    EXPECT_EQ(sink.reported.value(1), "1 lines unmatched 33,3333333333333% unmatched as a whole");
}

TEST(ColumnCut, TakesTheColumnsAsAsked) {
    struct Cut {
        QString line;
        int start, end;
        QString expected;
    };
    // The columns count from 1 and include the end. An end before the start still gives the one
    // character at the start: 5 to 3 is "e" and 1 to 0 is "a". An end past the line stops at its
    // last character, so 7 to 999999 is "g". A start of 0, or one past the line such as 8, gives
    // an empty string.
    const Cut cuts[] = {
        {"abcdefg", 3, 5, "cde"},   {"abcdefg", 5, 3, "e"},
        {"abcdefg", 8, 999999, ""}, {"abcdefg", 1, 0, "a"},
        {"abcdefg", 0, 5, ""},      {"abcdefg", 7, 999999, "g"},
        {"", 1, 999999, ""},        {"abcdefg", 1, 999999, "abcdefg"},
    };
    // The line and the two columns are printed with a failure, because the rows have no names to
    // tell them apart.
    for (const Cut& c : cuts)
        EXPECT_EQ(columnCut(c.line, c.start, c.end), c.expected)
            << c.line.toStdString() << " " << c.start << ".." << c.end;
}

TEST(Numbers, HalvesRoundToEvenAndSharesAreWrittenInGeneralForm) {
    // The arguments are a numerator and a denominator, so the rounding works on the exact
    // quotient: 25 / 2 is 12.5 and goes down to the even 12, 75 / 2 is 37.5 and goes up to the
    // even 38.
    EXPECT_EQ(roundHalfEven(25, 2), 12);
    EXPECT_EQ(roundHalfEven(75, 2), 38);
    // The same quotients as in the table's threshold rows: 10100 / 200 is 50.5 and gives 50, 5100
    // / 200 is 25.5 and gives 26.
    EXPECT_EQ(roundHalfEven(101 * 100, 200), 50);
    EXPECT_EQ(roundHalfEven(51 * 100, 200), 26);
    // 33.4 is not a half, so it goes to the nearest number, 33, and evenness plays no part.
    EXPECT_EQ(roundHalfEven(334, 10), 33);
    // Exact halves that floating point misses: 57.5 and 54.5.
    EXPECT_EQ(roundHalfEven(23 * 100, 40), 58);
    EXPECT_EQ(roundHalfEven(109 * 100, 200), 54);
    const QLocale c = QLocale::c();
    // Whole numbers get no decimal point, and no trailing zeros are written.
    EXPECT_EQ(generalDecimal(50, c), "50");
    EXPECT_EQ(generalDecimal(12.5, c), "12.5");
    // Fifteen significant digits are kept: two before the point and thirteen after it. Leading
    // zeros do not count towards them, so the smaller shares below have more places after the
    // point.
    EXPECT_EQ(generalDecimal(100.0 / 3, c), "33.3333333333333");
    EXPECT_EQ(generalDecimal(1.0 / 3 * 100 / 1000, c), "0.0333333333333333");
    // Small values are written out in full; the usual general format of a double would give 1e-05
    // here.
    EXPECT_EQ(generalDecimal(0.00001, c), "0.00001");
    EXPECT_EQ(generalDecimal(1.0 / 30000, c), "0.0000333333333333333");
    EXPECT_EQ(generalDecimal(12.5, QLocale(QLocale::German)), "12,5");
}

} // namespace
} // namespace compare
