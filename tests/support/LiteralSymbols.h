#pragma once
// The symbol index's rules written out literally, slowly and plainly, for
// the unit tests and the fuzzer to check the index against.

#include "dictionary/Dictionary.h"
#include "dictionary/SymbolIndex.h"
#include "core/TextCodec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace literal {

// The headwords as the rule reads them from the decoded lines: the text
// before the first TAB, or the leading word characters of a line without
// one; lower-cased; a headword given again is the first one (one with no
// word character at all is kept each time).
inline std::vector<std::u32string> headwords(std::string_view bytes)
{
    std::vector<std::u32string> out;
    for (const std::u32string& line : dict::splitLines(core::decodeText(bytes))) {
        std::size_t end = line.find(U'\t');
        if (end == std::u32string::npos)
            for (end = 0; end < line.size() && dict::isWordChar(line[end]);)
                ++end;
        const std::u32string word = core::toLower(std::u32string_view(line).substr(0, end));
        bool again = false;
        for (const auto& h : out)
            again = again || (h == word && !dict::matchKey(word).empty());
        if (!word.empty() && !again)
            out.push_back(word);
    }
    return out;
}

// At each word of the text, every key is tried character by character (a
// space in a key stands for a run of white space); the longest that ends at
// a word's end is taken and the text is read on after it.
inline std::vector<dict::SymbolIndex::Match> matches(const dict::SymbolIndex& index, std::u32string_view text)
{
    std::vector<std::pair<std::u32string, std::uint32_t>> keys;
    for (std::uint32_t id = 0; id < index.size(); ++id) {
        std::u32string key = dict::matchKey(index.headword(id));
        bool known = false;
        for (const auto& k : keys)
            known = known || k.first == key;
        if (!key.empty() && !known)
            keys.emplace_back(std::move(key), id);
    }
    std::vector<dict::SymbolIndex::Match> out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (!dict::isWordChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t bestLength = 0, bestEnd = 0;
        std::uint32_t best = 0;
        for (const auto& [key, id] : keys) {
            std::size_t p = i;
            bool ok = true;
            for (char32_t kc : key) {
                if (kc == U' ') {
                    ok = p < n && dict::isSpaceChar(text[p]);
                    while (p < n && dict::isSpaceChar(text[p]))
                        ++p;
                } else {
                    ok = p < n && core::toLower(text[p]) == kc;
                    ++p;
                }
                if (!ok)
                    break;
            }
            if (ok && (p == n || !dict::isWordChar(text[p])) && key.size() > bestLength) {
                bestLength = key.size();
                bestEnd = p;
                best = id;
            }
        }
        if (bestLength > 0) {
            out.push_back({i, bestEnd, best});
            i = bestEnd;
        } else {
            while (i < n && dict::isWordChar(text[i]))
                ++i;
        }
    }
    return out;
}

} // namespace literal
