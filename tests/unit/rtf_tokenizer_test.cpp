/*
 * Checks the RTF tokenizer by flattening each input into one line of token notation and comparing
 * it with a table of expected lines, one case per lexical rule. dump() pulls next() until an End
 * token, so it walks every token of an input once. A separate test covers skipGroup(), called just
 * after a GroupStart, which must consume up to the matching close brace and report whether it
 * found one.
 */
#include "rtf/RtfTokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using rtf::Token;
using rtf::Tokenizer;

// One line of tokens: { } \word\wordN T(text) S(symbol) H(hex) B(length).
std::string dump(std::string_view input)
{
    Tokenizer tokens(input);
    std::string out;
    for (Token t = tokens.next(); t.kind != Token::Kind::End; t = tokens.next()) {
        if (!out.empty())
            out += ' ';
        switch (t.kind) {
        case Token::Kind::GroupStart: out += '{'; break;
        case Token::Kind::GroupEnd: out += '}'; break;
        case Token::Kind::ControlWord:
            out += '\\';
            // A control word whose name was too long to keep arrives with empty text and is shown
            // as ?, so the 40-letter case expects \?7.
            out += t.text.empty() ? std::string("?") : std::string(t.text);
            if (t.hasParam)
                out += std::to_string(t.param);
            break;
        case Token::Kind::ControlSymbol: out += "S(" + std::string(1, char(t.byte)) + ')'; break;
        case Token::Kind::HexByte: {
            char hex[8];
            // Eight bytes hold the five characters of H(xx) and the terminating null.
            std::snprintf(hex, sizeof hex, "H(%02x)", t.byte);
            out += hex;
            break;
        }
        case Token::Kind::Text: out += "T(" + std::string(t.text) + ')'; break;
        // Binary data may hold any byte, so only its length is written.
        case Token::Kind::Binary: out += "B(" + std::to_string(t.text.size()) + ')'; break;
        case Token::Kind::End: break;
        }
    }
    return out;
}

struct TokenCase {
    const char* name;
    std::string input;
    std::string tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case pins one rule: a single space after a control word is its delimiter, parameters
// saturate at plus or minus 2147483647, names beyond 32 letters are consumed but left empty, CR
// and LF are dropped and split text, and \bin takes its count of raw bytes, no more than the input
// has and none when the count is missing or negative.
const TokenCase kTokenCases[] = {
    {"one delimiting space belongs to the word", "\\b  x", "\\b T( x)"},
    {"a non-letter ends the word", "\\fs24x", "\\fs24 T(x)"},
    {"negative parameter", "\\li-720 x", "\\li-720 T(x)"},
    {"minus without digits is text", "\\li- x", "\\li T(- x)"},
    {"32 letters is a word", "\\" + std::string(32, 'a') + " x", "\\" + std::string(32, 'a') + " T(x)"},
    {"longer words are consumed and nameless", "\\" + std::string(40, 'a') + "7 x", "\\?7 T(x)"},
    {"parameter saturates", "\\fs99999999999 x", "\\fs2147483647 T(x)"},
    {"negative parameter saturates", "\\u-99999999999 x", "\\u-2147483647 T(x)"},
    {"hex pair", "\\'e9", "H(e9)"},
    {"CR LF inside the hex pair", "\\'e\r\n9x", "H(e9) T(x)"},
    {"CR LF before the hex pair", "\\'\r\nE9", "H(e9)"},
    {"bad hex digit stays as text", "\\'zz", "T(zz)"},
    {"bad second hex digit stays as text", "\\'4z", "T(z)"},
    {"end of input inside the hex pair", "a\\'4", "T(a)"},
    {"end of input after the backslash", "a\\", "T(a)"},
    {"end of input inside the word", "a\\pa", "T(a) \\pa"},
    {"CR and LF are not text", "a\r\nb\rc", "T(a) T(b) T(c)"},
    {"backslash before a line end is par", "a\\\nb", "T(a) \\par T(b)"},
    {"escaped braces and backslash", "\\{\\}\\\\", "S({) S(}) S(\\)"},
    {"binary data may hold braces and backslashes", "{\\bin3 {}\\x}", "{ B(3) T(x) }"},
    {"binary count beyond the end of input", "\\bin2147483647 ab", "B(2)"},
    {"binary without a count", "\\bin x", "B(0) T(x)"},
    {"binary with a negative count", "\\bin-5 x", "B(0) T(x)"},
};

class Tokens : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, SplitAsRtfSays)
{
    EXPECT_EQ(dump(GetParam().input), GetParam().tokens) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Rtf, Tokens, testing::ValuesIn(kTokenCases));

TEST(RtfTokenizer, SkipGroupHonoursNestingEscapesAndBinaryData)
{
    // Neither the escaped \} nor the byte after \bin1 (the close brace following its delimiting
    // space) may end the group; only the last brace before rest closes it.
    Tokenizer tokens("{a{b}\\}\\bin1 }}rest");
    ASSERT_EQ(tokens.next().kind, Token::Kind::GroupStart);
    EXPECT_TRUE(tokens.skipGroup());
    const Token t = tokens.next();
    ASSERT_EQ(t.kind, Token::Kind::Text);
    EXPECT_EQ(t.text, "rest");

    // An unclosed group makes skipGroup() return false after consuming the rest of the input, so
    // the next token is End.
    Tokenizer open("{a{b}");
    open.next();
    EXPECT_FALSE(open.skipGroup());
    EXPECT_EQ(open.next().kind, Token::Kind::End);
}

} // namespace
