/*
 * Cuts RTF bytes into tokens in one forward pass. The main loop picks a token kind from the byte
 * at the shared position, and a backslash hands over to a second method that may add two tokens, a
 * control word and the binary data it announces. Each branch moves the position just past the
 * bytes its token covers, so tokens lie end to end without gaps or overlaps. Malformed input
 * becomes symbols or text instead of an error.
 */
#include "wordproc/formats/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <limits>

namespace wordproc::rtf {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view input) : in_(input) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        // Guesses about six input bytes per token to save reallocations; a wrong guess costs only
        // memory or time.
        tokens.reserve(in_.size() / 6 + 1);
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{' || c == '}') {
                tokens.push_back(
                    make(c == '{' ? TokenKind::GroupOpen : TokenKind::GroupClose, pos_, 1));
                ++pos_;
            } else if (c == '\r' || c == '\n') {
                const std::size_t start = pos_;
                while (pos_ < in_.size() && (in_[pos_] == '\r' || in_[pos_] == '\n'))
                    ++pos_;
                tokens.push_back(make(TokenKind::Newline, start, pos_ - start));
            } else if (c == '\\') {
                control(tokens);
            } else {
                const std::size_t start = pos_;
                while (pos_ < in_.size() && !isSpecial(in_[pos_]))
                    ++pos_;
                tokens.push_back(make(TokenKind::Text, start, pos_ - start));
            }
        }
        return tokens;
    }

private:
    static bool isSpecial(char c) {
        return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
    }

    static Token make(TokenKind kind, std::size_t offset, std::size_t length) {
        Token token;
        token.kind = kind;
        token.offset = static_cast<std::uint32_t>(offset);
        token.length = static_cast<std::uint32_t>(length);
        return token;
    }

    void control(std::vector<Token>& tokens) {
        // The position steps past the backslash while `start` keeps it, because a token's bytes
        // include it.
        const std::size_t start = pos_++;
        if (pos_ >= in_.size()) {
            tokens.push_back(make(TokenKind::ControlSymbol, start, 1));
            return;
        }
        const char c = in_[pos_];
        if (!isLetter(c)) {
            // Both hex digits must be present. With \'9p only the two bytes \' become a symbol,
            // and 9p is read next as text.
            if (c == '\'' && pos_ + 2 < in_.size() && hexValue(in_[pos_ + 1]) >= 0 &&
                hexValue(in_[pos_ + 2]) >= 0) {
                Token token = make(TokenKind::HexByte, start, 4);
                // For \'e9 this gives 14 * 16 + 9 = 233.
                token.parameter = hexValue(in_[pos_ + 1]) * 16 + hexValue(in_[pos_ + 2]);
                tokens.push_back(token);
                pos_ += 3;
                return;
            }
            Token token = make(TokenKind::ControlSymbol, start, 2);
            // Through unsigned char, a byte above 0x7F stays positive where char is signed.
            token.parameter = static_cast<unsigned char>(c);
            tokens.push_back(token);
            ++pos_;
            return;
        }
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        Token token = make(TokenKind::ControlWord, start, 0);
        // Capped to fit 8 bits: a 300-letter name would otherwise wrap to 44. The token's length
        // still covers all the letters.
        token.nameLength = static_cast<std::uint8_t>(std::min<std::size_t>(pos_ - start - 1, 255));
        const std::size_t numberStart = pos_;
        bool negative = false;
        // A minus belongs to the number only when a digit follows; in \b-x it stays behind as
        // text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        long long value = 0;
        bool digits = false;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            digits = true;
            // Saturates at 2^31 on each digit, so a long run of digits can't overflow. That is one
            // above the largest int32, which lets -2147483648 through exactly; the clamp below
            // trims the positive side.
            value = std::min<long long>(value * 10 + (in_[pos_] - '0'),
                                        std::numeric_limits<std::int32_t>::max() + 1ll);
            ++pos_;
        }
        if (!digits)
            pos_ = numberStart;
        token.hasParameter = digits;
        token.parameter = static_cast<std::int32_t>(std::clamp<long long>(
            negative ? -value : value, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()));
        // Takes one space only; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        token.length = static_cast<std::uint32_t>(pos_ - start);
        tokens.push_back(token);
        // Must come after the delimiting space is consumed, since the data starts right behind it.
        // Braces and backslashes inside the data are then never seen as RTF. A count larger than
        // the remaining input is cut to what is left.
        if (token.name(in_) == "bin" && token.hasParameter && token.parameter > 0) {
            const std::size_t size =
                std::min<std::size_t>(static_cast<std::size_t>(token.parameter), in_.size() - pos_);
            if (size > 0) {
                tokens.push_back(make(TokenKind::Binary, pos_, size));
                pos_ += size;
            }
        }
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<Token> tokenize(std::string_view input) {
    return Tokenizer(input).run();
}

} // namespace wordproc::rtf
