#pragma once
// Text decoding and case folding, by the dictionary file's rules, which the
// program's other plain-text files follow too.
//
// The dictionary is a plain-text file with no declared encoding. We read it as
// UTF-8 when the whole file is valid UTF-8 (strict: no overlong forms, no
// surrogates, nothing above U+10FFFF), and otherwise as Windows-1252, the
// single-byte code page such files were traditionally written in. Bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control character of the same number, as Windows itself does. A UTF-8
// byte-order mark at the very start of a UTF-8 file is an encoding marker,
// not text, and is dropped.
//
// Lengths are counted in characters (Unicode code points) of the decoded
// text. Lower-casing follows Unicode's simple one-to-one mappings, so it
// never changes a string's length.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

enum class Encoding { Utf8, Windows1252 };

// True when `bytes` is well-formed UTF-8.
bool isValidUtf8(std::string_view bytes) noexcept;

// Decodes the UTF-8 sequence at `p` (with `left` bytes available) into
// `out`; returns its length, or 0 when it is malformed.
std::size_t decodeUtf8One(const unsigned char* p, std::size_t left, char32_t& out) noexcept;

// The encoding a whole file of these bytes is read in (see above).
Encoding detectEncoding(std::string_view bytes) noexcept;

// Number of bytes of a leading UTF-8 byte-order mark to skip (0 or 3).
std::size_t bomLength(std::string_view bytes, Encoding encoding) noexcept;

// The text of a whole file's bytes: the encoding detected, a leading
// byte-order mark dropped.
std::u32string decodeText(std::string_view bytes);

// Decodes bytes in the given encoding. For Utf8 the bytes must be valid.
std::u32string decode(std::string_view bytes, Encoding encoding);

// Windows-1252's upper half: entry i is byte 0x80 + i, as UTF-16. The one
// table of this code page, for the dictionary's decoding and the RTF
// reader's alike.
extern const char16_t kWindows1252Upper[128];

// Windows-1252 byte to its Unicode code point.
char32_t decodeWindows1252(unsigned char byte) noexcept;

// Unicode simple lower-case mapping of one code point.
char32_t toLower(char32_t c) noexcept;

std::u32string toLower(std::u32string_view text);

// Every code point whose lower-case form is `lower` (itself included when it
// is its own lower case).
std::u32string lowerCasePreimages(char32_t lower);

// Removes spaces (U+0020 only) from both ends.
std::u32string_view trimSpaces(std::u32string_view text) noexcept;

// Conversions for callers that hold UTF-8 text.
std::u32string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u32string_view text);

// `c` in UTF-8 at the end of `out`, anything with push_back(char) (a lone
// surrogate as its three bytes).
template <typename Out> void appendUtf8(Out& out, char32_t c)
{
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

} // namespace core
