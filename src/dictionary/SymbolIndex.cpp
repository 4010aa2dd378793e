#include "SymbolIndex.h"

#include "Dictionary.h"
#include "LineReader.h"
#include "TextCodec.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unordered_map>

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

// FNV's low bits depend only on the low bits of what it hashed; a slot and
// its tag are taken from all of the hash, mixed.
inline std::uint64_t mixed(std::uint64_t h) noexcept
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// A key of one to eight characters, each below U+0100 and none NUL, one
// per byte: equal keys of that kind have equal packed forms, and their
// slots compare them without reading the key. 0 for any other key.
inline std::uint64_t packedKey(std::u32string_view key) noexcept
{
    if (key.size() > 8)
        return 0;
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == 0 || key[i] > 0xFF)
            return 0;
        packed |= std::uint64_t(key[i]) << (8 * i);
    }
    return packed;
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

namespace {

// Bytes of a line, by what they can be in a headword.
enum ByteKind : unsigned char {
    kWordByte = 0,   // an ASCII word character
    kOtherAscii = 1, // any other ASCII character (white space, punctuation)
    kHighByte = 2,   // beyond ASCII: its character depends on the file's encoding
};

struct ByteTables {
    unsigned char kind[256];
    char32_t lower[128];
    constexpr ByteTables() : kind(), lower()
    {
        for (int b = 0; b < 256; ++b) {
            const bool word = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
            kind[b] = b >= 0x80 ? kHighByte : word ? kWordByte : kOtherAscii;
        }
        for (int b = 0; b < 128; ++b)
            lower[b] = char32_t(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
};
constexpr ByteTables kBytes;

} // namespace

// Reads the headwords line by line as the file streams in, and builds the
// index as they come. A headword of plain ASCII word characters, the
// common case, reads the same in either encoding and is its own key: it
// is lower-cased, hashed and stored at once, and goes into the trie's
// table a few headwords later, its slot fetched meanwhile (the table is
// far larger than the caches). A headword with bytes beyond ASCII waits
// for the end, for the file's encoding: it depends on the whole file (so
// the file is checked for UTF-8 only once such a headword turns up, and
// then from its start). So that headwords keep their file order, every
// headword after one that waits waits too; as does one with white space
// or punctuation, whose key and word-prefixes are made at the end.
class SymbolIndex::Builder {
public:
    Builder() { m_index.reserveKeys(0); }

    // One line's bytes, without its CR LF.
    void line(const char* begin, const char* end, bool firstLine)
    {
        const auto* const b = reinterpret_cast<const unsigned char*>(begin);
        const auto* const e = reinterpret_cast<const unsigned char*>(end);
        const unsigned char* p = b;
        unsigned kinds = 0;
        while (p < e && *p != '\t')
            kinds |= kBytes.kind[*p++];
        const bool noTab = p == e;
        if (noTab) {
            // No TAB: the line's leading run of bytes that may be word
            // characters (beyond ASCII, decided once the encoding is known).
            p = b;
            kinds = 0;
            while (p < e && kBytes.kind[*p] != kOtherAscii)
                kinds |= kBytes.kind[*p++];
        }
        if (p == b)
            return;
        const auto length = static_cast<std::uint32_t>(p - b);
        if (kinds & kHighByte) {
            m_beyondAscii = true;
            startWaiting();
            m_later.push_back({static_cast<std::uint32_t>(m_entries.size()), static_cast<std::uint32_t>(m_raw.size()),
                               length, true, noTab, firstLine});
            m_raw.append(begin, length);
            m_entries.push_back({});
            return;
        }
        PageArray<char32_t>& words = m_index.m_words;
        const auto at = static_cast<std::uint32_t>(words.size());
        char32_t* out = words.extend(length);
        std::uint64_t h = kHashSeed;
        for (const unsigned char* q = b; q < p; ++q) {
            const char32_t c = kBytes.lower[*q];
            *out++ = c;
            h = hashStep(h, c);
        }
        if (kinds & kOtherAscii) { // white space or punctuation: the key is made at the end
            startWaiting();
            m_later.push_back({static_cast<std::uint32_t>(m_entries.size()), 0, 0, false, false, false});
        }
        if (m_waiting) {
            m_entries.push_back({h, at, length});
            return;
        }
        m_batch.push_back({h, at, length});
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
        addBatch();
    }

    // Sizes the trie's table for about this many headwords in all, from
    // how many came in how many bytes (after the first piece of a file).
    void expect(std::uint64_t headwordsSoFar, std::uint64_t bytesSoFar, std::uint64_t bytes)
    {
        if (bytesSoFar > 0)
            m_index.reserveKeys(std::size_t(headwordsSoFar * bytes / bytesSoFar + 1024));
    }
    std::size_t headwordsSoFar() const { return m_index.m_headwords.size() + m_batch.size() + m_entries.size(); }

    bool beyondAscii() const { return m_beyondAscii; }

    SymbolIndex finish(Encoding encoding);

private:
    static constexpr std::size_t kAhead = 16; // headwords: how far ahead a slot is fetched

    struct Entry {
        std::uint64_t hash = 0;  // of the key
        std::uint32_t begin = 0; // of the headword in the index's m_words
        std::uint32_t length = 0;
    };
    // A headword made at the end.
    struct Later {
        std::uint32_t entry = 0;    // in m_entries
        std::uint32_t rawBegin = 0; // bytes in m_raw, when not decoded yet
        std::uint32_t rawLength = 0;
        bool raw = false;
        bool noTab = false;     // the headword is the line's first word
        bool firstLine = false; // from the file's first line (a byte-order mark may start it)
    };

    // The headwords of the batch into the table, in file order, each slot
    // fetched a few headwords ahead.
    void addBatch()
    {
        const std::size_t n = m_batch.size();
        const std::size_t mask = m_index.m_slots.size() - 1;
        for (std::size_t i = 0; i < std::min<std::size_t>(kAhead, n); ++i)
            __builtin_prefetch(&m_index.m_slots[mixed(m_batch[i].hash) & mask]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(&m_index.m_slots[mixed(m_batch[i + kAhead].hash) & mask]);
            const Entry& e = m_batch[i];
            m_index.add(e.begin, e.length, std::u32string_view(m_index.m_words.data() + e.begin, e.length), e.hash,
                        e.begin);
        }
        m_batch.clear();
    }
    void startWaiting()
    {
        addBatch();
        m_waiting = true;
    }

    SymbolIndex m_index;
    std::vector<Entry> m_batch; // headwords of the piece being read, to go into the table
    bool m_waiting = false;
    PageArray<Entry> m_entries; // headwords that wait, in file order
    std::vector<Later> m_later; // those of them made at the end
    std::string m_raw;
    bool m_beyondAscii = false;
};

SymbolIndex SymbolIndex::Builder::finish(Encoding encoding)
{
    startWaiting();
    SymbolIndex& index = m_index;
    // Headwords that waited for the encoding, decoded; keys made.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys(m_later.size()); // in m_keys, or (0, 0): the headword
    std::vector<bool> ownKey(m_later.size());
    std::u32string key;
    for (std::size_t l = 0; l < m_later.size(); ++l) {
        const Later& later = m_later[l];
        Entry& entry = m_entries[later.entry];
        if (later.raw) {
            const auto* p = reinterpret_cast<const unsigned char*>(m_raw.data()) + later.rawBegin;
            const auto* const stop = p + later.rawLength;
            if (later.firstLine && encoding == Encoding::Utf8 && later.rawLength >= 3
                && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
                p += 3; // the byte-order mark is no part of the text
            entry.begin = static_cast<std::uint32_t>(index.m_words.size());
            while (p < stop) {
                std::size_t length = 1;
                const char32_t c = decodeAt(p, std::size_t(stop - p), encoding, length);
                if (later.noTab && !isWordChar(c))
                    break;
                index.m_words.push_back(toLower(c));
                p += length;
            }
            entry.length = static_cast<std::uint32_t>(index.m_words.size() - entry.begin);
        }
        const std::u32string_view word(index.m_words.data() + entry.begin, entry.length);
        const bool plain = !word.empty() && isWordChar(word.front()) && isWordChar(word.back())
                           && std::none_of(word.begin(), word.end(), [](char32_t c) { return isSpaceChar(c); });
        ownKey[l] = plain;
        key = plain ? std::u32string(word) : matchKey(word);
        if (!plain) {
            keys[l] = {static_cast<std::uint32_t>(index.m_keys.size()), static_cast<std::uint32_t>(key.size())};
            index.m_keys.append(key);
        }
        entry.hash = hashOf(key);
    }
    std::size_t next = 0; // in m_later
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        const std::u32string_view word(index.m_words.data() + entry.begin, entry.length);
        std::u32string_view k = word;
        std::uint32_t keyBegin = entry.begin;
        if (next < m_later.size() && m_later[next].entry == i) {
            if (!ownKey[next]) {
                k = std::u32string_view(index.m_keys).substr(keys[next].first, keys[next].second);
                keyBegin = keys[next].first | kInKeys;
            }
            ++next;
            for (std::size_t c = 1; c < k.size(); ++c) {
                if (isWordChar(k[c - 1]) && !isWordChar(k[c])) {
                    const std::u32string_view prefix = k.substr(0, c);
                    const Slot& slot = index.insert(prefix, hashOf(prefix), keyBegin);
                    index.m_nodes[(slot.node & ~kOwnHeadword) - 1].extends = true;
                }
            }
        }
        index.add(entry.begin, entry.length, k, entry.hash, keyBegin);
    }
    index.m_keyShared = {};
    return std::move(m_index);
}

// The headword at m_words[begin, begin + length), matched by `key` (which
// lies at `keyBegin`, see insert()).
void SymbolIndex::add(std::uint32_t begin, std::uint32_t length, std::u32string_view key, std::uint64_t hash,
                      std::uint32_t keyBegin)
{
    if (length == 0)
        return;
    const auto id = static_cast<std::uint32_t>(m_headwords.size());
    if (!key.empty()) {
        Slot& slot = insert(key, hash, keyBegin);
        const bool wordIsKey = keyBegin == begin; // the key is the headword itself
        if (wordIsKey && (slot.node & kOwnHeadword))
            return; // the same headword again, known without reading the node
        Node& node = m_nodes[(slot.node & ~kOwnHeadword) - 1];
        const std::u32string_view word(m_words.data() + begin, length);
        if (node.headword >= 0) {
            if (headword(std::size_t(node.headword)) == word)
                return; // the same headword again
            // Another headword with the same key ("mr." and "mr") came
            // first; the key matches that one, and this one is listed once.
            if (!m_keyShared.emplace(word).second)
                return;
        } else {
            node.headword = static_cast<std::int32_t>(id);
            if (wordIsKey)
                slot.node |= kOwnHeadword;
        }
    }
    m_headwords.push_back({begin, length});
    // Linked behind the last headword of its bucket, which is seldom far back.
    if (m_firstOf.empty()) {
        m_firstOf.assign(kFirstBuckets, kNone);
        m_lastOf.assign(kFirstBuckets, kNone);
    }
    const std::size_t b = firstBucket(m_words[begin]);
    m_nextOf.push_back(kNone);
    if (m_lastOf[b] == kNone)
        m_firstOf[b] = id;
    else
        m_nextOf[m_lastOf[b]] = id;
    m_lastOf[b] = id;
}

SymbolIndex SymbolIndex::fromFile(const std::string& path, const std::atomic<bool>* cancel, std::size_t bufferBytes,
                                  std::size_t longestPiece)
{
    const std::size_t head = 4096; // bytes: the most of a long line's start a headword is taken from
    LineReader reader(path, bufferBytes, std::max(longestPiece, head));
    struct stat st {};
    const std::uint64_t fileBytes = ::stat(path.c_str(), &st) == 0 ? std::uint64_t(st.st_size) : 0;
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
        if (piece.offset == 0)
            builder.expect(builder.headwordsSoFar(), piece.lines.size(), fileBytes);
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

std::u32string_view SymbolIndex::keyOf(const Node& node) const
{
    if (node.keyBegin & kInKeys)
        return std::u32string_view(m_keys).substr(node.keyBegin & ~kInKeys, node.keyLength);
    return words().substr(node.keyBegin, node.keyLength);
}

// `keyBegin`: where `key` lies, should it be new (m_words, or m_keys with
// kInKeys). The table has room: the builder sized it for every key.
SymbolIndex::Slot& SymbolIndex::insert(std::u32string_view key, std::uint64_t hash, std::uint32_t keyBegin)
{
    if ((m_nodes.size() + 1) * 3 > m_slots.size() * 2)
        reserveKeys(std::max<std::size_t>(m_nodes.size() * 2, 1024));
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t m = mixed(hash);
    const auto tag = static_cast<std::uint32_t>(m >> 32);
    const std::uint64_t packed = packedKey(key);
    for (std::size_t s = m & mask;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.node == 0) {
            Node node;
            node.keyBegin = keyBegin;
            node.keyLength = static_cast<std::uint32_t>(key.size());
            m_nodes.push_back(node);
            slot = {tag, static_cast<std::uint32_t>(m_nodes.size()), packed};
            return slot;
        }
        if (slot.tag == tag && slot.packed == packed
            && (packed != 0 || keyOf(m_nodes[(slot.node & ~kOwnHeadword) - 1]) == key))
            return slot;
    }
}

// Room for `keys` keys in all, with the table at most two thirds full.
void SymbolIndex::reserveKeys(std::size_t keys)
{
    std::size_t slots = 1024;
    while (slots * 2 < keys * 3)
        slots *= 2;
    if (slots <= m_slots.size())
        return;
    PageArray<Slot> table(slots);
    table.extend(slots);
    const std::size_t mask = slots - 1;
    for (const Slot& old : m_slots) {
        if (old.node == 0)
            continue;
        const std::uint64_t m = mixed(hashOf(keyOf(m_nodes[(old.node & ~kOwnHeadword) - 1])));
        std::size_t s = m & mask;
        while (table[s].node != 0)
            s = (s + 1) & mask;
        table[s] = old;
    }
    m_slots = std::move(table);
    m_nodes.reserve(keys);
    m_headwords.reserve(keys);
    m_nextOf.reserve(keys);
}

const SymbolIndex::Node* SymbolIndex::find(std::u32string_view key, std::uint64_t hash) const
{
    if (m_slots.empty())
        return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t m = mixed(hash);
    const auto tag = static_cast<std::uint32_t>(m >> 32);
    const std::uint64_t packed = packedKey(key);
    for (std::size_t s = m & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.node == 0)
            return nullptr;
        if (slot.tag == tag && slot.packed == packed) {
            const Node& node = m_nodes[(slot.node & ~kOwnHeadword) - 1];
            if (packed != 0 || keyOf(node) == key)
                return &node;
        }
    }
}

std::size_t SymbolIndex::memoryBytes() const
{
    return m_words.memoryBytes() + m_headwords.memoryBytes() + m_keys.capacity() * sizeof(char32_t)
           + m_nodes.memoryBytes() + m_slots.memoryBytes() + m_nextOf.memoryBytes()
           + (m_firstOf.capacity() + m_lastOf.capacity()) * sizeof(std::uint32_t);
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
    if (m_firstOf.empty())
        return out;
    for (std::uint32_t id = m_firstOf[firstBucket(p[0])]; id != kNone; id = m_nextOf[id]) {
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
