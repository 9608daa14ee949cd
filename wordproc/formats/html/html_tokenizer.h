// HTML split into its tokens, each keeping the exact bytes it came from: text, tags,
// comments, declarations (including Word's <![if ...]> and <![endif]>) and the raw text of
// script, style, title, textarea and xmp elements. Written out again without changes the
// tokens give back the input byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wordproc::html {

enum class TokenKind : std::uint8_t {
    Text,
    StartTag,
    EndTag,
    Comment,     // <!-- ... -->
    Declaration, // <!DOCTYPE ...>, <![if ...]>, <![endif]>
    Processing,  // <? ... >
    RawText,     // the content of script, style, title, textarea, xmp
};

struct Token {
    TokenKind kind = TokenKind::Text;
    bool selfClosing = false; // a start tag that ends in "/>"
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t nameOffset = 0; // tags: the element name
    std::uint32_t nameLength = 0;

    std::uint32_t end() const { return offset + length; }
    std::string_view bytes(std::string_view input) const { return input.substr(offset, length); }
    std::string_view name(std::string_view input) const {
        return input.substr(nameOffset, nameLength);
    }
    // Tags: the element name compared without regard to letter case.
    bool is(std::string_view input, std::string_view lowerName) const;
};

// Splits the whole input; never fails.
std::vector<Token> tokenize(std::string_view input);

// The value of a tag's attribute (as written, entities not decoded), or nothing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view lowerName);

} // namespace wordproc::html
