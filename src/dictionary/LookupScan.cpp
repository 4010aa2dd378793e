#include "LookupScan.h"

#include "Dictionary.h"

#include <cstring>

namespace dict {

LookupScan::LookupScan(std::u32string_view word) : m_word(word)
{
    for (int b = 0; b < 256; ++b)
        m_lowered1252[b] = toLower(decodeWindows1252(static_cast<unsigned char>(b)));
}

bool LookupScan::matches1252(const unsigned char* p, std::size_t size) const
{
    const std::size_t length = m_word.size();
    if (size < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (m_lowered1252[p[i]] != m_word[i])
            return false;
    return true;
}

bool LookupScan::matchesUtf8(const unsigned char* p, std::size_t size) const
{
    std::size_t i = 0;
    for (char32_t wanted : m_word) {
        if (i >= size)
            return false;
        char32_t c;
        if (p[i] < 0x80) {
            c = m_lowered1252[p[i]];
            ++i;
        } else {
            std::size_t len = 1;
            while (len < 4 && i + len < size && (p[i + len] & 0xC0) == 0x80)
                ++len;
            const std::u32string one =
                decode(std::string_view(reinterpret_cast<const char*>(p + i), len), Encoding::Utf8);
            c = one.empty() ? U'\0' : toLower(one.front());
            i += len;
        }
        if (c != wanted)
            return false;
    }
    return true;
}

void LookupScan::validate(std::string_view bytes)
{
    if (m_utf8 && !isValidUtf8(bytes))
        m_utf8 = false;
}

bool LookupScan::settled() const
{
    // Windows-1252 is certain and has its match; or both readings have their
    // match and only the encoding is open, which validate() keeps deciding.
    return !m_utf8 && m_1252Match.found;
}

void LookupScan::line(const char* begin, const char* end)
{
    const bool first = m_firstLine;
    m_firstLine = false;
    const bool want1252 = !m_1252Match.found;
    const bool wantUtf8 = m_utf8 && !m_utf8Match.found;
    if (!want1252 && !wantUtf8)
        return;

    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto size = static_cast<std::size_t>(end - begin);
    const std::size_t skip = (first && m_bom) ? 3 : 0;

    // Both readings decode an ASCII byte alike.
    if (!m_word.empty() && skip == 0 && size > 0 && p[0] < 0x80 && m_lowered1252[p[0]] != m_word[0])
        return;
    if (!m_word.empty() && size == 0)
        return;

    if (want1252 && matches1252(p, size)) {
        m_1252Match.found = true;
        m_1252Match.line.assign(begin, end);
    }
    if (wantUtf8 && size >= skip && matchesUtf8(p + skip, size - skip)) {
        m_utf8Match.found = true;
        m_utf8Match.line.assign(begin + skip, end);
    }
}

bool LookupScan::feed(std::string_view lines)
{
    if (lines.empty())
        return settled();
    if (!m_seenBytes) {
        m_seenBytes = true;
        m_bom = lines.size() >= 3 && lines.substr(0, 3) == "\xEF\xBB\xBF";
    }
    validate(lines);
    if (m_utf8Match.found && m_1252Match.found)
        return settled(); // only the encoding is still open

    const char* p = lines.data();
    const char* const end = p + lines.size();
    const char* start = p;
    while (p < end) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!lf)
            break;
        const char* at = static_cast<const char*>(lf);
        if (at > start && at[-1] == '\r') {
            line(start, at - 1);
            if (settled())
                return true;
            start = at + 1;
        }
        p = at + 1;
    }
    return settled();
}

void LookupScan::finish(std::string_view rest)
{
    m_finished = true;
    if (!rest.empty())
        feed(rest);
    if (!m_seenBytes)
        return; // an empty file has no lines at all
    // feed() took every line of `rest` that ends with CR LF; the last line
    // runs to the end of the file (it is empty when the file ends with CR LF).
    std::string_view last = rest;
    const std::size_t cut = last.rfind("\r\n");
    if (cut != std::string_view::npos)
        last.remove_prefix(cut + 2);
    if (!settled() && !(m_utf8Match.found && m_1252Match.found))
        line(last.data(), last.data() + last.size());
}

std::optional<std::u32string> LookupScan::result() const
{
    // A settled scan stopped reading early; its answer is final.
    if (!m_finished && !settled())
        return std::nullopt;
    const Match& match = m_utf8 ? m_utf8Match : m_1252Match;
    if (!match.found)
        return std::nullopt;
    const std::u32string text = decode(match.line, m_utf8 ? Encoding::Utf8 : Encoding::Windows1252);
    return getanswer(text, m_word);
}

} // namespace dict
