/*
 * Exercises findInLines on a five-line module, first with a table of single searches and then with
 * a chain of searches that feed on each other. The positions are both input and output, so the
 * tests work on copies and check what a failed search leaves in them as well as what a match
 * writes.
 */
#include "wordproc/macros/module_find.h"

#include <gtest/gtest.h>

using namespace wordproc::vba;

namespace {

const QStringList lines = {
    "Sub FindMe()",                // 1
    "    x = Fox + fox_2 + foxes", // 2
    "    ' the FOX jumps",         // 3
    "    y = 1995: z = \"a*b\"",   // 4
    "End Sub",                     // 5
};

struct Position {
    int startLine, startColumn, endLine, endColumn;
    bool operator==(const Position&) const = default;
};

// The options are written by position in the table: whole word, match case, pattern search.
struct FindCase {
    const char* name;
    QString target;
    Position range;
    FindOptions options;
    std::optional<Position> expected;
};

// GoogleTest finds this through the namespace of Position and uses it to show positions in failure
// messages.
void PrintTo(const Position& p, std::ostream* os) {
    *os << "(" << p.startLine << "," << p.startColumn << ")-(" << p.endLine << "," << p.endColumn
        << ")";
}

} // namespace

TEST(ModuleFindTest, EditorRules) {
    // The whole module: -1 stands for the last line and for the end of that line.
    const Position all{1, 1, -1, -1};
    const FindCase cases[] = {
        {"first match, any case", "fox", all, {}, Position{2, 9, 2, 12}},
        {"match case", "fox", all, {false, true, false}, Position{2, 15, 2, 18}},
        {"whole word skips fox_2 and foxes",
         "fox",
         {2, 10, -1, -1},
         {true, false, false},
         Position{3, 11, 3, 14}},
        {"start column inside the line", "fox", {2, 10, -1, -1}, {}, Position{2, 15, 2, 18}},
        {"a match must end by the end column", "FOX", {3, 1, 3, 13}, {}, std::nullopt},
        {"ending exactly at the end column", "FOX", {3, 1, 3, 14}, {}, Position{3, 11, 3, 14}},
        {"end column 1 on the end line excludes it", "End", {1, 1, 5, 1}, {}, std::nullopt},
        {"end line bounds the search", "jumps", {1, 1, 2, -1}, {}, std::nullopt},
        {"pattern ? and #", "19#?", all, {false, false, true}, Position{4, 9, 4, 13}},
        {"pattern * takes the shortest", "x*o", all, {false, false, true}, Position{2, 5, 2, 11}},
        {"pattern list", "[xyz] =", {3, 1, -1, -1}, {false, false, true}, Position{4, 5, 4, 8}},
        {"pattern negated list", "f[!o]", all, {false, false, true}, Position{1, 5, 1, 7}},
        {"pattern range", "[0-9][0-9]5", all, {false, false, true}, Position{4, 10, 4, 13}},
        {"* is literal without pattern search", "a*b", all, {}, Position{4, 20, 4, 23}},
        {"pattern whole word", "fox*", all, {true, false, true}, Position{2, 9, 2, 12}},
        {"nothing to find", "wolf", all, {}, std::nullopt},
        {"an empty target finds nothing", "", all, {}, std::nullopt},
    };
    for (const FindCase& c : cases) {
        // The search overwrites its position arguments, and the original range is needed again for
        // the check after a failure.
        Position p = c.range;
        const bool found = findInLines(lines, c.target, p.startLine, p.startColumn, p.endLine,
                                       p.endColumn, c.options);
        EXPECT_EQ(found, c.expected.has_value()) << c.name;
        if (found && c.expected) {
            EXPECT_EQ(p, *c.expected) << c.name;
        }
        if (!found) {
            EXPECT_EQ(p, c.range) << c.name << ": positions change only on a match";
        }
    }
}

// Passing a match's positions back as the range finds the same match again, and the
// next search starts after it.
TEST(ModuleFindTest, PositionsChainFromOneMatchToTheNext) {
    int sl = 1, sc = 1, el = -1, ec = -1;
    ASSERT_TRUE(findInLines(lines, "fox", sl, sc, el, ec, {}));
    int sl2 = sl, sc2 = sc, el2 = el, ec2 = ec;
    ASSERT_TRUE(findInLines(lines, "fox", sl2, sc2, el2, ec2, {}));
    EXPECT_EQ(std::tie(sl2, sc2, el2, ec2), std::tie(sl, sc, el, ec));
    // The end of a match is the column after it, so it serves directly as the next start: from
    // column 12 the search reaches fox_2 at 15.
    int nl = el, nc = ec, nel = -1, nec = -1;
    ASSERT_TRUE(findInLines(lines, "fox", nl, nc, nel, nec, {}));
    EXPECT_EQ(nl, 2);
    EXPECT_EQ(nc, 15);
}
