// The main window's option check boxes and the rules that clear some when another is clicked.
#pragma once

#include <QString>

namespace session {

enum class Option {
    ChkWord95,
    ChkWildcards,
    chkSoundsLike,
    chkCase,
    chkWholeWord,
    ChkAllVariations,
    ChkFindFile,
    ChkMakeBold,
    ChkClearRed,
    ChkSave,
    ChkReplace,
};

// Read and set the boxes; a command reads them when it needs them.
class OptionBoxes {
public:
    virtual ~OptionBoxes() = default;
    virtual bool isChecked(Option option) const = 0;
    // Sets the box without running its rule.
    virtual void setChecked(Option option, bool checked) = 0;
};

// Runs the rule of a box the user just clicked (its new state already set).
void applyOptionRule(Option clicked, OptionBoxes& boxes);

// A plain set of boxes, for tests and for code that needs a snapshot.
class OptionSet : public OptionBoxes {
public:
    bool isChecked(Option option) const override { return bits_ & bit(option); }
    void setChecked(Option option, bool checked) override {
        bits_ = checked ? (bits_ | bit(option)) : (bits_ & ~bit(option));
    }

private:
    static unsigned bit(Option o) { return 1u << static_cast<unsigned>(o); }
    unsigned bits_ = 0;
};

} // namespace session
