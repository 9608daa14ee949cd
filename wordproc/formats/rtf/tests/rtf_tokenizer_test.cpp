/*
 * Checks that the tokenizer loses no byte of its input and sorts control words, hex bytes, symbols
 * and binary data as expected. One test joins the tokens of well-formed and damaged inputs and
 * compares the result with the source; the other two pin down kinds, parameters and exact byte
 * ranges. Tokens are read against the string they came from, so the input has to stay at hand.
 */
#include "wordproc/formats/rtf/rtf_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace wordproc::rtf {
namespace {

// Each token must start where the previous one ended, beginning at 0. Bytes missing after the last
// token are not noticed here, but by the caller's comparison with the input.
std::string joined(std::string_view input, const std::vector<Token>& tokens) {
    std::string out;
    std::uint32_t expected = 0;
    for (const Token& token : tokens) {
        EXPECT_EQ(token.offset, expected) << "tokens must cover the input without gaps";
        out += token.bytes(input);
        expected = token.end();
    }
    return out;
}

TEST(RtfTokenizer, WritingTheTokensBackGivesTheInput) {
    // Mostly broken or cut-off input. The entry with a NUL gives its length, 12, because the
    // constructor without one would stop at the NUL.
    const std::string inputs[] = {
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times;}}\\pard Hello\\par}",
        "\\",
        "{",
        "}}}{{",
        "\\'",
        "\\'4",
        "\\'zz",
        "\\'4g",
        "\\u-3913?\\uc2\\u228\\'E8a",
        "\\bin5 {}\\{\\x tail",
        "\\bin999999 short",
        "\\bin-3 x",
        "\\bin",
        "\\bin0 \\b",
        "\\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz1234 x",
        "\\b99999999999999999999 x",
        "\\b-",
        "\\b-x",
        "\\b- 5",
        "text\r\n\r\nmore\n",
        std::string("nul\0byte\\'00", 12),
        "\\\r\n\\\n",
        "\\~\\-\\_\\*\\:\\|",
    };
    for (const std::string& input : inputs)
        EXPECT_EQ(joined(input, tokenize(input)), input) << input;
}

TEST(RtfTokenizer, ReadsControlWordsWithTheirParameterAndDelimiter) {
    const std::string input = "\\b0 x\\cf12\\u-3913?\\par\r\n";
    // Seven tokens: the space after \b0 belongs to the control word, while \r\n forms a single
    // Newline.
    const auto tokens = tokenize(input);
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].kind, TokenKind::ControlWord);
    EXPECT_EQ(tokens[0].name(input), "b");
    EXPECT_TRUE(tokens[0].hasParameter);
    EXPECT_EQ(tokens[0].parameter, 0);
    EXPECT_EQ(tokens[0].bytes(input), "\\b0 ");
    EXPECT_FALSE(tokens[0].endsBare(input));
    EXPECT_EQ(tokens[1].bytes(input), "x");
    EXPECT_EQ(tokens[2].name(input), "cf");
    EXPECT_EQ(tokens[2].parameter, 12);
    EXPECT_TRUE(tokens[2].endsBare(input));
    EXPECT_EQ(tokens[3].parameter, -3913);
    EXPECT_EQ(tokens[4].bytes(input), "?");
    EXPECT_EQ(tokens[5].name(input), "par");
    EXPECT_FALSE(tokens[5].hasParameter);
    EXPECT_EQ(tokens[6].kind, TokenKind::Newline);
}

TEST(RtfTokenizer, ReadsHexBytesSymbolsAndBinaryData) {
    // The three bytes after "\bin3 " are data, so the last backslash does not turn x into a
    // control word.
    const std::string input = "\\'e9\\'zz\\~\\bin3 }{\\x";
    const auto tokens = tokenize(input);
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].kind, TokenKind::HexByte);
    EXPECT_EQ(tokens[0].parameter, 0xe9);
    EXPECT_EQ(tokens[1].kind, TokenKind::ControlSymbol); // \' without two hex digits
    EXPECT_EQ(tokens[2].bytes(input), "zz");
    EXPECT_EQ(tokens[3].parameter, '~');
    EXPECT_EQ(tokens[4].name(input), "bin");
    EXPECT_EQ(tokens[5].kind, TokenKind::Binary);
    EXPECT_EQ(tokens[5].bytes(input), "}{\\");
    EXPECT_EQ(tokens[6].bytes(input), "x");
}

} // namespace
} // namespace wordproc::rtf
