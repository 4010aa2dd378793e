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

// FNV's low bits depend only on the low bits of what it hashed; the slot
// takes them from all of the hash.
inline std::size_t slotOf(std::uint64_t h, std::size_t mask) noexcept
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h & mask);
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

// Collects the headwords' bytes line by line, before the file's encoding is
// known: it depends on the whole file, but only headwords with bytes beyond
// ASCII need it, so the file is checked for UTF-8 only once such a headword
// turns up (and then from its start). Nothing is allocated per line.
class SymbolIndex::Builder {
public:
    struct Raw {
        std::uint32_t begin = 0;
        std::uint32_t length = 0;
        bool noTab = false; // a line without a TAB: the headword is its first word
    };

    // One line's bytes, without its CR LF.
    void line(const char* begin, const char* end, bool firstLine)
    {
        const auto* tab = static_cast<const char*>(std::memchr(begin, '\t', std::size_t(end - begin)));
        const char* stop = tab;
        if (!tab) {
            // Bytes that may belong to a word: ASCII word characters and any
            // byte beyond ASCII (decided once the encoding is known).
            stop = begin;
            while (stop < end && (static_cast<unsigned char>(*stop) >= 0x80 || isWordChar(static_cast<unsigned char>(*stop))))
                ++stop;
        }
        if (stop == begin)
            return;
        unsigned char high = 0;
        for (const char* p = begin; p < stop; ++p)
            high |= static_cast<unsigned char>(*p);
        m_beyondAscii = m_beyondAscii || (high & 0x80);
        m_firstLineHead = m_firstLineHead || (firstLine && m_raws.empty());
        m_raws.push_back({static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(stop - begin), !tab});
        m_bytes.append(begin, std::size_t(stop - begin));
    }

    // Every line of `text` (whole lines; `first`: the text starts the file).
    void lines(std::string_view text, bool first, bool skipFirst)
    {
        bool firstLine = first;
        bool skip = skipFirst;
        forEachLine(text, [&](const char* b, const char* e) {
            if (!skip)
                line(b, e, firstLine);
            skip = false;
            firstLine = false;
            return true;
        });
    }

    bool beyondAscii() const { return m_beyondAscii; }

    SymbolIndex finish(Encoding encoding) const;

private:
    std::string m_bytes;
    std::vector<Raw> m_raws;
    bool m_beyondAscii = false;
    bool m_firstLineHead = false; // the first headword is on the file's first line (after a byte-order mark)
};

SymbolIndex SymbolIndex::Builder::finish(Encoding encoding) const
{
    SymbolIndex index;
    const std::size_t n = m_raws.size();
    index.m_words.reserve(m_bytes.size());
    index.m_wordStart.reserve(n + 1);
    index.m_wordStart.push_back(0);
    std::size_t slots = 1024;
    while (slots < n * 2)
        slots *= 2;
    index.m_slots.assign(slots, 0);
    index.m_nodes.reserve(n);
    index.m_keys.reserve(m_bytes.size());
    std::vector<std::uint16_t> bucketOf;
    bucketOf.reserve(n);

    std::u32string key;
    for (std::size_t r = 0; r < n; ++r) {
        const Raw& raw = m_raws[r];
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data()) + raw.begin;
        const auto* const stop = p + raw.length;
        if (r == 0 && m_firstLineHead && encoding == Encoding::Utf8 && raw.length >= 3
            && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
            p += 3; // the byte-order mark is no part of the text
        const std::size_t begin = index.m_words.size();
        std::uint64_t h = kHashSeed;
        bool plain = true; // no white space inside: the headword is its own key
        while (p < stop) {
            std::size_t length = 1;
            const char32_t c = decodeAt(p, std::size_t(stop - p), encoding, length);
            if (raw.noTab && !isWordChar(c))
                break;
            const char32_t lc = toLower(c);
            plain = plain && !isSpaceChar(lc);
            index.m_words.push_back(lc);
            h = hashStep(h, lc);
            p += length;
        }
        const std::u32string_view word = std::u32string_view(index.m_words).substr(begin);
        if (word.empty())
            continue;
        plain = plain && isWordChar(word.front()) && isWordChar(word.back());
        const auto id = static_cast<std::uint32_t>(index.m_wordStart.size() - 1);
        std::u32string_view k = word;
        std::uint64_t kh = h;
        if (!plain) {
            key = matchKey(word);
            k = key;
            kh = hashOf(key);
        }
        if (!k.empty()) {
            for (std::size_t i = 1; i < k.size(); ++i) {
                if (isWordChar(k[i - 1]) && !isWordChar(k[i])) {
                    const std::u32string_view prefix = k.substr(0, i);
                    index.insert(prefix, hashOf(prefix))->extends = true;
                }
            }
            Node* node = index.insert(k, kh);
            if (node->headword >= 0 && index.headword(std::size_t(node->headword)) == word) {
                index.m_words.resize(begin); // the same headword again
                continue;
            }
            if (node->headword < 0)
                node->headword = static_cast<std::int32_t>(id);
        }
        index.m_wordStart.push_back(static_cast<std::uint32_t>(index.m_words.size()));
        bucketOf.push_back(static_cast<std::uint16_t>(firstBucket(word.front())));
    }

    // The headwords by first character, in file order (a counting sort).
    index.m_firstStart.assign(kFirstBuckets + 1, 0);
    for (std::uint16_t b : bucketOf)
        ++index.m_firstStart[b + 1];
    for (std::size_t b = 0; b < kFirstBuckets; ++b)
        index.m_firstStart[b + 1] += index.m_firstStart[b];
    index.m_byFirst.resize(bucketOf.size());
    std::vector<std::uint32_t> fill(index.m_firstStart.begin(), index.m_firstStart.end() - 1);
    for (std::uint32_t id = 0; id < bucketOf.size(); ++id)
        index.m_byFirst[fill[bucketOf[id]]++] = id;
    return index;
}

SymbolIndex SymbolIndex::fromFile(const std::string& path, const std::atomic<bool>* cancel)
{
    const std::size_t head = 4096; // bytes: the most of a long line's start a headword is taken from
    LineReader reader(path, kReadBuffer, std::max(kLongestPiece, head));
    Builder builder;
    // Whether the bytes so far are valid UTF-8; checked only once a headword
    // needs it, from the start of the file.
    bool checking = false;
    bool utf8 = true;
    bool inLongLine = false; // the last piece was part of a line that goes on
    bool first = true;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        const LineReader::Piece piece = reader.next();
        if (piece.lineContinues) {
            if (!inLongLine) // the part that holds the line's start
                builder.line(piece.lines.data(), piece.lines.data() + piece.lines.size(), first && piece.offset == 0);
            inLongLine = true;
        } else {
            builder.lines(piece.lines, piece.offset == 0, inLongLine);
            inLongLine = false;
        }
        if (!checking && builder.beyondAscii()) {
            checking = true;
            reader.reread(piece.offset, [&utf8](std::string_view bytes) { utf8 = utf8 && isValidUtf8(bytes); });
        }
        if (checking && utf8)
            utf8 = isValidUtf8(piece.lines);
        first = false;
        if (piece.atEnd)
            break;
    }
    // Without a byte beyond ASCII in a headword either reading gives the same.
    return builder.finish(utf8 ? Encoding::Utf8 : Encoding::Windows1252);
}

SymbolIndex SymbolIndex::fromBytes(std::string_view bytes)
{
    Builder builder;
    builder.lines(bytes, true, false);
    return builder.finish(detectEncoding(bytes));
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
    return m_words.capacity() * sizeof(char32_t) + m_wordStart.capacity() * sizeof(std::uint32_t)
           + m_keys.capacity() * sizeof(char32_t) + m_nodes.capacity() * sizeof(Node)
           + m_slots.capacity() * sizeof(std::uint32_t) + m_byFirst.capacity() * sizeof(std::uint32_t)
           + m_firstStart.capacity() * sizeof(std::uint32_t);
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
        for (std::uint32_t i = 0; i < size() && out.size() < limit; ++i)
            out.push_back(i);
        return out;
    }
    if (m_firstStart.empty())
        return out;
    const std::size_t b = firstBucket(p[0]);
    for (std::size_t at = m_firstStart[b]; at < m_firstStart[b + 1]; ++at) {
        const std::uint32_t id = m_byFirst[at];
        const std::u32string_view h = headword(id);
        if (h.size() >= p.size() && h.substr(0, p.size()) == p) {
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
