#include "dictionary/SymbolIndex.h"

#include "dictionary/Dictionary.h"
#include "dictionary/HandOffThread.h"
#include "core/LineReader.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dict {

using namespace core;

namespace {

constexpr std::uint64_t kHashSeed = 0xcbf29ce484222325ULL;
constexpr std::size_t kFirstBuckets = 4096;
// Bytes: a dictionary larger than this is indexed on two threads.
constexpr std::uint64_t kAsideFrom = 4 * 1024 * 1024;

inline std::uint64_t load64(const char* p) noexcept
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint64_t load32(const char* p) noexcept
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Up to eight bytes as a number, the missing ones zero; at most three loads,
// none past the end.
inline std::uint64_t loadUpTo8(const char* p, std::size_t n) noexcept
{
    if (n >= 8)
        return load64(p);
    if (n >= 4)
        return load32(p) | (load32(p + n - 4) << (8 * (n - 4)));
    if (n == 0)
        return 0;
    const auto byte = [p](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdULL;

inline std::uint64_t hashStart(std::size_t n) noexcept
{
    return kHashSeed ^ (n * 0x9E3779B97F4A7C15ULL);
}

// Sixteen bytes into the hash, as two numbers.
inline std::uint64_t hashStep(std::uint64_t h, std::uint64_t low, std::uint64_t high) noexcept
{
    h = (h ^ low) * kMultiplier;
    h ^= h >> 29;
    h = (h ^ high) * kMultiplier;
    return h ^ (h >> 32);
}

// The index's keys are UTF-8, hashed sixteen bytes at a time, the last
// sixteen or fewer bytes with the missing ones zero: a headword is seldom
// longer, and the reader hashes one from the sixteen bytes it has read at
// once (Block16). Slots and tags take the hash mixed.
inline std::uint64_t hashOf(std::string_view s) noexcept
{
    const char* p = s.data();
    std::size_t n = s.size();
    std::uint64_t h = hashStart(n);
    for (; n > 16; p += 16, n -= 16)
        h = hashStep(h, load64(p), load64(p + 8));
    return hashStep(h, loadUpTo8(p, std::min<std::size_t>(n, 8)), n > 8 ? loadUpTo8(p + 8, n - 8) : 0);
}

// For the words looked up by lookupEachInBytes(), found by their views.
struct Hash32 : std::hash<std::u32string_view> {
    using is_transparent = void;
};

// A slot and its tag are taken from all of the hash, mixed once more, so
// that every bit of the key counts in both.
inline std::uint64_t mixed(std::uint64_t h) noexcept
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// A key of one to four bytes, none NUL, as a number (never 0); 0 for any
// other key.
inline std::uint32_t packedKey(std::string_view key) noexcept
{
    if (key.size() > 4)
        return 0;
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == 0)
            return 0;
        packed |= std::uint32_t(static_cast<unsigned char>(key[i])) << (8 * i);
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
    unsigned char lower[128];
    constexpr ByteTables() : kind(), lower()
    {
        for (int b = 0; b < 256; ++b) {
            const bool word = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
            kind[b] = b >= 0x80 ? kHighByte : word ? kWordByte : kOtherAscii;
        }
        for (int b = 0; b < 128; ++b)
            lower[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
};
constexpr ByteTables kBytes;

#if defined(__SSE2__)
// Sixteen bytes of a line at once: where the first TAB is, whether the
// bytes before it are all ASCII word characters, and those lower-cased.
class Block16 {
public:
    explicit Block16(const unsigned char* p)
        : m_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))
    {
        // Bytes beyond ASCII are negative as signed: outside every range below.
        const auto in = [this](char low, char high) {
            return _mm_and_si128(_mm_cmpgt_epi8(m_bytes, _mm_set1_epi8(char(low - 1))),
                                 _mm_cmplt_epi8(m_bytes, _mm_set1_epi8(char(high + 1))));
        };
        m_upper = in('A', 'Z');
        const __m128i word = _mm_or_si128(_mm_or_si128(m_upper, in('a', 'z')),
                                          _mm_or_si128(in('0', '9'), _mm_cmpeq_epi8(m_bytes, _mm_set1_epi8('_'))));
        m_word = static_cast<unsigned>(_mm_movemask_epi8(word));
        m_tab = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(m_bytes, _mm_set1_epi8('\t'))));
    }
    // 16 when there is none.
    unsigned firstTab() const { return m_tab ? static_cast<unsigned>(__builtin_ctz(m_tab)) : 16; }
    bool plainBefore(unsigned n) const
    {
        const unsigned wanted = (1u << n) - 1;
        return (m_word & wanted) == wanted;
    }
    void storeLowered(char* out) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lowered()); }
    // hashOf() of the first n lower-cased bytes, 0 < n < 16.
    std::uint64_t hashLowered(unsigned n) const
    {
        const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i kept = _mm_and_si128(lowered(), _mm_cmpgt_epi8(_mm_set1_epi8(char(n)), index));
        const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(kept));
        const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(kept, kept)));
        return hashStep(hashStart(n), low, high);
    }

private:
    __m128i lowered() const { return _mm_or_si128(m_bytes, _mm_and_si128(m_upper, _mm_set1_epi8(0x20))); }

    __m128i m_bytes;
    __m128i m_upper;
    unsigned m_word = 0;
    unsigned m_tab = 0;
};
#endif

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
        if (!quickLine(reinterpret_cast<const unsigned char*>(begin), reinterpret_cast<const unsigned char*>(end)))
            slowLine(begin, end, firstLine);
    }

    // Nearly every line of a big dictionary: a headword of under 16 ASCII
    // word characters and a TAB, read at once; false for any other line.
    [[gnu::always_inline]] bool quickLine(const unsigned char* b, const unsigned char* e)
    {
#if defined(__SSE2__)
        PageArray<char>& words = m_index.m_words;
        if (e - b < 16 || words.size() + 16 > words.capacity())
            return false;
        const Block16 block(b);
        const unsigned length = block.firstTab();
        if (length == 0 || length >= 16 || !block.plainBefore(length))
            return false;
        const auto at = static_cast<std::uint32_t>(words.size());
        block.storeLowered(words.end()); // the bytes after the headword are written over by the next one
        words.extend(length);
        plain(at, length, kBytes.lower[*b], block.hashLowered(length));
        return true;
#else
        (void)b;
        (void)e;
        return false;
#endif
    }

    [[gnu::noinline]] void slowLine(const char* begin, const char* end, bool firstLine)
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
        PageArray<char>& words = m_index.m_words;
        if (m_inserter && words.size() + length > words.capacity())
            m_inserter->drain(); // the inserter reads the words: they move only while it waits
        const auto at = static_cast<std::uint32_t>(words.size());
        char* const out = words.extend(length);
        for (std::uint32_t i = 0; i < length; ++i)
            out[i] = static_cast<char>(kBytes.lower[b[i]]);
        if (kinds & kOtherAscii) { // white space or punctuation: the key is made at the end
            startWaiting();
            m_later.push_back({static_cast<std::uint32_t>(m_entries.size()), 0, 0, false, false, false});
        }
        plain(at, length, kBytes.lower[*b], hashOf(std::string_view(out, length)));
    }

    // An ASCII headword, lower-cased at m_words[at], beginning with `first`
    // (not read back from there: it may not have been written yet).
    [[gnu::always_inline]] void plain(std::uint32_t at, std::uint32_t length, char32_t first, std::uint64_t hash)
    {
        if (m_waiting)
            m_entries.push_back({hash, at, length, first});
        else
            m_batch.push_back({hash, at, length, first});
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

    // The headwords read so far on their way into the table.
    void flush() { addBatch(false); }

    // Sizes the trie's table for about this many headwords in all, from
    // how many came in how many bytes (after the first piece of a file).
    void expect(std::uint64_t headwordsSoFar, std::uint64_t bytesSoFar, std::uint64_t bytes)
    {
        if (bytesSoFar > 0)
            m_index.reserveKeys(std::size_t(headwordsSoFar * bytes / bytesSoFar + 1024));
    }
    std::size_t headwordsSoFar() const { return m_index.m_headwords.size() + m_batch.size() + m_entries.size(); }

    bool beyondAscii() const { return m_beyondAscii; }

    // From now on the table is filled on a thread of its own, beside the
    // reading; `wordBytes`: about as many bytes of headwords as will come,
    // room that is kept so that the words never move while it runs.
    void insertAside(std::size_t wordBytes)
    {
        m_index.m_words.reserve(wordBytes);
        m_inserter = std::make_unique<HandOffThread<std::vector<Entry>>>(
            [this](std::vector<Entry>& batch) { insert(batch); }, 8);
    }

    SymbolIndex finish(Encoding encoding);

private:
    static constexpr std::size_t kAhead = 16; // headwords: how far ahead a slot is fetched
    static constexpr std::size_t kBatch = 2048; // headwords handed to the inserter at once

    // A headword, on its way into the table or waiting for the end. It
    // carries its hash and first character, so that the inserter reads no
    // word the reader has just written (the cache line would have to come
    // over from the other core).
    struct Entry {
        std::uint64_t hash = 0;  // of the key
        std::uint32_t begin = 0; // of the headword in the index's m_words
        std::uint32_t length = 0;
        char32_t first = 0;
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

    // The batch into the table, now or on the inserter's thread; there,
    // once it is big enough that handing it over costs little (`all`: in
    // any case).
    void addBatch(bool all)
    {
        if (m_batch.empty())
            return;
        if (!m_inserter) {
            insert(m_batch);
            m_batch.clear();
        } else if (all || m_batch.size() >= kBatch) {
            m_inserter->hand(std::move(m_batch));
            m_batch = m_inserter->recycled();
            m_batch.clear();
        }
    }
    // The headwords of a batch hashed and into the table, in file order,
    // each slot fetched a few headwords ahead.
    void insert(const std::vector<Entry>& batch)
    {
        const std::size_t n = batch.size();
        const std::size_t mask = m_index.m_slots.size() - 1;
        // Read once: the reader changes the words' size on the same cache line.
        const char* const words = m_index.m_words.data();
        for (std::size_t i = 0; i < std::min<std::size_t>(kAhead, n); ++i)
            __builtin_prefetch(&m_index.m_slots[mixed(batch[i].hash) & mask]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(&m_index.m_slots[mixed(batch[i + kAhead].hash) & mask]);
            const Entry& e = batch[i];
            m_index.add(e.begin, e.length, std::string_view(words + e.begin, e.length), e.hash, e.begin, e.first);
        }
    }
    void startWaiting()
    {
        addBatch(true);
        m_waiting = true;
    }

    SymbolIndex m_index;
    alignas(64) std::vector<Entry> m_batch; // headwords of the piece being read, to go into the table
    alignas(64) bool m_waiting = false;
    PageArray<Entry> m_entries; // headwords that wait, in file order
    std::vector<Later> m_later; // those of them made at the end
    std::string m_raw;
    bool m_beyondAscii = false;
    // Declared last, so that it ends before what it works on goes.
    std::unique_ptr<HandOffThread<std::vector<Entry>>> m_inserter;
};

SymbolIndex SymbolIndex::Builder::finish(Encoding encoding)
{
    startWaiting();
    if (m_inserter) {
        m_inserter->finish();
        m_inserter.reset();
    }
    SymbolIndex& index = m_index;
    // Headwords that waited for the encoding, decoded; keys made.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys(m_later.size()); // in m_keys
    std::vector<bool> ownKey(m_later.size());
    std::vector<bool> oneWord(m_later.size()); // nothing but word characters: no word-prefixes
    std::u32string word;
    for (std::size_t l = 0; l < m_later.size(); ++l) {
        const Later& later = m_later[l];
        Entry& entry = m_entries[later.entry];
        word.clear();
        if (later.raw) {
            const auto* p = reinterpret_cast<const unsigned char*>(m_raw.data()) + later.rawBegin;
            const auto* const stop = p + later.rawLength;
            if (later.firstLine && encoding == Encoding::Utf8 && later.rawLength >= 3
                && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
                p += 3; // the byte-order mark is no part of the text
            while (p < stop) {
                std::size_t length = 1;
                const char32_t c = decodeAt(p, std::size_t(stop - p), encoding, length);
                if (later.noTab && !isWordChar(c))
                    break;
                word.push_back(toLower(c));
                p += length;
            }
            entry.begin = static_cast<std::uint32_t>(index.m_words.size());
            for (char32_t c : word)
                appendUtf8(index.m_words, c);
            entry.length = static_cast<std::uint32_t>(index.m_words.size() - entry.begin);
        } else { // plain ASCII, lower-cased already
            for (std::uint32_t i = 0; i < entry.length; ++i)
                word.push_back(static_cast<unsigned char>(index.m_words[entry.begin + i]));
        }
        entry.first = word.empty() ? 0 : word.front();
        const bool plain = !word.empty() && isWordChar(word.front()) && isWordChar(word.back())
                           && std::none_of(word.begin(), word.end(), [](char32_t c) { return isSpaceChar(c); });
        ownKey[l] = plain;
        oneWord[l] = plain && std::all_of(word.begin(), word.end(), [](char32_t c) { return isWordChar(c); });
        if (plain) {
            entry.hash = hashOf(std::string_view(index.m_words.data() + entry.begin, entry.length));
        } else {
            const std::string key = toUtf8(matchKey(word));
            keys[l] = {static_cast<std::uint32_t>(index.m_keys.size()), static_cast<std::uint32_t>(key.size())};
            index.m_keys.append(key);
            entry.hash = hashOf(key);
        }
    }
    std::size_t next = 0; // in m_later
    const std::size_t mask = index.m_slots.size() - 1; // (a prefix may grow the table: a wasted fetch then)
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (i + kAhead < m_entries.size())
            __builtin_prefetch(&index.m_slots[mixed(m_entries[i + kAhead].hash) & mask]);
        const Entry& entry = m_entries[i];
        std::uint32_t keyBegin = entry.begin;
        std::string_view k(index.m_words.data() + entry.begin, entry.length);
        if (next < m_later.size() && m_later[next].entry == i) {
            if (!ownKey[next]) {
                keyBegin = keys[next].first | kInKeys;
                k = std::string_view(index.m_keys).substr(keys[next].first, keys[next].second);
            }
            // Each word-prefix of the key ("snake", "snake in" of "snake in
            // water", "x" of "x-ray") leads on to it.
            bool inWord = false;
            for (std::size_t at = 0; !oneWord[next] && at < k.size();) {
                std::size_t length = 1;
                const auto* p = reinterpret_cast<const unsigned char*>(k.data()) + at;
                const bool wordChar = isWordChar(decodeAt(p, k.size() - at, Encoding::Utf8, length));
                if (inWord && !wordChar)
                    index.addPrefix(k.substr(0, at), keyBegin);
                inWord = wordChar;
                at += length;
            }
            ++next;
        }
        index.add(entry.begin, entry.length, k, entry.hash, keyBegin, entry.first);
    }
    index.m_keyShared = {};
    return std::move(m_index);
}

// The headword at m_words[begin, begin + length), whose first character is
// `first`, matched by `key` (which lies at `keyBegin`: in m_words, or in
// m_keys with kInKeys).
void SymbolIndex::add(std::uint32_t begin, std::uint32_t length, std::string_view key, std::uint64_t hash,
                      std::uint32_t keyBegin, char32_t first)
{
    if (length == 0)
        return;
    const auto id = static_cast<std::uint32_t>(m_headwords.size());
    if (!key.empty()) {
        Slot& slot = slotFor(key, hash);
        const bool wordIsKey = keyBegin == begin; // the key is the headword itself
        if ((slot.ref & kIndexMask) == 0) {
            if (wordIsKey) {
                slot.ref |= id + 1;
            } else {
                m_nodes.push_back({keyBegin, static_cast<std::uint32_t>(key.size()), static_cast<std::int32_t>(id), false});
                slot.ref |= kNodeRef | static_cast<std::uint32_t>(m_nodes.size());
            }
        } else {
            std::int32_t earlier = -1;
            if (slot.ref & kNodeRef) {
                Node& node = m_nodes[(slot.ref & kIndexMask) - 1];
                if (node.headword < 0)
                    node.headword = static_cast<std::int32_t>(id);
                earlier = node.headword;
            } else {
                if (wordIsKey)
                    return; // the same headword again, known without reading it
                earlier = static_cast<std::int32_t>((slot.ref & kIndexMask) - 1);
            }
            if (earlier != static_cast<std::int32_t>(id)) {
                const std::string_view word(m_words.data() + begin, length);
                if (headwordUtf8(std::size_t(earlier)) == word)
                    return; // the same headword again
                // Another headword with the same key ("mr." and "mr") came
                // first; the key matches that one, and this one is listed once.
                if (!m_keyShared.emplace(word).second)
                    return;
            }
        }
    }
    m_headwords.push_back({begin, length});
    // Linked behind the last headword of its bucket, which is seldom far back.
    if (m_firstOf.empty()) {
        m_firstOf.assign(kFirstBuckets, kNone);
        m_lastOf.assign(kFirstBuckets, kNone);
    }
    const std::size_t b = firstBucket(first);
    m_nextOf.push_back(kNone);
    if (m_lastOf[b] == kNone)
        m_firstOf[b] = id;
    else
        m_nextOf[m_lastOf[b]] = id;
    m_lastOf[b] = id;
}

// A proper word-prefix of a longer headword's key, lying at `keyBegin`.
void SymbolIndex::addPrefix(std::string_view prefix, std::uint32_t keyBegin)
{
    Slot& slot = slotFor(prefix, hashOf(prefix));
    const std::uint32_t index = slot.ref & kIndexMask;
    if (index == 0) {
        m_nodes.push_back({keyBegin, static_cast<std::uint32_t>(prefix.size()), -1, true});
    } else if (!(slot.ref & kNodeRef)) { // a headword that stood for itself alone
        const Span& h = m_headwords[index - 1];
        m_nodes.push_back({h.begin, h.length, static_cast<std::int32_t>(index - 1), true});
    } else {
        m_nodes[index - 1].extends = true;
        return;
    }
    slot.ref = (slot.ref & kPackedRef) | kNodeRef | static_cast<std::uint32_t>(m_nodes.size());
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
        if (piece.offset == 0) {
            // The table sized before its first key, and filled beside the
            // reading from its first key on: the thread that fills it is
            // the one that takes its fresh memory in.
            builder.expect(builder.headwordsSoFar(), piece.lines.size(), fileBytes);
            if (!piece.atEnd && fileBytes > kAsideFrom)
                builder.insertAside(std::size_t(std::min<std::uint64_t>(fileBytes, 0xFFFFFFFFu)));
        }
        builder.flush();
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

std::u32string SymbolIndex::headword(std::size_t index) const
{
    return decode(headwordUtf8(index), Encoding::Utf8);
}

std::string_view SymbolIndex::keyOf(std::uint32_t ref) const
{
    if (!(ref & kNodeRef))
        return headwordUtf8((ref & kIndexMask) - 1);
    const Node& node = m_nodes[(ref & kIndexMask) - 1];
    if (node.keyBegin & kInKeys)
        return std::string_view(m_keys).substr(node.keyBegin & ~kInKeys, node.keyLength);
    return std::string_view(m_words.data() + node.keyBegin, node.keyLength);
}

// The slot of `key`, or the empty slot it goes into, its tag set: the
// caller then adds the index to its ref.
SymbolIndex::Slot& SymbolIndex::slotFor(std::string_view key, std::uint64_t hash)
{
    if ((m_keyCount + 1) * 3 > m_slots.size() * 2)
        reserveKeys(std::max<std::size_t>(m_keyCount * 2, 1024));
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t m = mixed(hash);
    const std::uint32_t packed = packedKey(key);
    const std::uint32_t tag = packed != 0 ? packed : static_cast<std::uint32_t>(m >> 32);
    for (std::size_t s = m & mask;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.ref == 0) {
            slot = {tag, packed != 0 ? kPackedRef : 0};
            ++m_keyCount;
            return slot;
        }
        if (sameKey(slot, tag, packed, key))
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
        if (old.ref == 0)
            continue;
        std::size_t s = mixed(hashOf(keyOf(old.ref))) & mask; // (a packed key is its own tag)
        while (table[s].ref != 0)
            s = (s + 1) & mask;
        table[s] = old;
    }
    m_slots = std::move(table);
    m_headwords.reserve(keys);
    m_nextOf.reserve(keys);
}

std::optional<SymbolIndex::Found> SymbolIndex::find(std::string_view key, std::uint64_t hash) const
{
    if (m_slots.empty())
        return std::nullopt;
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t m = mixed(hash);
    const std::uint32_t packed = packedKey(key);
    const std::uint32_t tag = packed != 0 ? packed : static_cast<std::uint32_t>(m >> 32);
    for (std::size_t s = m & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.ref == 0)
            return std::nullopt;
        if (sameKey(slot, tag, packed, key)) {
            if (!(slot.ref & kNodeRef))
                return Found{static_cast<std::int32_t>((slot.ref & kIndexMask) - 1), false};
            const Node& node = m_nodes[(slot.ref & kIndexMask) - 1];
            return Found{node.headword, node.extends};
        }
    }
}

std::size_t SymbolIndex::memoryBytes() const
{
    return m_words.memoryBytes() + m_headwords.memoryBytes() + m_keys.capacity() + m_nodes.capacity() * sizeof(Node)
           + m_slots.memoryBytes() + m_nextOf.memoryBytes()
           + (m_firstOf.capacity() + m_lastOf.capacity()) * sizeof(std::uint32_t);
}

// --- Matching ---------------------------------------------------------------

template <typename Char>
std::vector<SymbolIndex::Match> SymbolIndex::matchText(std::basic_string_view<Char> text) const
{
    std::vector<Match> out;
    if (m_keyCount == 0)
        return out;
    const std::size_t n = text.size();
    std::string buffer;
    std::size_t i = 0;
    std::size_t length = 1;
    // Appends the word at `j` to the buffer; returns where it ends.
    auto readWord = [&](std::size_t j) {
        while (j < n) {
            const char32_t c = charAt(text, j, length);
            if (!isWordChar(c))
                break;
            if (c < 0x80)
                buffer.push_back(static_cast<char>(kBytes.lower[c]));
            else
                appendUtf8(buffer, toLower(c));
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
        std::size_t j = readWord(i);
        const std::size_t firstWordEnd = j;
        std::size_t bestEnd = 0;
        std::int32_t best = -1;
        for (;;) {
            const std::optional<Found> node = find(buffer, hashOf(buffer));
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
                    if (!space)
                        buffer.push_back(' ');
                    space = true;
                } else {
                    appendUtf8(buffer, toLower(s));
                    space = false;
                }
                k += length;
            }
            if (k >= n)
                break;
            j = readWord(k);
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
    const std::u32string lowered = toLower(prefix);
    const std::string p = toUtf8(lowered);
    if (p.empty()) {
        for (std::uint32_t i = 0; i < size() && out.size() < limit; ++i)
            out.push_back(i);
        return out;
    }
    if (m_firstOf.empty())
        return out;
    for (std::uint32_t id = m_firstOf[firstBucket(lowered[0])]; id != kNone; id = m_nextOf[id]) {
        const std::string_view h = headwordUtf8(id);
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
    // Each distinct word, with the places in `words` it answers.
    std::unordered_map<std::u32string, std::vector<std::size_t>, Hash32, std::equal_to<>> wanted;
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
