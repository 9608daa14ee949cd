// The command line of verbex-scan: boxes set as clicks would set them, and every bad usage
// refused with status 2.
#include "batch/batch_request.h"

#include <gtest/gtest.h>

namespace batch {
namespace {

using session::Option;

// The term file and the core count are fixed, so the expected defaults do not depend on the
// machine that runs the tests.
ParseResult parse(const QStringList& args) {
    return parseArguments(args, QStringLiteral("/prog/search"), 6);
}

// The arguments of one command line and the exact set of boxes they must leave checked. A box
// missing from the set must end up unchecked.
struct BoxCase {
    const char* name;
    QStringList args;
    QList<Option> checked;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter is a whole case, so each command line runs and fails as a test of its own.
class BoxOptions : public ::testing::TestWithParam<BoxCase> {};

// A document is added after the options because a command line without any input is refused, and
// then there would be no boxes to look at.
TEST_P(BoxOptions, SetTheBoxesWithTheirRulesInTheOrderGiven) {
    const ParseResult r = parse(GetParam().args + QStringList{QStringLiteral("a.docx")});
    ASSERT_TRUE(r.request) << r.message.toStdString();
    // Boxes that no case expects, such as ChkFindFile, are listed too, so an option that set one
    // of them by mistake would be noticed. A new box must be added here by hand to be checked.
    const QList<Option> all{Option::ChkWord95,   Option::ChkWildcards, Option::chkSoundsLike,
                            Option::chkCase,     Option::chkWholeWord, Option::ChkAllVariations,
                            Option::ChkFindFile, Option::ChkMakeBold,  Option::ChkClearRed,
                            Option::ChkSave,     Option::ChkReplace};
    // Comparing in both directions catches boxes left on as well as boxes not set. For "--clear
    // --highlight", ChkMakeBold must be on and ChkClearRed, set first, must be off again.
    for (Option o : all)
        EXPECT_EQ(r.request->options.isChecked(o), GetParam().checked.contains(o))
            << "box " << int(o);
}

// The cases' names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BoxOptions,
    ::testing::Values(
        BoxCase{"None", {}, {}},
        // Each box's option alone sets that box and no other: one for one with the window.
        BoxCase{"Word95Alone", {"--word95"}, {Option::ChkWord95}},
        BoxCase{"WildcardsAlone", {"--wildcards"}, {Option::ChkWildcards}},
        BoxCase{"SoundsLikeAlone", {"--sounds-like"}, {Option::chkSoundsLike}},
        BoxCase{"MatchCaseAlone", {"--match-case"}, {Option::chkCase}},
        BoxCase{"WholeWordAlone", {"--whole-word"}, {Option::chkWholeWord}},
        BoxCase{"AllFormsAlone", {"--all-forms"}, {Option::ChkAllVariations}},
        BoxCase{"HighlightAlone", {"--highlight"}, {Option::ChkMakeBold}},
        BoxCase{"ClearAlone", {"--clear"}, {Option::ChkClearRed}},
        BoxCase{"ReplaceAlone", {"--replace"}, {Option::ChkReplace}},
        BoxCase{"SaveAlone", {"--save"}, {Option::ChkSave}},
        BoxCase{"EveryFindOption",
                {"--wildcards", "--sounds-like", "--match-case", "--whole-word", "--all-forms"},
                {Option::ChkWildcards, Option::chkSoundsLike, Option::chkCase, Option::chkWholeWord,
                 Option::ChkAllVariations}},
        BoxCase{
            "HighlightAndSave", {"--highlight", "--save"}, {Option::ChkMakeBold, Option::ChkSave}},
        // Replace clears the find options and highlighting; a box given after it stays.
        BoxCase{"ReplaceClearsWhatCameBefore",
                {"--match-case", "--highlight", "--replace", "--whole-word"},
                {Option::ChkReplace, Option::chkWholeWord}},
        BoxCase{
            "ClearAndHighlightExcludeEachOther", {"--clear", "--highlight"}, {Option::ChkMakeBold}},
        // Word 95 has no word forms.
        BoxCase{"Word95ClearsAllForms", {"--all-forms", "--word95"}, {Option::ChkWord95}}),
    [](const auto& info) { return std::string(info.param.name); });

// A repeated --pattern adds to the list instead of replacing the earlier one, and inputs keep
// their order. Since --jobs is not given, the 6 passed by parse must come back as the number of
// jobs.
TEST(CommandLine, DefaultsAndValues) {
    const ParseResult r =
        parse({QStringLiteral("--terms"), QStringLiteral("/t/terms"), QStringLiteral("--pattern"),
               QStringLiteral("*.doc"), QStringLiteral("--pattern"), QStringLiteral("*.rtf"),
               QStringLiteral("--shard"), QStringLiteral("2/5"), QStringLiteral("--json"),
               QStringLiteral("d1"), QStringLiteral("d2")});
    ASSERT_TRUE(r.request);
    EXPECT_EQ(r.request->termFile, QStringLiteral("/t/terms"));
    EXPECT_EQ(r.request->patterns, (QStringList{QStringLiteral("*.doc"), QStringLiteral("*.rtf")}));
    EXPECT_EQ(r.request->inputs, (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(r.request->jobs, 6) << "the number of cores";
    ASSERT_TRUE(r.request->shard);
    // The index stays as typed, counted from 1: "2/5" gives index 2 and not 1.
    EXPECT_EQ(r.request->shard->index, 2);
    EXPECT_EQ(r.request->shard->count, 5);
    EXPECT_TRUE(r.request->json);
    EXPECT_FALSE(r.request->modules);

    // A list file alone is enough input. With no --terms, the term file is the default path that
    // was passed in.
    const ParseResult plain = parse({QStringLiteral("--list"), QStringLiteral("scan.txt")});
    ASSERT_TRUE(plain.request);
    EXPECT_EQ(plain.request->termFile, QStringLiteral("/prog/search"));
}

TEST(CommandLine, BadUsageIsRefusedWithStatusTwo) {
    // In order: no input, an unknown option, a job count below 1, one that is no number, a shard
    // below the first, a shard past the count (4 of 3), a shard without a slash, and an option
    // whose value is missing.
    const QList<QStringList> bad{
        {},
        {QStringLiteral("--no-such-option"), QStringLiteral("a")},
        {QStringLiteral("--jobs"), QStringLiteral("0"), QStringLiteral("a")},
        {QStringLiteral("--jobs"), QStringLiteral("many"), QStringLiteral("a")},
        {QStringLiteral("--shard"), QStringLiteral("0/3"), QStringLiteral("a")},
        {QStringLiteral("--shard"), QStringLiteral("4/3"), QStringLiteral("a")},
        {QStringLiteral("--shard"), QStringLiteral("1-3"), QStringLiteral("a")},
        {QStringLiteral("--terms")},
    };
    for (const QStringList& args : bad) {
        const ParseResult r = parse(args);
        EXPECT_FALSE(r.request) << args.join(u' ').toStdString();
        EXPECT_EQ(r.exitStatus, 2) << args.join(u' ').toStdString();
        // The prefix is part of the parser's message, because main prints that message as it is.
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("verbex-scan: ")));
    }
}

// Help gives no request, just as bad usage does, so only the status tells the two apart.
TEST(CommandLine, HelpNamesEveryOptionAndExitsWithZero) {
    const ParseResult r = parse({QStringLiteral("--help")});
    EXPECT_FALSE(r.request);
    EXPECT_EQ(r.exitStatus, 0);
    // The option names are written out here, so a new option must be added to this list for its
    // help text to be checked.
    for (const char* option :
         {"--word95", "--wildcards", "--sounds-like", "--match-case", "--whole-word", "--all-forms",
          "--highlight", "--clear", "--replace", "--save", "--terms", "--pattern", "--list",
          "--log", "--json", "--jobs", "--shard", "--modules"})
        EXPECT_TRUE(r.message.contains(QLatin1String(option))) << option;
}

} // namespace
} // namespace batch
