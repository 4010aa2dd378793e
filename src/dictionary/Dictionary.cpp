#include "Dictionary.h"

#include "FileBytes.h"
#include "TextCodec.h"

#include <array>
#include <cstring>

namespace dict {

WordArray loadwords(const std::string& path)
{
    const FileBytes file(path);
    const std::string_view bytes = file.bytes();
    const Encoding encoding = detectEncoding(bytes);
    return splitLines(decode(bytes.substr(bomLength(bytes, encoding)), encoding));
}

WordArray splitLines(std::u32string_view text)
{
    WordArray lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(U"\r\n", start);
        if (at == std::u32string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, at - start));
        start = at + 2;
    }
}

const std::u32string& getword(std::size_t index, const WordArray& wordarray)
{
    return wordarray.at(index);
}

std::optional<std::u32string> getanswer(std::u32string_view word, std::u32string_view wordd)
{
    if (word.size() < wordd.size() + 1)
        return std::nullopt;
    const std::size_t n = word.size() - wordd.size() - 1;
    const std::u32string lowered = toLower(word.substr(word.size() - n));
    return std::u32string(trimSpaces(lowered));
}

std::optional<std::u32string> findanswer(std::u32string_view wordd, const WordArray& wordarray)
{
    const std::size_t length = wordd.size();
    for (std::size_t i = 0; i < wordarray.size(); ++i) {
        const std::u32string& word = getword(i, wordarray);
        const std::u32string head = toLower(std::u32string_view(word).substr(0, length));
        if (head == wordd)
            return getanswer(word, wordd);
    }
    return std::nullopt;
}

namespace {

// Compares the head of one line with the search word, decoding only as many
// characters as the word has.
class HeadMatcher {
public:
    HeadMatcher(std::u32string_view word, Encoding encoding)
        : m_word(word), m_encoding(encoding)
    {
        for (int b = 0; b < 256; ++b)
            m_lowered1252[b] = toLower(decodeWindows1252(static_cast<unsigned char>(b)));
    }

    bool matches(const unsigned char* p, std::size_t size) const
    {
        const std::size_t length = m_word.size();
        if (length == 0)
            return true;
        if (m_encoding == Encoding::Windows1252) {
            if (size < length)
                return false;
            for (std::size_t i = 0; i < length; ++i)
                if (m_lowered1252[p[i]] != m_word[i])
                    return false;
            return true;
        }
        // UTF-8: ASCII bytes compare directly; anything else is decoded.
        std::size_t i = 0;
        for (std::size_t k = 0; k < length; ++k) {
            if (i >= size)
                return false;
            char32_t c;
            if (p[i] < 0x80) {
                c = m_lowered1252[p[i]];
                ++i;
            } else {
                std::size_t len = 1;
                while (i + len < size && (p[i + len] & 0xC0) == 0x80)
                    ++len;
                const std::u32string one = decode(
                    std::string_view(reinterpret_cast<const char*>(p + i), len), Encoding::Utf8);
                c = toLower(one.empty() ? U'\0' : one.front());
                i += len;
            }
            if (c != m_word[k])
                return false;
        }
        return true;
    }

private:
    std::u32string_view m_word;
    Encoding m_encoding;
    std::array<char32_t, 256> m_lowered1252{};
};

} // namespace

std::optional<std::u32string> lookupInBytes(std::string_view bytes, std::u32string_view wordd)
{
    const Encoding encoding = detectEncoding(bytes);
    bytes.remove_prefix(bomLength(bytes, encoding));
    if (bytes.empty())
        return std::nullopt;

    const HeadMatcher matcher(wordd, encoding);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    for (;;) {
        // The end of this line: the next LF that follows a CR within it.
        std::size_t end = size;
        std::size_t from = start;
        while (from < size) {
            const void* lf = std::memchr(data + from, '\n', size - from);
            if (!lf)
                break;
            const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - data);
            if (at > start && data[at - 1] == '\r') {
                end = at - 1;
                break;
            }
            from = at + 1;
        }
        if (matcher.matches(data + start, end - start)) {
            const std::u32string line = decode(
                std::string_view(reinterpret_cast<const char*>(data + start), end - start), encoding);
            return getanswer(line, wordd);
        }
        if (end == size)
            return std::nullopt;
        start = end + 2;
    }
}

std::optional<std::u32string> lookup(const std::string& path, std::u32string_view wordd)
{
    const FileBytes file(path);
    return lookupInBytes(file.bytes(), wordd);
}

} // namespace dict
