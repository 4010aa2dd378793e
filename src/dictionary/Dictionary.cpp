#include "Dictionary.h"

#include "LineReader.h"
#include "LookupScan.h"
#include "TextCodec.h"

#include <algorithm>

namespace dict {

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

const std::u32string& getword(std::size_t index, const WordArray& wordarray)
{
    return wordarray.at(index);
}

std::optional<std::u32string> getanswer(std::u32string_view word, std::u32string_view wordd)
{
    if (word.size() < wordd.size() + 1)
        return std::nullopt;
    const std::size_t n = word.size() - wordd.size() - 1;
    // Trimmed in place: a line can be many megabytes long.
    std::u32string answer = toLower(word.substr(word.size() - n));
    const std::size_t last = answer.find_last_not_of(U' ');
    answer.erase(last == std::u32string::npos ? 0 : last + 1);
    answer.erase(0, answer.find_first_not_of(U' '));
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
