/*
 * Clears the option boxes that cannot stay checked beside the one just clicked. It expects that
 * box to hold its new state already, since the ChkWord95 rule reads it.
 */
#include "session/options.h"

#include <initializer_list>

namespace session {

void applyOptionRule(Option clicked, OptionBoxes& boxes) {
    auto clear = [&](std::initializer_list<Option> options) {
        for (Option o : options)
            boxes.setChecked(o, false);
    };
    switch (clicked) {
    case Option::ChkWord95:
        if (boxes.isChecked(Option::ChkWord95))
            clear({Option::ChkAllVariations});
        break;
    // This rule and the two below do not look at the clicked box's state, so unchecking it clears
    // the others too.
    case Option::ChkMakeBold:
        clear({Option::ChkClearRed, Option::ChkReplace});
        break;
    case Option::ChkClearRed:
        clear({Option::ChkMakeBold, Option::ChkReplace});
        break;
    case Option::ChkReplace:
        clear({Option::ChkClearRed, Option::ChkMakeBold, Option::ChkWildcards, Option::chkCase,
               Option::chkSoundsLike, Option::ChkAllVariations, Option::chkWholeWord});
        break;
    default:
        break;
    }
}

} // namespace session
