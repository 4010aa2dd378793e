#pragma once
// The dictionary's headwords as an index, for reading a whole written dream
// against the dictionary and for offering headwords while a word is typed.
//
// Headword of a line: the text before the line's first TAB (the separator the
// dictionary uses); a line without a TAB gives its leading run of word
// characters. Headwords are lower-cased with the search's own rule
// (TextCodec.h), and the file is read and decoded as the search reads it
// (UTF-8 when the whole file is valid UTF-8, otherwise Windows-1252). A
// headword that comes again on a later line is the first one.
//
// Matching a text. A headword occurs where its words stand as whole words:
// preceded by the start of the text or a character that is not a word
// character, followed by the end or such a character, compared
// case-insensitively. Between its words any run of white space (spaces,
// tabs, line and paragraph breaks) stands for any other, so "snake in water"
// is found across a line break or a double space; any other character
// between words must be the same. Characters that are not word characters
// at either end of a headword ("mr.") are not required in the text. Where
// several headwords start at one place the longest wins, and the text is
// read on after it: matches never overlap ("snake in water" before
// "snake", and not also "water").
//
// Word characters: ASCII letters, digits and underscore, and beyond ASCII
// every character but white space and the punctuation and symbols of the
// common blocks. An apostrophe is not one: "dog's" holds the word "dog".
//
// The matcher walks a trie over word tokens, kept as a hash table of every
// headword and every proper word-prefix of a longer one: at each word of
// the text it looks up the first word, then the first two with their
// separator, and so on while a longer headword can still follow. A text of
// n characters costs O(n) lookups whatever the number of headwords.
//
// Headwords and keys are kept in UTF-8, a quarter of the memory of whole
// code points: building the index of a big dictionary is mostly filling
// fresh memory, so its size is its speed.

#include "core/LineReader.h"
#include "dictionary/PageArray.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

bool isWordChar(char32_t c) noexcept;
bool isSpaceChar(char32_t c) noexcept;

class SymbolIndex {
public:
    // One match in a text, in the text's own units (UTF-16 code units for
    // a UTF-16 text); `headword` indexes headwords().
    struct Match {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::uint32_t headword = 0;
    };

    SymbolIndex() = default;

    // Reads the dictionary at `path` (ReadError when it cannot be read).
    // `cancel`, when set, stops the reading early with an empty index.
    // `bufferBytes` and `longestPiece` are the reader's (LineReader.h).
    static SymbolIndex fromFile(const std::string& path, const std::atomic<bool>* cancel = nullptr,
                                std::size_t bufferBytes = core::kReadBuffer, std::size_t longestPiece = core::kLongestPiece);
    static SymbolIndex fromBytes(std::string_view bytes);

    std::size_t size() const { return m_headwords.size(); }
    // Headwords lower-cased, in file order, each once.
    std::u32string headword(std::size_t index) const;
    // The same in UTF-8, as the index keeps it.
    std::string_view headwordUtf8(std::size_t index) const
    {
        const Span& s = m_headwords[index];
        return std::string_view(m_words.data() + s.begin, s.length);
    }

    std::vector<Match> matches(std::u32string_view text) const;
    std::vector<Match> matches(std::u16string_view text) const;

    // Up to `limit` headwords that begin with `prefix` lower-cased (the
    // search's rule), in file order.
    std::vector<std::uint32_t> startingWith(std::u32string_view prefix, std::size_t limit) const;

    // Bytes the index holds, roughly.
    std::size_t memoryBytes() const;

private:
    // Where a headword's bytes lie in m_words.
    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t length = 0;
    };
    // A node of the trie that is more than a headword standing for itself:
    // a proper word-prefix of a longer headword, or a key that differs from
    // its headword ("mr." is found by "mr"). Its key lies in m_words, or in
    // m_keys when kInKeys is set in keyBegin.
    struct Node {
        std::uint32_t keyBegin = 0;
        std::uint32_t keyLength = 0;
        std::int32_t headword = -1; // -1: only a prefix of longer headwords
        bool extends = false;       // a longer headword goes on from here
    };
    // An open-addressing slot: what the key leads to, and a tag to pass
    // over other keys without reading them. The ref is a node's index + 1
    // with kNodeRef, or else a headword's index + 1 when the headword is
    // its own key and nothing longer goes on from it (nearly every
    // headword), so that most keys need no node. The tag is a key of one to
    // four bytes itself (kPackedRef), so that such keys, the ones that come
    // again most, are compared without reading them; for a longer key it is
    // the mixed hash's high half. A slot whose index is 0 is empty.
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t ref = 0;
    };
    static constexpr std::uint32_t kNodeRef = 0x80000000u;
    static constexpr std::uint32_t kPackedRef = 0x40000000u;
    static constexpr std::uint32_t kIndexMask = 0x3FFFFFFFu;
    static constexpr std::uint32_t kInKeys = 0x80000000u;
    // What a key found in the table leads to.
    struct Found {
        std::int32_t headword = -1;
        bool extends = false;
    };

    class Builder;
    std::string_view keyOf(std::uint32_t ref) const;
    void add(std::uint32_t begin, std::uint32_t length, std::string_view key, std::uint64_t hash,
             std::uint32_t keyBegin, char32_t first);
    void addPrefix(std::string_view prefix, std::uint32_t keyBegin);
    Slot& slotFor(std::string_view key, std::uint64_t hash);
    void reserveKeys(std::size_t keys);
    std::optional<Found> find(std::string_view key, std::uint64_t hash) const;
    bool sameKey(const Slot& slot, std::uint32_t tag, std::uint32_t packed, std::string_view key) const
    {
        if (slot.tag != tag)
            return false;
        if (slot.ref & kPackedRef)
            return packed != 0;
        return packed == 0 && keyOf(slot.ref) == key;
    }
    template <typename Char> std::vector<Match> matchText(std::basic_string_view<Char> text) const;

    // While a big dictionary is read, one thread adds words and another
    // fills the rest: each on cache lines of its own.
    alignas(64) PageArray<char> m_words; // the headwords' characters, lower-cased, in UTF-8
    alignas(64) PageArray<Span> m_headwords; // in file order
    std::string m_keys;           // keys that are not a headword as it stands
    std::vector<Node> m_nodes;
    std::size_t m_keyCount = 0;   // slots in use
    PageArray<Slot> m_slots;      // a power of two of them, at most two thirds used
    // Headwords by their first character (hashed), in file order: a prefix
    // is looked for only among those that share its first character. Each
    // bucket is a list from m_firstOf[bucket] through m_nextOf[headword].
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::vector<std::uint32_t> m_firstOf;
    // While building: headwords whose key came first with another headword.
    std::set<std::string> m_keyShared;
    std::vector<std::uint32_t> m_lastOf;
    PageArray<std::uint32_t> m_nextOf;
};

// The key a headword is matched by: white space runs made one space,
// characters that are not word characters trimmed from both ends. Empty
// when the headword holds no word character.
std::u32string matchKey(std::u32string_view lowered);

// One row of a reading: a headword found in a text, how often, where.
struct Symbol {
    std::uint32_t headword = 0;
    std::vector<SymbolIndex::Match> occurrences; // in text order
};

// The matches grouped by headword, in order of first appearance.
std::vector<Symbol> groupSymbols(const std::vector<SymbolIndex::Match>& matches);

// For each word, the search's answer as lookup(path, word) gives it, read
// from the file once. Throws ReadError.
std::vector<std::optional<std::u32string>> lookupEach(const std::string& path,
                                                      const std::vector<std::u32string>& words);
std::vector<std::optional<std::u32string>> lookupEachInBytes(std::string_view bytes,
                                                             const std::vector<std::u32string>& words);

} // namespace dict
