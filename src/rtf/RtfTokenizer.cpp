/*
 * Hands out one token per call to next, moving m_p forward over the input without copying; Text,
 * ControlWord and Binary tokens view bytes of the input itself. Line ends between tokens are
 * dropped, a backslash before a line end becomes \par, \'hh becomes one byte, and \bin swallows
 * its data. skipGroup counts braces to the matching close and reads control words through
 * controlWord, so braces inside \bin data or escaped as \{ and \} do not unbalance it.
 */
#include "rtf/RtfTokenizer.h"

#include <algorithm>
#include <cstdint>

namespace rtf {
namespace {

constexpr bool isLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr int hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes that end a text run.
constexpr bool isSpecial(char c) noexcept
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

Token simple(Token::Kind kind) noexcept
{
    Token t;
    t.kind = kind;
    return t;
}

} // namespace

Token Tokenizer::controlWord() noexcept
{
    Token t;
    t.kind = Token::Kind::ControlWord;
    const char* start = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    // A word longer than kMaxWordLength is still consumed whole but keeps empty text, so it
    // matches no command.
    const auto length = m_p - start;
    if (length <= kMaxWordLength)
        t.text = std::string_view(start, static_cast<std::size_t>(length));

    // A '-' counts as a sign only when a digit follows it.
    const bool negative = m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1]);
    if (negative)
        ++m_p;
    if (m_p < m_end && isDigit(*m_p)) {
        std::int64_t value = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            // Digits past the limit are still consumed, but the value stops growing and is then
            // clamped. Example: \fs99999999999 gives 2147483647.
            if (value <= kMaxParam)
                value = value * 10 + (*m_p - '0');
            ++m_p;
        }
        value = std::min<std::int64_t>(value, kMaxParam);
        t.hasParam = true;
        t.param = static_cast<int>(negative ? -value : value);
    }
    // One space delimits the word and belongs to it.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;

    if (t.text == "bin") {
        t.kind = Token::Kind::Binary;
        const std::size_t available = static_cast<std::size_t>(m_end - m_p);
        // The parameter is the byte count, capped by the remaining input; a missing or
        // non-positive count takes no bytes.
        const std::size_t wanted = t.hasParam && t.param > 0 ? static_cast<std::size_t>(t.param) : 0;
        const std::size_t n = std::min(wanted, available);
        t.text = std::string_view(m_p, n);
        m_p += n;
    }
    return t;
}

Token Tokenizer::next() noexcept
{
    for (;;) {
        if (m_p >= m_end)
            return {};
        const char c = *m_p;
        switch (c) {
        case '{':
            ++m_p;
            return simple(Token::Kind::GroupStart);
        case '}':
            ++m_p;
            return simple(Token::Kind::GroupEnd);
        case '\r':
        case '\n':
            ++m_p;
            continue;
        case '\\': {
            ++m_p;
            if (m_p >= m_end)
                return {};
            const char s = *m_p;
            if (isLetter(s))
                return controlWord();
            ++m_p;
            if (s == '\r' || s == '\n') {
                // A backslash before a line end is an old spelling of \par.
                Token t;
                t.kind = Token::Kind::ControlWord;
                t.text = "par";
                return t;
            }
            if (s == '\'') {
                int digits[2] = {-1, -1};
                for (int& d : digits) {
                    // Line ends between the two hex digits are skipped.
                    while (m_p < m_end && (*m_p == '\r' || *m_p == '\n'))
                        ++m_p;
                    if (m_p >= m_end)
                        return {};
                    d = hexValue(*m_p);
                    if (d < 0)
                        break; // the bad byte stays and is read as text
                    ++m_p;
                }
                // A bad digit drops the escape and loops on; the bad byte is then read as text.
                if (digits[0] < 0 || digits[1] < 0)
                    continue;
                Token t;
                t.kind = Token::Kind::HexByte;
                t.byte = static_cast<unsigned char>(digits[0] * 16 + digits[1]);
                return t;
            }
            Token t;
            t.kind = Token::Kind::ControlSymbol;
            t.byte = static_cast<unsigned char>(s);
            return t;
        }
        default: {
            const char* start = m_p;
            // The run stops at every special byte, so a Text token never holds a backslash, brace
            // or line end.
            while (m_p < m_end && !isSpecial(*m_p))
                ++m_p;
            Token t;
            t.kind = Token::Kind::Text;
            t.text = std::string_view(start, static_cast<std::size_t>(m_p - start));
            return t;
        }
        }
    }
}

bool Tokenizer::skipGroup() noexcept
{
    // Starts at depth 1 because the group's opening brace was already consumed.
    std::size_t depth = 1;
    while (m_p < m_end) {
        const char c = *m_p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return true;
        } else if (c == '\\') {
            if (m_p >= m_end)
                break;
            if (isLetter(*m_p))
                controlWord(); // consumes \bin data too
            else
                ++m_p;
        }
    }
    return false;
}

} // namespace rtf
