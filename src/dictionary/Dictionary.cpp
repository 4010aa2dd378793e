#include "dictionary/Dictionary.h"

#include "core/LineReader.h"
#include "dictionary/LookupScan.h"
#include "dictionary/SymbolIndex.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace dict {

using namespace core;

namespace {

// Where the headword of `line` ends, looking from `from` on: at the line's
// first TAB, or in a line without one at the first character that is not a
// word character (the line's end when there is none).
std::size_t headwordEnd(std::u32string_view line, std::size_t from)
{
    const std::size_t tab = line.find(U'\t');
    if (tab != std::u32string_view::npos)
        return tab;
    std::size_t end = from;
    while (end < line.size() && isWordChar(line[end]))
        ++end;
    return end;
}

// Lower-cased, spaces trimmed from both ends, in place: a line can be many
// megabytes long.
void appendTrimmedLower(std::u32string& out, std::u32string_view text)
{
    const std::size_t at = out.size();
    out.append(text);
    std::transform(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), out.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char32_t c) { return toLower(c); });
    const std::size_t last = out.find_last_not_of(U' ');
    out.erase(last == std::u32string::npos || last < at ? at : last + 1);
    const std::size_t first = out.find_first_not_of(U' ', at);
    out.erase(at, (first == std::u32string::npos ? out.size() : first) - at);
}

} // namespace

WordArray loadwords(const std::string& path)
{
    std::string whole;
    readLines(path, [&whole](std::string_view piece, bool) {
        whole.append(piece);
        return false;
    });
    return splitLines(decodeText(whole));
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

std::u32string_view headwordOf(std::u32string_view line)
{
    return line.substr(0, headwordEnd(line, 0));
}

const std::u32string& getword(std::size_t index, const WordArray& wordarray)
{
    return wordarray.at(index);
}

std::optional<std::u32string> getanswer(std::u32string_view word, std::u32string_view wordd)
{
    const std::size_t length = wordd.size();
    if (word.size() < length + 1)
        return std::nullopt;
    std::u32string answer;
    const std::size_t end = headwordEnd(word, length);
    if (end <= length) {
        // The word is the line's headword (or runs past it): one separator
        // character, then the interpretation.
        appendTrimmedLower(answer, word.substr(length + 1));
        return answer;
    }
    // The line belongs to a longer headword: the answer says which.
    appendTrimmedLower(answer, word.substr(0, end));
    answer += U": ";
    if (end < word.size())
        appendTrimmedLower(answer, word.substr(end + 1));
    const std::size_t last = answer.find_last_not_of(U' ');
    answer.erase(last == std::u32string::npos ? 0 : last + 1);
    return answer;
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

std::optional<std::u32string> lookupInBytes(std::string_view bytes, std::u32string_view wordd)
{
    LookupScan scan(wordd, nullptr); // validates as it goes
    scan.finish(bytes, 0);
    return scan.result();
}

std::optional<WholeAnswer> lookupWholeInBytes(std::string_view bytes, std::u32string_view word)
{
    const Encoding encoding = detectEncoding(bytes);
    bytes.remove_prefix(bomLength(bytes, encoding));
    std::optional<WholeAnswer> found;
    std::size_t start = 0;
    while (!found && start <= bytes.size() && !bytes.empty()) {
        std::size_t cut = bytes.find("\r\n", start);
        if (cut == std::string_view::npos)
            cut = bytes.size();
        const std::string_view raw = bytes.substr(start, cut - start);
        start = cut + 2;
        // A TAB byte is a TAB in either encoding, never part of a sequence:
        // the headword is decoded alone unless it matches.
        const std::size_t tab = raw.find('\t');
        const std::string_view headBytes = raw.substr(0, tab);
        if (tab != std::string_view::npos && headBytes.size() < word.size())
            continue;
        const std::u32string head = decode(headBytes, encoding);
        const std::size_t end = tab != std::string_view::npos ? head.size() : headwordEnd(head, 0);
        if (end != word.size() || toLower(std::u32string_view(head).substr(0, end)) != word)
            continue;
        WholeAnswer answer;
        appendTrimmedLower(answer.headword, std::u32string_view(head).substr(0, end));
        if (tab != std::string_view::npos)
            appendTrimmedLower(answer.interpretation, decode(raw.substr(tab + 1), encoding));
        else if (end < head.size())
            appendTrimmedLower(answer.interpretation, std::u32string_view(head).substr(end + 1));
        found = std::move(answer);
    }
    return found;
}

std::optional<WholeAnswer> lookupWhole(const std::string& path, std::u32string_view word)
{
    std::string whole;
    readLines(path, [&whole](std::string_view piece, bool) {
        whole.append(piece);
        return false;
    });
    return lookupWholeInBytes(whole, word);
}

std::optional<std::u32string> lookup(const std::string& path, std::u32string_view wordd,
                                     std::size_t bufferBytes, std::size_t longestPiece)
{
    // The first part of a long line must hold the word's bytes: four a
    // character at most, a byte-order mark, and the few bytes the reader
    // keeps back at a cut.
    const std::size_t head = 4 * wordd.size() + 16;
    LineReader reader(path, bufferBytes, std::max(longestPiece, head));
    LookupScan scan(wordd, [&reader](std::uint64_t end) {
        bool valid = true;
        reader.reread(end, [&valid](std::string_view bytes) { valid = valid && isValidUtf8(bytes); });
        return valid;
    });
    for (;;) {
        const LineReader::Piece piece = reader.next();
        if (piece.atEnd) {
            scan.finish(piece.lines, piece.offset);
            break;
        }
        const bool settled = piece.lineContinues ? scan.feedPartOfLine(piece.lines, piece.offset)
                                                 : scan.feed(piece.lines, piece.offset);
        if (settled)
            break;
    }
    return scan.result();
}

} // namespace dict
