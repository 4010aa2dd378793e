#include "dictionary/LookupScan.h"

#include "dictionary/Dictionary.h"

#include <algorithm>
#include <cstring>

namespace dict {

using namespace core;

namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

LookupScan::LookupScan(std::u32string_view word, PrefixCheck checkPrefix)
    : m_word(word)
    , m_checkPrefix(std::move(checkPrefix))
    , m_validating(!m_checkPrefix)
{
    for (int b = 0; b < 256; ++b)
        m_lowered1252[b] = toLower(decodeWindows1252(static_cast<unsigned char>(b)));
    if (m_word.empty()) {
        m_mayStartWord.fill(true);
        return;
    }
    for (int b = 0; b < 256; ++b)
        m_mayStartWord[b] = m_lowered1252[b] == m_word[0];
    for (char32_t c : lowerCasePreimages(m_word[0]))
        m_mayStartWord[static_cast<unsigned char>(toUtf8(std::u32string(1, c))[0])] = true;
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
            // Malformed bytes match nothing: a file that has them is not
            // read as UTF-8 at all.
            const std::size_t len = decodeUtf8One(p + i, size - i, c);
            if (len == 0)
                return false;
            c = toLower(c);
            i += len;
        }
        if (c != wanted)
            return false;
    }
    return true;
}

bool LookupScan::sameAnswerEitherWay() const
{
    return m_utf8Match.found && m_1252Match.found && m_utf8Match.offset == m_1252Match.offset &&
           m_utf8Match.line == m_1252Match.line && isAscii(m_1252Match.line);
}

bool LookupScan::settled() const
{
    // Windows-1252 is certain and has its match, or both readings give the
    // same line of plain ASCII.
    return (!m_utf8 && m_1252Match.found) || sameAnswerEitherWay();
}

void LookupScan::validate(std::string_view bytes)
{
    if (m_utf8 && !isValidUtf8(bytes))
        m_utf8 = false;
}

void LookupScan::startValidating()
{
    m_validating = true;
    if (m_checkPrefix && m_pieceOffset > 0 && m_utf8)
        m_utf8 = m_checkPrefix(m_pieceOffset);
    validate(m_piece);
}

void LookupScan::line(const char* begin, const char* end)
{
    const bool want1252 = !m_1252Match.found;
    const bool wantUtf8 = m_utf8 && !m_utf8Match.found;
    if (!want1252 && !wantUtf8)
        return;

    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto size = static_cast<std::size_t>(end - begin);
    const bool first = m_pieceOffset == 0 && begin == m_piece.data();
    const std::size_t skip = (first && m_bom) ? 3 : 0;
    if (!m_word.empty() && (size == 0 || (skip == 0 && !m_mayStartWord[p[0]])))
        return;

    const std::uint64_t offset = m_pieceOffset + static_cast<std::uint64_t>(begin - m_piece.data());
    bool found = false;
    if (want1252 && matches1252(p, size)) {
        m_1252Match = {true, offset, std::string(begin, end)};
        found = true;
    }
    if (wantUtf8 && size >= skip && matchesUtf8(p + skip, size - skip)) {
        m_utf8Match = {true, offset, std::string(begin + skip, end)};
        found = true;
    }
    // From the first match on, the answer may hang on the encoding.
    if (found && !m_validating && !sameAnswerEitherWay())
        startValidating();
}

void LookupScan::startPiece(std::string_view bytes, std::uint64_t offset)
{
    m_piece = bytes;
    m_pieceOffset = offset;
    if (bytes.empty())
        return;
    if (!m_seenBytes) {
        m_seenBytes = true;
        m_bom = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    }
    if (m_validating)
        validate(bytes);
}

bool LookupScan::openLineMatched() const
{
    return (m_utf8Match.found && m_utf8Match.offset == m_openLine) ||
           (m_1252Match.found && m_1252Match.offset == m_openLine);
}

void LookupScan::extendOpenLine(std::string_view bytes)
{
    if (m_utf8Match.found && m_utf8Match.offset == m_openLine)
        m_utf8Match.line.append(bytes);
    if (m_1252Match.found && m_1252Match.offset == m_openLine)
        m_1252Match.line.append(bytes);
}

void LookupScan::closeOpenLine()
{
    m_lineOpen = false;
    // The line's start was the same in both readings; its rest may not be.
    if (openLineMatched() && !m_validating && !sameAnswerEitherWay())
        startValidating();
}

bool LookupScan::feedPartOfLine(std::string_view part, std::uint64_t offset)
{
    startPiece(part, offset);
    if (m_lineOpen) {
        extendOpenLine(part);
    } else {
        m_lineOpen = true;
        m_openLine = offset;
        line(part.data(), part.data() + part.size());
    }
    // A matching line is not settled until it is whole.
    return !openLineMatched() && settled();
}

bool LookupScan::feed(std::string_view lines, std::uint64_t offset)
{
    if (lines.empty())
        return settled();
    startPiece(lines, offset);
    const char* start = lines.data();
    if (m_lineOpen) {
        // The line of the last parts ends at the first CR LF.
        const std::size_t end = lines.find("\r\n");
        if (end == std::string_view::npos) {
            extendOpenLine(lines);
            return false;
        }
        extendOpenLine(lines.substr(0, end));
        closeOpenLine();
        start += end + 2;
    }
    if (settled() || (m_1252Match.found && (m_utf8Match.found || !m_utf8)))
        return settled(); // only the encoding is still open, if anything

    const char* p = start;
    const char* const end = lines.data() + lines.size();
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

void LookupScan::finish(std::string_view rest, std::uint64_t offset)
{
    m_finished = true;
    if (m_lineOpen && rest.find("\r\n") == std::string_view::npos) {
        // The long line runs to the end of the file: it is the last line.
        startPiece(rest, offset);
        extendOpenLine(rest);
        closeOpenLine();
        return;
    }
    if (!rest.empty())
        feed(rest, offset);
    if (!m_seenBytes)
        return; // an empty file has no lines at all
    // feed() took every line of `rest` that ends with CR LF; the last line
    // runs to the end of the file (it is empty when the file ends with CR LF).
    std::string_view last = rest;
    const std::size_t cut = last.rfind("\r\n");
    if (cut != std::string_view::npos)
        last.remove_prefix(cut + 2);
    m_piece = rest;
    m_pieceOffset = offset;
    if (!settled())
        line(last.data(), last.data() + last.size());
}

std::optional<std::u32string> LookupScan::result() const
{
    if (!m_finished && !settled())
        return std::nullopt;
    const Match& match = m_utf8 ? m_utf8Match : m_1252Match;
    if (!match.found)
        return std::nullopt;
    const std::u32string text = decode(match.line, m_utf8 ? Encoding::Utf8 : Encoding::Windows1252);
    return getanswer(text, m_word);
}

} // namespace dict
