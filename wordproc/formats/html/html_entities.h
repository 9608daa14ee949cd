// Character references in HTML text: &name; (the HTML 4 names), &#N; and &#xH;.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace wordproc::html {

struct CharacterReference {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes taken, from the '&' to the ';' if there is one
};

// The reference at the start of `text` (which begins with '&'), or nothing when it is a
// plain ampersand.
std::optional<CharacterReference> readReference(std::string_view text);

} // namespace wordproc::html
