/*
 * Tests the tokenizer and the reader of character references on short inputs, many of them cut off
 * in the middle of a construct.
 */
#include "wordproc/formats/html/html_entities.h"
#include "wordproc/formats/html/html_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace wordproc::html {
namespace {

TEST(HtmlTokenizer, WritingTheTokensBackGivesTheInput) {
    // The last input is built with its length, since the zero byte inside would otherwise end it.
    const std::string inputs[] = {
        "<!DOCTYPE html><html><head><title>T</title></head><body><p>a &amp; b</p></body></html>",
        "<",
        "<<",
        "<a",
        "<a href='x>y'>z</a>",
        "</",
        "</p",
        "<!--",
        "<!-- x -- > -->y",
        "<!x",
        "<?xml version='1.0'?>",
        "<script>if (a<b) {}</script>tail",
        "<style>p{}</STYLE>",
        "<script>never closed",
        "<br/><img src=\"a\"/>",
        "a < b > c",
        "<![if !supportLists]>1.<![endif]>",
        "<p style=\"color:red\" class=x>t</p>",
        std::string("nul\0x<b>", 8),
    };
    for (const std::string& input : inputs) {
        std::string joined;
        std::uint32_t expected = 0;
        for (const Token& token : tokenize(input)) {
            // Each token must start where the one before ended, which rules out gaps and overlaps;
            // the joined bytes then show that nothing is missing at the end.
            EXPECT_EQ(token.offset, expected) << input;
            joined += token.bytes(input);
            expected = token.end();
        }
        EXPECT_EQ(joined, input);
    }
}

TEST(HtmlTokenizer, TellsTagsTextAndRawText) {
    const std::string input = "<P Class=x>a<BR/><script>x<y</script></p>";
    const auto tokens = tokenize(input);
    // The seven are P, the text a, BR, the script tag, its raw text, and the two end tags.
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].kind, TokenKind::StartTag);
    EXPECT_TRUE(tokens[0].is(input, "p"));
    EXPECT_EQ(tokens[1].kind, TokenKind::Text);
    EXPECT_TRUE(tokens[2].selfClosing);
    EXPECT_EQ(tokens[4].kind, TokenKind::RawText);
    EXPECT_EQ(tokens[4].bytes(input), "x<y");
    EXPECT_EQ(tokens[5].kind, TokenKind::EndTag);
    EXPECT_EQ(attribute(tokens[0].bytes(input), "class"), "x");
    EXPECT_EQ(attribute("<a href='q' title=\"t t\" x>", "title"), "t t");
    EXPECT_EQ(attribute("<a href='q'>", "title"), std::nullopt);
}

TEST(HtmlEntities, ReadsNamedAndNumericReferences) {
    struct Case {
        std::string_view text;
        char32_t codePoint;
        std::size_t length;
    };
    // "&amp x" takes four bytes, as this name is accepted without a semicolon. Zero and numbers
    // beyond Unicode give U+FFFD but still use up their whole length.
    const Case cases[] = {
        {"&amp;x", U'&', 5},      {"&nbsp;", U'\u00A0', 6}, {"&eacute;", U'\u00E9', 8},
        {"&#233;", U'\u00E9', 6}, {"&#xE9;", U'\u00E9', 6}, {"&#x1F600;", U'\U0001F600', 9},
        {"&amp x", U'&', 4},      {"&#0;", U'\uFFFD', 4},   {"&#99999999;", U'\uFFFD', 11},
    };
    for (const Case& c : cases) {
        const auto reference = readReference(c.text);
        ASSERT_TRUE(reference) << c.text;
        EXPECT_EQ(reference->codePoint, c.codePoint) << c.text;
        EXPECT_EQ(reference->length, c.length) << c.text;
    }
    // Unlike "&amp", "&eacute" needs its semicolon; an unknown name or a number without digits
    // stays plain text.
    for (const std::string_view plain : {"&", "& b", "&nosuch;", "&eacute", "&#;", "&#x;"})
        EXPECT_FALSE(readReference(plain)) << plain;
}

} // namespace
} // namespace wordproc::html
