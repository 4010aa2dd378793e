/*
 * Turns whole-file bytes into code points and folds their case. isValidUtf8 checks strict UTF-8
 * over all the bytes, with a fast path for ASCII; detectEncoding turns that verdict into UTF-8 or
 * Windows-1252; bomLength trims a leading mark, and decode maps each sequence through
 * decodeUtf8One or each byte through the upper-half table. decodeText chains these in that order,
 * and one bad byte anywhere sends every byte of the file to Windows-1252. toLower and
 * lowerCasePreimages share one table of upper/lower pairs, and toUtf8 encodes text again with
 * appendUtf8.
 */
#include "core/TextCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace core {

namespace {

struct CasePair {
    char32_t upper;
    char32_t lower;
};

// Must be sorted by upper code point in ascending order, because toLower searches it with
// lower_bound.
constexpr CasePair kLowerCase[] = {
#include "core/LowerCaseTable.inc"
};

} // namespace

// Bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control character of the same number, as Windows' own conversion does.
const char16_t kWindows1252Upper[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The caller must pass at least one byte. The lead byte sets the length, its payload bits and the
// smallest code point that length may carry: C3 A9 gives cp = 0x03, then (0x03 << 6) | 0x29 =
// 0xE9, which is at least 0x80, so the result is 2 with U+00E9.
std::size_t decodeUtf8One(const unsigned char* p, std::size_t left, char32_t& out) noexcept
{
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; cp = b0 & 0x07; min = 0x10000;
    } else {
        // A lone continuation byte (80 to BF) or a lead byte F8 to FF.
        return 0;
    }
    // A sequence cut off by the end of the buffer fails rather than reading past it.
    if (len > left)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives cp 0, below min 0x80), anything above U+10FFFF and
    // surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return len;
}

bool isValidUtf8(std::string_view bytes) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII runs are the common case: test 16 bytes at a time.
        while (i + 16 <= n) {
            std::uint64_t a, b;
            std::memcpy(&a, p + i, 8);
            std::memcpy(&b, p + i + 8, 8);
            a &= 0x8080808080808080ULL;
            b &= 0x8080808080808080ULL;
            if (a | b) { // on to the first byte beyond ASCII (the bytes are in memory order)
                // With the first high byte at position 3 of a, its marked bit is bit 31, and 31 /
                // 8 = 3, so i stops on that byte.
                i += a ? std::size_t(std::countr_zero(a)) / 8 : 8 + std::size_t(std::countr_zero(b)) / 8;
                break;
            }
            i += 16;
        }
        // Fewer than 16 bytes remain, or i is on a byte beyond ASCII.
        if (i >= n)
            break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        // A two-byte sequence, the accented Latin letter, checked in place:
        // a lead byte C2 to DF (C0 and C1 would be overlong) and one
        // continuation byte.
        if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        char32_t cp;
        // Three- and four-byte sequences, and two-byte ones that failed the quick test, get the
        // full check.
        const std::size_t len = decodeUtf8One(p + i, n - i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

Encoding detectEncoding(std::string_view bytes) noexcept
{
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

std::size_t bomLength(std::string_view bytes, Encoding encoding) noexcept
{
    // In Windows-1252 these three bytes are ordinary characters, so they are kept.
    if (encoding == Encoding::Utf8 && bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return 3;
    return 0;
}

std::u32string decodeText(std::string_view bytes)
{
    const Encoding encoding = detectEncoding(bytes);
    return decode(bytes.substr(bomLength(bytes, encoding)), encoding);
}

char32_t decodeWindows1252(unsigned char byte) noexcept
{
    // Every table entry fits in one UTF-16 unit, so widening it gives the code point.
    return byte < 0x80 ? char32_t(byte) : char32_t(kWindows1252Upper[byte - 0x80]);
}

std::u32string decode(std::string_view bytes, Encoding encoding)
{
    std::u32string out;
    // Each code point takes at least one byte, so the output never has more characters than the
    // input has bytes.
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (encoding == Encoding::Windows1252) {
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(decodeWindows1252(p[i]));
        return out;
    }
    std::size_t i = 0;
    while (i < n) {
        char32_t cp;
        std::size_t len = decodeUtf8One(p + i, n - i, cp);
        if (len == 0) { // not expected for validated input; keep the byte
            cp = decodeWindows1252(p[i]);
            len = 1;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

char32_t toLower(char32_t c) noexcept
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    const auto* end = std::end(kLowerCase);
    const auto* it = std::lower_bound(std::begin(kLowerCase), end, c,
                                      [](const CasePair& p, char32_t v) { return p.upper < v; });
    // A code point with no entry in the table is its own lower case.
    return (it != end && it->upper == c) ? it->lower : c;
}

std::u32string toLower(std::u32string_view text)
{
    std::u32string out(text);
    for (auto& c : out)
        c = toLower(c);
    return out;
}

std::u32string lowerCasePreimages(char32_t lower)
{
    std::u32string out;
    // An upper-case input, whose toLower differs, is not listed: only the table entries that map
    // to it are.
    if (toLower(lower) == lower)
        out.push_back(lower);
    for (const CasePair& pair : kLowerCase)
        if (pair.lower == lower)
            out.push_back(pair.upper);
    return out;
}

std::u32string_view trimSpaces(std::u32string_view text) noexcept
{
    const auto first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos)
        return {};
    const auto last = text.find_last_not_of(U' ');
    // For " ab ", first = 1 and last = 2, so the length is 2.
    return text.substr(first, last - first + 1);
}

std::u32string fromUtf8(std::string_view utf8)
{
    // Unlike decodeText, a leading byte-order mark is kept as a character, and malformed input
    // never fails: it decodes byte by byte.
    return decode(utf8, isValidUtf8(utf8) ? Encoding::Utf8 : Encoding::Windows1252);
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    // At least one byte per code point.
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

} // namespace core
