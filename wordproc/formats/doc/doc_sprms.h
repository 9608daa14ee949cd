// Character property modifiers (sprms) in a CHPX or a piece's property group: reading the
// colour and bold that the window shows, and rewriting them for highlighting and clearing.
#pragma once

#include "wordproc/story/story.h"

#include <QByteArray>
#include <cstdint>

namespace wordproc::doc {

namespace sprm {
inline constexpr std::uint16_t cFRMarkDel = 0x0800;
inline constexpr std::uint16_t cFBold = 0x0835;
inline constexpr std::uint16_t cIco = 0x2A42;
inline constexpr std::uint16_t cCv = 0x6870;
} // namespace sprm

// Applies the colour and bold sprms of `grpprl` to `format`, in their order (a later sprm
// overrides an earlier one). A group that cannot be parsed to its end keeps what it set
// before the damage.
void applyCharacterSprms(const QByteArray& grpprl, CharFormat& format);

// True when `grpprl` marks its text as a deleted revision (tracked, not yet accepted).
bool marksDeletion(const QByteArray& grpprl);

// `grpprl` with the sprms that `change` sets removed and the new values appended: a colour
// as both a colour index (when it has one) and an RGB value, so that every Word version and
// reader sees it; bold as an explicit on or off.
QByteArray withFormatChange(const QByteArray& grpprl, const FormatChange& change);

} // namespace wordproc::doc
