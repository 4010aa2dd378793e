#include "Dictionary.h"

#include "LineReader.h"
#include "LookupScan.h"
#include "TextCodec.h"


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

std::optional<std::u32string> lookupInBytes(std::string_view bytes, std::u32string_view wordd)
{
    LookupScan scan(wordd, nullptr); // validates as it goes
    scan.finish(bytes, 0);
    return scan.result();
}

std::optional<std::u32string> lookup(const std::string& path, std::u32string_view wordd,
                                     std::size_t bufferBytes)
{
    LineReader reader(path, bufferBytes);
    LookupScan::PrefixCheck checkPrefix;
    if (reader.rereadable()) {
        checkPrefix = [&reader](std::uint64_t end) {
            bool valid = true;
            reader.reread(end, [&valid](std::string_view bytes) { valid = valid && isValidUtf8(bytes); });
            return valid;
        };
    }
    LookupScan scan(wordd, std::move(checkPrefix));
    for (;;) {
        const LineReader::Piece piece = reader.next();
        if (piece.atEnd) {
            scan.finish(piece.lines, piece.offset);
            break;
        }
        if (scan.feed(piece.lines, piece.offset))
            break;
    }
    return scan.result();
}

} // namespace dict
