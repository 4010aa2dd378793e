// libFuzzer target for the symbol index: for any dictionary bytes and any
// text, the headwords must be those the literal rule reads from the decoded
// lines, and the matches those of a brute-force walk over every key, for
// the index built from bytes and from the file read in small pieces (plain
// ASCII headwords go in as the file is read, the others at its end).
//
// Input layout: byte 0 picks the reader's buffer size, byte 1 the length
// of the text in bytes (UTF-8), then the text's bytes, then the file.

#include "Dictionary.h"
#include "SymbolIndex.h"
#include "TextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("vesk.txt", 0)) {}
    ~MemoryFile() { if (m_fd >= 0) ::close(m_fd); }
    bool write(const std::uint8_t* data, std::size_t size)
    {
        if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
            return false;
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

[[noreturn]] void differs(const char* what, const std::u32string& text)
{
    std::fprintf(stderr, "%s differs from the literal rule for the text \"%s\"\n", what, dict::toUtf8(text).c_str());
    std::abort();
}

// The text before the first TAB, or a line's leading word characters;
// lower-cased; a headword given again is the first one (one with no word
// character at all is kept each time).
std::vector<std::u32string> literalHeadwords(std::string_view bytes)
{
    std::vector<std::u32string> out;
    for (const std::u32string& line : dict::splitLines(dict::decodeText(bytes))) {
        std::size_t end = line.find(U'\t');
        if (end == std::u32string::npos)
            for (end = 0; end < line.size() && dict::isWordChar(line[end]);)
                ++end;
        const std::u32string word = dict::toLower(std::u32string_view(line).substr(0, end));
        bool again = false;
        for (const auto& h : out)
            again = again || (h == word && !dict::matchKey(word).empty());
        if (!word.empty() && !again)
            out.push_back(word);
    }
    return out;
}

// At each word of the text every key is tried (a space in a key stands for
// a run of white space); the longest that ends at a word's end wins, and
// the text is read on after it.
std::vector<dict::SymbolIndex::Match> literalMatches(const dict::SymbolIndex& index, std::u32string_view text)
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
                    ok = p < n && dict::toLower(text[p]) == kc;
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

void check(const dict::SymbolIndex& index, std::string_view file, const std::u32string& text, const char* how)
{
    std::vector<std::u32string> got;
    for (std::size_t i = 0; i < index.size(); ++i)
        got.emplace_back(index.headword(i));
    if (got != literalHeadwords(file))
        differs(how, text);
    const auto expected = literalMatches(index, text);
    const auto matches = index.matches(std::u32string_view(text));
    bool same = matches.size() == expected.size();
    for (std::size_t i = 0; same && i < matches.size(); ++i)
        same = matches[i].begin == expected[i].begin && matches[i].end == expected[i].end
               && matches[i].headword == expected[i].headword;
    if (!same)
        differs(how, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static constexpr std::size_t kBuffers[] = {1, 2, 3, 5, 8, 16, 64, 4096};
    const std::size_t buffer = kBuffers[data[0] % std::size(kBuffers)];
    const std::size_t textBytes = std::min<std::size_t>(data[1], size - 2);
    const std::u32string text
        = dict::fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), textBytes));
    const std::string_view file(reinterpret_cast<const char*>(data + 2 + textBytes), size - 2 - textBytes);

    static MemoryFile memory;
    if (!memory.write(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()))
        return 0;
    check(dict::SymbolIndex::fromBytes(file), file, text, "fromBytes");
    check(dict::SymbolIndex::fromFile(memory.path(), nullptr, buffer, buffer), file, text, "fromFile");
    return 0;
}
