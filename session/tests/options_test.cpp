/*
 * Checks which boxes each option rule clears, first one rule at a time from a table, then as a
 * sequence of clicks on one set. Each step imitates a click in the order applyOptionRule expects:
 * the box gets its new state, then its rule runs. The table cases start with every box checked,
 * because a box that is already clear could not show that a rule cleared it.
 */
#include "session/options.h"

#include <gtest/gtest.h>
#include <vector>

using session::Option;
using session::OptionSet;

namespace {

// The starting state and the final check both walk this list, so an option left out of it would go
// untested.
const std::vector<Option> kAll = {
    Option::ChkWord95,    Option::ChkWildcards,     Option::chkSoundsLike, Option::chkCase,
    Option::chkWholeWord, Option::ChkAllVariations, Option::ChkFindFile,   Option::ChkMakeBold,
    Option::ChkClearRed,  Option::ChkSave,          Option::ChkReplace};

OptionSet allChecked() {
    OptionSet set;
    for (Option o : kAll)
        set.setChecked(o, true);
    return set;
}

// One click and its outcome; boxes not named in `cleared` must stay checked.
struct RuleCase {
    const char* name;
    Option clicked;
    bool clickedState;           // the state the click gave the box
    std::vector<Option> cleared; // boxes the rule unchecks
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(OptionRuleTest, ClearsExactlyTheListedBoxes) {
    const RuleCase& c = GetParam();
    OptionSet boxes = allChecked();
    boxes.setChecked(c.clicked, c.clickedState);
    session::applyOptionRule(c.clicked, boxes);
    for (Option o : kAll) {
        const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), o) != c.cleared.end();
        // The clicked box is judged by the state the click gave it, not by the list. In
        // MakeBoldUnchecked, ChkMakeBold must stay false, ChkClearRed and ChkReplace become false,
        // and the other eight boxes stay true.
        const bool expected = o == c.clicked ? c.clickedState : !cleared;
        EXPECT_EQ(boxes.isChecked(o), expected) << "box " << static_cast<int>(o);
    }
}

// Checking and unchecking are separate rows because rules differ: ChkWord95 clears a box only when
// it becomes checked, while ChkMakeBold clears the same two either way.
INSTANTIATE_TEST_SUITE_P(
    Rules, OptionRuleTest,
    ::testing::Values(
        RuleCase{"Word95Checked", Option::ChkWord95, true, {Option::ChkAllVariations}},
        RuleCase{"Word95Unchecked", Option::ChkWord95, false, {}},
        RuleCase{"MakeBold", Option::ChkMakeBold, true, {Option::ChkClearRed, Option::ChkReplace}},
        RuleCase{"MakeBoldUnchecked",
                 Option::ChkMakeBold,
                 false,
                 {Option::ChkClearRed, Option::ChkReplace}},
        RuleCase{"ClearRed", Option::ChkClearRed, true, {Option::ChkMakeBold, Option::ChkReplace}},
        RuleCase{"Replace",
                 Option::ChkReplace,
                 true,
                 {Option::ChkClearRed, Option::ChkMakeBold, Option::ChkWildcards, Option::chkCase,
                  Option::chkSoundsLike, Option::ChkAllVariations, Option::chkWholeWord}},
        RuleCase{"NoRuleForCase", Option::chkCase, false, {}},
        RuleCase{"NoRuleForSave", Option::ChkSave, true, {}},
        RuleCase{"NoRuleForFindFile", Option::ChkFindFile, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionRules, HighlightThenReplaceThenClearRed) {
    OptionSet boxes;
    for (Option o : {Option::ChkMakeBold, Option::chkCase, Option::chkWholeWord})
        boxes.setChecked(o, true);
    // setChecked runs no rule, so the three boxes set above stay checked until applyOptionRule is
    // called.
    boxes.setChecked(Option::ChkReplace, true);
    session::applyOptionRule(Option::ChkReplace, boxes);
    EXPECT_TRUE(boxes.isChecked(Option::ChkReplace));
    EXPECT_FALSE(boxes.isChecked(Option::ChkMakeBold));
    EXPECT_FALSE(boxes.isChecked(Option::chkCase));

    // A match option may be checked again; Clear Highlighting then leaves it alone.
    boxes.setChecked(Option::chkCase, true);
    boxes.setChecked(Option::ChkClearRed, true);
    session::applyOptionRule(Option::ChkClearRed, boxes);
    EXPECT_TRUE(boxes.isChecked(Option::ChkClearRed));
    EXPECT_FALSE(boxes.isChecked(Option::ChkReplace));
    EXPECT_TRUE(boxes.isChecked(Option::chkCase));
}

} // namespace
