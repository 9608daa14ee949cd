/*
 * Cuts an HTML page into tokens in one pass from left to right, and reads single attributes out of
 * a tag's bytes. run() notes where a token starts, markup() or the search for the next '<' moves
 * pos_ past it, and the token is the span between the two. A '<' that opens nothing becomes text,
 * so the tokens follow one another without gaps. They hold offsets only, so the callers of
 * bytes(), name() and is() must pass the same input again.
 */
#include "wordproc/formats/html/html_tokenizer.h"

#include <algorithm>
#include <string>

namespace wordproc::html {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
// Only `text` is folded, so `lowerName` has to be in lower case already: "P" matches "p", but
// nothing matches "P".
bool equalsLower(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lowerName[i])
            return false;
    return true;
}
// Finds `needle` (lower case) from `from` on, ignoring letter case.
std::size_t findLower(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.size() > text.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < needle.size() && lower(text[i + j]) == needle[j])
            ++j;
        if (j == needle.size())
            return i;
    }
    return std::string_view::npos;
}

// Inside these elements a '<' does not open a tag, so markup() takes their content in one piece.
bool isRawTextElement(std::string_view name) {
    for (const std::string_view raw : {"script", "style", "title", "textarea", "xmp"})
        if (equalsLower(name, raw))
            return true;
    return false;
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view input) : in_(input) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        tokens.reserve(in_.size() / 16 + 1);
        while (pos_ < in_.size()) {
            const std::size_t start = pos_;
            if (in_[pos_] == '<' && markup(tokens))
                continue;
            // The search starts one byte on, because a '<' that markup() refused would be found
            // again and the loop would stand still. "<<" gives two text tokens of one byte each.
            pos_ = in_.find('<', start + 1);
            if (pos_ == std::string_view::npos)
                pos_ = in_.size();
            push(tokens, TokenKind::Text, start);
        }
        return tokens;
    }

private:
    // The token ends at pos_, so pos_ must have been moved past it before the call.
    void push(std::vector<Token>& tokens, TokenKind kind, std::size_t start) {
        Token token;
        token.kind = kind;
        token.offset = std::uint32_t(start);
        token.length = std::uint32_t(pos_ - start);
        tokens.push_back(token);
    }

    // A construct that is not closed runs to the end of the input, which keeps its bytes in a
    // token.
    std::size_t endAt(std::size_t found, std::size_t length) const {
        return found == std::string_view::npos ? in_.size() : found + length;
    }

    // On false nothing was added and pos_ has not moved, so run() can take the '<' as text.
    bool markup(std::vector<Token>& tokens) {
        const std::size_t start = pos_;
        const std::string_view rest = in_.substr(pos_);
        // Tested before "<!", which a comment also starts with; the other way round it would end
        // at the first '>' inside it.
        if (rest.starts_with("<!--")) {
            pos_ = endAt(in_.find("-->", pos_ + 4), 3);
            push(tokens, TokenKind::Comment, start);
            return true;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            pos_ = endAt(in_.find('>', pos_ + 2), 1);
            push(tokens, rest[1] == '!' ? TokenKind::Declaration : TokenKind::Processing, start);
            return true;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        const std::size_t nameStart = pos_ + (closing ? 2 : 1);
        if (nameStart >= in_.size() || !isLetter(in_[nameStart]))
            return false;
        std::size_t nameEnd = nameStart;
        while (nameEnd < in_.size() && !isSpace(in_[nameEnd]) && in_[nameEnd] != '>' &&
               in_[nameEnd] != '/')
            ++nameEnd;
        // Attribute values in quotes may hold '>'.
        std::size_t i = nameEnd;
        char quote = 0;
        while (i < in_.size()) {
            const char c = in_[i];
            // A quote opens a value only after '=' or white space, so the apostrophe in <a
            // title=it's> does not hide the '>' that ends the tag.
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                if (i > 0 && (in_[i - 1] == '=' || isSpace(in_[i - 1])))
                    quote = c;
            } else if (c == '>') {
                break;
            }
            ++i;
        }
        // In a tag that is not closed, i is already at the end of the input, and the limit keeps
        // pos_ from passing it.
        pos_ = std::min(i + 1, in_.size());
        Token token;
        token.kind = closing ? TokenKind::EndTag : TokenKind::StartTag;
        token.offset = std::uint32_t(start);
        token.length = std::uint32_t(pos_ - start);
        token.nameOffset = std::uint32_t(nameStart);
        token.nameLength = std::uint32_t(nameEnd - nameStart);
        token.selfClosing = !closing && i < in_.size() && i > 0 && in_[i - 1] == '/';
        tokens.push_back(token);
        if (!closing && !token.selfClosing && isRawTextElement(token.name(in_))) {
            // The search is for "</script" without the '>', and pos_ stops in front of it, so the
            // next round of run() reads the end tag as a normal tag. Without an end tag the raw
            // text takes the rest of the input; empty content gives no RawText token.
            std::string closeTag = "</";
            for (const char c : token.name(in_))
                closeTag += lower(c);
            const std::size_t rawStart = pos_;
            const std::size_t close = findLower(in_, closeTag, pos_);
            pos_ = close == std::string_view::npos ? in_.size() : close;
            if (pos_ > rawStart)
                push(tokens, TokenKind::RawText, rawStart);
        }
        return true;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

} // namespace

bool Token::is(std::string_view input, std::string_view lowerName) const {
    return (kind == TokenKind::StartTag || kind == TokenKind::EndTag) &&
           equalsLower(name(input), lowerName);
}

// Offsets are kept in 32 bits, so the input must be smaller than 4 GiB.
std::vector<Token> tokenize(std::string_view input) {
    return Tokenizer(input).run();
}

// Returns the first attribute of that name, as a view into `tag`. One written without a value,
// such as x in <a x>, gives an empty view, not nullopt.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view lowerName) {
    std::size_t i = 1;
    while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '>' && tag[i] != '/')
        ++i;
    while (i < tag.size()) {
        while (i < tag.size() && (isSpace(tag[i]) || tag[i] == '/'))
            ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' &&
               tag[i] != '/')
            ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        // A stray '=' or the closing '>' yields an empty name; stepping over it keeps the loop
        // moving.
        if (name.empty()) {
            ++i;
            continue;
        }
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        std::string_view value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && isSpace(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const std::size_t valueStart = i;
                while (i < tag.size() && tag[i] != quote)
                    ++i;
                value = tag.substr(valueStart, i - valueStart);
                ++i;
            } else {
                const std::size_t valueStart = i;
                // A '/' does not end an unquoted value, so src=a/b is read whole.
                while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '>')
                    ++i;
                value = tag.substr(valueStart, i - valueStart);
            }
        }
        if (equalsLower(name, lowerName))
            return value;
    }
    return std::nullopt;
}

} // namespace wordproc::html
