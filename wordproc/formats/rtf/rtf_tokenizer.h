// RTF split into its tokens, each keeping the exact bytes it came from, so that a token
// stream written out again without changes gives back the input byte for byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wordproc::rtf {

enum class TokenKind : std::uint8_t {
    GroupOpen,     // {
    GroupClose,    // }
    ControlWord,   // \name, an optional signed number, and the one space that ends it
    ControlSymbol, // \ and one character that is not a letter (\~ \* \{ ...), or a lone \ at the
                   // end
    HexByte,       // \'hh: one byte of text in the code page
    Text,          // a run of plain bytes
    Binary,        // the data that \binN announces
    Newline,       // CR and LF, which RTF ignores
};

struct Token {
    TokenKind kind = TokenKind::Text;
    std::uint8_t nameLength = 0; // ControlWord: the letters after the backslash
    bool hasParameter = false;   // ControlWord: a number follows the name
    std::uint32_t offset = 0;    // where the token's bytes start in the input
    std::uint32_t length = 0;
    // ControlWord: the number (clamped to 32 bits); HexByte: the byte; ControlSymbol: the
    // character after the backslash (0 for a lone backslash at the end).
    std::int32_t parameter = 0;

    std::uint32_t end() const { return offset + length; }
    std::string_view bytes(std::string_view input) const { return input.substr(offset, length); }
    std::string_view name(std::string_view input) const {
        return input.substr(offset + 1, nameLength);
    }
    // True when the control word ends in its name or number rather than a space, so that a
    // letter, digit, '-' or space written right after it would change its meaning.
    bool endsBare(std::string_view input) const {
        return kind == TokenKind::ControlWord && input[end() - 1] != ' ';
    }
    // What bytes written right after the token could join it: a control word ending bare
    // in its number (digits, a space) or in its name (letters too), or a \' without its
    // two hex digits (hex digits).
    enum class Ending : std::uint8_t { Delimited, InNumber, InName, Apostrophe };
    Ending ending(std::string_view input) const {
        if (kind == TokenKind::ControlSymbol && parameter == '\'')
            return Ending::Apostrophe;
        if (!endsBare(input))
            return Ending::Delimited;
        return hasParameter ? Ending::InNumber : Ending::InName;
    }
};

// Splits the whole input; never fails. Inputs of 4 GB or more are the caller's to refuse.
std::vector<Token> tokenize(std::string_view input);

} // namespace wordproc::rtf
