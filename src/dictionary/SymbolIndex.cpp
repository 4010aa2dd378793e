#include "SymbolIndex.h"

#include "Dictionary.h"
#include "LineReader.h"
#include "TextCodec.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace dict {

namespace {

constexpr std::uint64_t kHashSeed = 0xcbf29ce484222325ULL;
constexpr std::size_t kFirstBuckets = 4096;

inline std::uint64_t hashStep(std::uint64_t h, char32_t c) noexcept
{
    return (h ^ c) * 0x100000001b3ULL;
}

inline std::uint64_t hashOf(std::u32string_view s) noexcept
{
    std::uint64_t h = kHashSeed;
    for (char32_t c : s)
        h = hashStep(h, c);
    return h;
}

inline std::size_t slotOf(std::uint64_t h, std::size_t mask) noexcept
{
    return static_cast<std::size_t>((h ^ (h >> 29) ^ (h >> 47)) & mask);
}

inline std::size_t firstBucket(char32_t c) noexcept
{
    return (c * 2654435761u) % kFirstBuckets;
}

// One character of a text at `i`: the code point and how many units it takes.
inline char32_t charAt(std::u32string_view t, std::size_t i, std::size_t& length) noexcept
{
    length = 1;
    return t[i];
}

inline char32_t charAt(std::u16string_view t, std::size_t i, std::size_t& length) noexcept
{
    const char16_t u = t[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
        length = 2;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(t[i + 1]) - 0xDC00);
    }
    length = 1;
    return u;
}

// The character at `p` in the file's encoding; `length` its bytes.
inline char32_t decodeAt(const unsigned char* p, std::size_t left, Encoding encoding, std::size_t& length) noexcept
{
    if (p[0] < 0x80 || encoding == Encoding::Windows1252) {
        length = 1;
        return p[0] < 0x80 ? char32_t(p[0]) : decodeWindows1252(p[0]);
    }
    char32_t c = 0;
    length = decodeUtf8One(p, left, c);
    if (length == 0) { // not in validated text
        length = 1;
        return decodeWindows1252(p[0]);
    }
    return c;
}

// Calls `line(begin, end)` for each line of the text (cut at CR LF, the
// empty ones too; none for an empty text).
template <typename Line> void forEachLine(std::string_view text, Line line)
{
    if (text.empty())
        return;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        const char* nl = p;
        const char* cut = nullptr;
        while (nl < end) {
            nl = static_cast<const char*>(std::memchr(nl, '\n', std::size_t(end - nl)));
            if (!nl)
                break;
            if (nl > p && nl[-1] == '\r') {
                cut = nl - 1;
                break;
            }
            ++nl;
        }
        if (!cut) {
            line(p, end);
            return;
        }
        if (!line(p, cut))
            return;
        p = cut + 2;
    }
}

std::string readWhole(const std::string& path, const std::atomic<bool>* cancel)
{
    std::string whole;
    readLines(path, [&](std::string_view piece, bool) {
        whole.append(piece);
        return cancel && cancel->load(std::memory_order_relaxed);
    });
    return whole;
}

} // namespace

bool isSpaceChar(char32_t c) noexcept
{
    if (c < 0x80)
        return c == U' ' || (c >= 0x09 && c <= 0x0D);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
           || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isWordChar(char32_t c) noexcept
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    if (c < 0xC0) // Latin-1 punctuation and symbols, but the letters and digits among them
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7)
        return false;
    if (c >= 0x2000 && c <= 0x2BFF) // punctuation, currency, arrows, mathematical and technical signs, shapes
        return c >= 0x2070 && c <= 0x209F ? true : (c >= 0x2100 && c <= 0x214F); // sub- and superscripts, letterlike
    if ((c >= 0x2E00 && c <= 0x2E7F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE10 && c <= 0xFE6F))
        return false;
    if ((c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40)
        || (c >= 0xFF5B && c <= 0xFF65) || (c >= 0xFFF0 && c <= 0xFFFF))
        return false;
    if (c >= 0x1F000 && c <= 0x1FAFF) // pictographs
        return false;
    return !isSpaceChar(c);
}

std::u32string matchKey(std::u32string_view lowered)
{
    std::u32string key;
    key.reserve(lowered.size());
    bool space = false;
    for (char32_t c : lowered) {
        if (isSpaceChar(c)) {
            space = true;
            continue;
        }
        if (space && !key.empty())
            key.push_back(U' ');
        space = false;
        key.push_back(c);
    }
    std::size_t first = 0;
    while (first < key.size() && !isWordChar(key[first]))
        ++first;
    std::size_t last = key.size();
    while (last > first && !isWordChar(key[last - 1]))
        --last;
    return key.substr(first, last - first);
}

// --- Building ---------------------------------------------------------------

SymbolIndex SymbolIndex::fromFile(const std::string& path, const std::atomic<bool>* cancel)
{
    const std::string bytes = readWhole(path, cancel);
    if (cancel && cancel->load())
        return {};
    return fromBytes(bytes);
}

SymbolIndex SymbolIndex::fromBytes(std::string_view bytes)
{
    SymbolIndex index;
    const Encoding encoding = detectEncoding(bytes);
    bytes.remove_prefix(bomLength(bytes, encoding));
    index.m_byFirst.resize(kFirstBuckets);
    index.m_slots.assign(1024, 0);

    struct SameHeadword {
        const std::vector<std::u32string>* all;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return (*all)[a] == (*all)[b]; }
    };
    struct HashHeadword {
        const std::vector<std::u32string>* all;
        std::size_t operator()(std::uint32_t a) const { return hashOf((*all)[a]); }
    };
    std::unordered_set<std::uint32_t, HashHeadword, SameHeadword> seen(
        1024, HashHeadword{&index.m_headwords}, SameHeadword{&index.m_headwords});

    std::u32string lowered;
    forEachLine(bytes, [&](const char* begin, const char* end) {
        const auto* p = reinterpret_cast<const unsigned char*>(begin);
        const auto* const stop = reinterpret_cast<const unsigned char*>(end);
        const auto* tab = static_cast<const unsigned char*>(std::memchr(p, '\t', std::size_t(stop - p)));
        lowered.clear();
        while (p < stop && p != tab) {
            std::size_t length = 1;
            const char32_t c = decodeAt(p, std::size_t(stop - p), encoding, length);
            if (!tab && !isWordChar(c))
                break;
            lowered.push_back(toLower(c));
            p += length;
        }
        if (lowered.empty())
            return true;
        index.m_headwords.push_back(lowered);
        const auto id = static_cast<std::uint32_t>(index.m_headwords.size() - 1);
        if (!seen.insert(id).second) {
            index.m_headwords.pop_back();
            return true;
        }
        index.m_byFirst[firstBucket(lowered[0])].push_back(id);
        const std::u32string key = matchKey(lowered);
        if (key.empty())
            return true;
        // Every end of a word inside the key is a place a longer headword goes on from.
        for (std::size_t i = 1; i < key.size(); ++i) {
            if (isWordChar(key[i - 1]) && !isWordChar(key[i])) {
                const std::u32string_view prefix(key.data(), i);
                index.insert(prefix, hashOf(prefix))->extends = true;
            }
        }
        Node* node = index.insert(key, hashOf(key));
        if (node->headword < 0)
            node->headword = static_cast<std::int32_t>(id);
        return true;
    });
    return index;
}

SymbolIndex::Node* SymbolIndex::insert(std::u32string_view key, std::uint64_t hash)
{
    if ((m_nodes.size() + 1) * 2 > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = slotOf(hash, mask);; s = (s + 1) & mask) {
        const std::uint32_t at = m_slots[s];
        if (at == 0) {
            Node node;
            node.hash = hash;
            node.keyBegin = static_cast<std::uint32_t>(m_keys.size());
            node.keyLength = static_cast<std::uint32_t>(key.size());
            m_keys.append(key);
            m_nodes.push_back(node);
            m_slots[s] = static_cast<std::uint32_t>(m_nodes.size());
            return &m_nodes.back();
        }
        Node& node = m_nodes[at - 1];
        if (node.hash == hash && std::u32string_view(m_keys).substr(node.keyBegin, node.keyLength) == key)
            return &node;
    }
}

void SymbolIndex::grow()
{
    std::vector<std::uint32_t> slots(m_slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t n = 0; n < m_nodes.size(); ++n) {
        std::size_t s = slotOf(m_nodes[n].hash, mask);
        while (slots[s] != 0)
            s = (s + 1) & mask;
        slots[s] = static_cast<std::uint32_t>(n + 1);
    }
    m_slots.swap(slots);
}

const SymbolIndex::Node* SymbolIndex::find(std::u32string_view key, std::uint64_t hash) const
{
    if (m_slots.empty())
        return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = slotOf(hash, mask);; s = (s + 1) & mask) {
        const std::uint32_t at = m_slots[s];
        if (at == 0)
            return nullptr;
        const Node& node = m_nodes[at - 1];
        if (node.hash == hash && node.keyLength == key.size()
            && std::u32string_view(m_keys).substr(node.keyBegin, node.keyLength) == key)
            return &node;
    }
}

std::size_t SymbolIndex::memoryBytes() const
{
    std::size_t bytes = m_keys.capacity() * sizeof(char32_t) + m_nodes.capacity() * sizeof(Node)
                        + m_slots.capacity() * sizeof(std::uint32_t);
    for (const auto& h : m_headwords)
        bytes += sizeof h + (h.capacity() > 3 ? h.capacity() * sizeof(char32_t) : 0);
    for (const auto& b : m_byFirst)
        bytes += sizeof b + b.capacity() * sizeof(std::uint32_t);
    return bytes;
}

// --- Matching ---------------------------------------------------------------

template <typename Char>
std::vector<SymbolIndex::Match> SymbolIndex::matchText(std::basic_string_view<Char> text) const
{
    std::vector<Match> out;
    if (m_nodes.empty())
        return out;
    const std::size_t n = text.size();
    std::u32string buffer;
    std::size_t i = 0;
    std::size_t length = 1;
    // Appends the word at `j` to the buffer; returns where it ends.
    auto readWord = [&](std::size_t j, std::uint64_t& h) {
        while (j < n) {
            const char32_t c = charAt(text, j, length);
            if (!isWordChar(c))
                break;
            const char32_t lc = toLower(c);
            buffer.push_back(lc);
            h = hashStep(h, lc);
            j += length;
        }
        return j;
    };
    while (i < n) {
        const char32_t c = charAt(text, i, length);
        if (!isWordChar(c)) {
            i += length;
            continue;
        }
        const std::size_t start = i;
        buffer.clear();
        std::uint64_t h = kHashSeed;
        std::size_t j = readWord(i, h);
        const std::size_t firstWordEnd = j;
        std::size_t bestEnd = 0;
        std::int32_t best = -1;
        for (;;) {
            const Node* node = find(buffer, h);
            if (!node)
                break;
            if (node->headword >= 0) {
                best = node->headword;
                bestEnd = j;
            }
            if (!node->extends)
                break;
            // The separator, white space runs made one space, then the next word.
            std::size_t k = j;
            bool space = false;
            while (k < n) {
                const char32_t s = charAt(text, k, length);
                if (isWordChar(s))
                    break;
                if (isSpaceChar(s)) {
                    if (!space) {
                        buffer.push_back(U' ');
                        h = hashStep(h, U' ');
                    }
                    space = true;
                } else {
                    const char32_t ls = toLower(s);
                    buffer.push_back(ls);
                    h = hashStep(h, ls);
                    space = false;
                }
                k += length;
            }
            if (k >= n)
                break;
            j = readWord(k, h);
        }
        if (best >= 0) {
            out.push_back({start, bestEnd, static_cast<std::uint32_t>(best)});
            i = bestEnd;
        } else {
            i = firstWordEnd;
        }
    }
    return out;
}

std::vector<SymbolIndex::Match> SymbolIndex::matches(std::u32string_view text) const
{
    return matchText(text);
}

std::vector<SymbolIndex::Match> SymbolIndex::matches(std::u16string_view text) const
{
    return matchText(text);
}

std::vector<std::uint32_t> SymbolIndex::startingWith(std::u32string_view prefix, std::size_t limit) const
{
    std::vector<std::uint32_t> out;
    if (limit == 0)
        return out;
    const std::u32string p = toLower(prefix);
    if (p.empty()) {
        for (std::uint32_t i = 0; i < m_headwords.size() && out.size() < limit; ++i)
            out.push_back(i);
        return out;
    }
    if (m_byFirst.empty())
        return out;
    for (std::uint32_t id : m_byFirst[firstBucket(p[0])]) {
        const std::u32string& h = m_headwords[id];
        if (h.size() >= p.size() && std::u32string_view(h).substr(0, p.size()) == p) {
            out.push_back(id);
            if (out.size() == limit)
                break;
        }
    }
    return out;
}

std::vector<Symbol> groupSymbols(const std::vector<SymbolIndex::Match>& matches)
{
    std::vector<Symbol> out;
    std::unordered_map<std::uint32_t, std::size_t> row;
    for (const SymbolIndex::Match& m : matches) {
        const auto [it, added] = row.try_emplace(m.headword, out.size());
        if (added)
            out.push_back({m.headword, {}});
        out[it->second].occurrences.push_back(m);
    }
    return out;
}

// --- Answers ----------------------------------------------------------------

std::vector<std::optional<std::u32string>> lookupEachInBytes(std::string_view bytes,
                                                             const std::vector<std::u32string>& words)
{
    std::vector<std::optional<std::u32string>> answers(words.size());
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view s) const { return hashOf(s); }
    };
    // Each distinct word, with the places in `words` it answers.
    std::unordered_map<std::u32string, std::vector<std::size_t>, Hash, std::equal_to<>> wanted;
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < words.size(); ++i) {
        wanted[words[i]].push_back(i);
        lengths.push_back(words[i].size());
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    if (wanted.empty())
        return answers;
    const std::size_t longest = lengths.back();

    const Encoding encoding = detectEncoding(bytes);
    bytes.remove_prefix(bomLength(bytes, encoding));
    std::size_t left = wanted.size();
    std::u32string head;
    forEachLine(bytes, [&](const char* begin, const char* end) {
        const auto* p = reinterpret_cast<const unsigned char*>(begin);
        const auto* const stop = reinterpret_cast<const unsigned char*>(end);
        head.clear();
        while (p < stop && head.size() < longest) {
            std::size_t length = 1;
            head.push_back(toLower(decodeAt(p, std::size_t(stop - p), encoding, length)));
            p += length;
        }
        // The line is longer than `longest` characters exactly when bytes are left.
        for (std::size_t l : lengths) {
            if (l > head.size())
                break;
            const auto it = wanted.find(std::u32string_view(head).substr(0, l));
            if (it == wanted.end() || it->second.empty())
                continue;
            // The first line that begins with the word settles its answer.
            const std::optional<std::u32string> answer
                = getanswer(decode(std::string_view(begin, std::size_t(end - begin)), encoding), it->first);
            for (std::size_t at : it->second)
                answers[at] = answer;
            it->second.clear();
            --left;
        }
        return left > 0;
    });
    return answers;
}

std::vector<std::optional<std::u32string>> lookupEach(const std::string& path, const std::vector<std::u32string>& words)
{
    return lookupEachInBytes(readWhole(path, nullptr), words);
}

} // namespace dict
