#include "dictionary/SymbolReading.h"

#include "core/LineReader.h"
#include "core/ReadError.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unordered_set>

namespace dict {

using namespace core;

namespace {

// Words that, standing right before a marked headword, make it the thing
// rather than the everyday word: "a saw", "my back", "two wells", "the old
// well".
const std::unordered_set<std::string_view>& determiners()
{
    static const std::unordered_set<std::string_view> words = {
        "a", "an", "the", "my", "your", "his", "her", "its", "our", "their", "whose", "this", "these", "those",
        "another", "each", "every", "both", "several", "many", "few", "dozen", "two", "three", "four", "five",
        "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
        "seventeen", "eighteen", "nineteen", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty",
        "ninety", "hundred",
    };
    return words;
}

const std::unordered_set<std::string_view>& adjectives()
{
    static const std::unordered_set<std::string_view> words = {
        "abandoned", "ancient", "beautiful", "big", "black", "blue", "broken", "brown", "burning", "clean",
        "closed", "cold", "dark", "dead", "deep", "dirty", "dried", "dry", "dull", "electric", "empty", "enormous",
        "fallen", "fast", "favorite", "first", "flooded", "forgotten", "fresh", "frozen", "full", "giant", "golden",
        "gray", "great", "green", "grey", "haunted", "heavy", "hidden", "high", "hot", "huge", "iron", "large",
        "last", "little", "long", "low", "magic", "metal", "muddy", "new", "next", "old", "open", "orange", "other",
        "own", "pink", "purple", "red", "rotten", "rough", "rusted", "rusty", "sacred", "same", "second", "secret",
        "shallow", "sharp", "short", "silver", "single", "slow", "small", "stolen", "stone", "strange", "strong",
        "sunken", "swollen", "tall", "third", "tiny", "ugly", "warm", "weak", "wet", "white", "whole", "wide",
        "wild", "wishing", "wooden", "yellow", "young",
    };
    return words;
}

// Adverbs and pronouns that look like adjectives by their ending.
const std::unordered_set<std::string_view>& notAdjectives()
{
    static const std::unordered_set<std::string_view> words = {
        "already", "anybody", "everybody", "nobody", "somebody", "everything", "forgive", "suddenly",
    };
    return words;
}

// Endings of adjective-like words: "a dangerous current", "the bottomless
// well", "a rusty saw". Not -ly (adverbs) nor -ed (mostly verbs: "turned
// left").
constexpr std::array<std::string_view, 8> kAdjectiveEndings = {
    "ful", "ous", "ive", "able", "ible", "less", "ish", "ic",
};

bool isAdjective(std::string_view word)
{
    if (adjectives().count(word))
        return true;
    if (word.size() < 5 || notAdjectives().count(word))
        return false;
    const char before = word[word.size() - 2];
    if (word.back() == 'y' && std::string_view("aeioul").find(before) == std::string_view::npos)
        return true; // rusty, muddy, heavy; not early, today, they
    return std::any_of(kAdjectiveEndings.begin(), kAdjectiveEndings.end(), [&](std::string_view e) {
        return word.size() > e.size() + 2 && word.substr(word.size() - e.size()) == e;
    });
}

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019';
}

// Words that, after "a", measure something else rather than name a thing:
// "a bit scared", "a couple of days", "a pair of shoes". "Bit" is a measure
// after "a" whatever follows; the others only before "of".
const std::unordered_set<std::string_view>& measureWords()
{
    static const std::unordered_set<std::string_view> words = {
        "bit", "couple", "pair", "lot", "bunch", "handful", "piece",
    };
    return words;
}

// The word of `text` from `start` (a word's first character), lower-cased
// into `buffer`; empty when it is beyond ASCII or longer than the buffer,
// which no word in the lists above is.
template <typename Char>
std::string_view asciiWordAt(std::basic_string_view<Char> text, std::size_t start, std::array<char, 24>& buffer)
{
    std::size_t length = 0;
    for (std::size_t i = start; i < text.size() && isWordChar(static_cast<char32_t>(text[i])); ++i, ++length) {
        const auto c = static_cast<char32_t>(text[i]);
        if (c >= 0x80 || length == buffer.size())
            return {};
        buffer[length] = static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    }
    return std::string_view(buffer.data(), length);
}

// Whether the marked word at `begin`, after "a" or "an", is a measure.
template <typename Char> bool isMeasureAt(std::basic_string_view<Char> text, std::size_t begin)
{
    std::array<char, 24> buffer{};
    const std::string_view word = asciiWordAt(text, begin, buffer);
    if (!measureWords().count(word))
        return false;
    if (word == "bit")
        return true;
    std::size_t next = begin + word.size();
    while (next < text.size() && isSpaceChar(static_cast<char32_t>(text[next])))
        ++next;
    std::array<char, 24> after{};
    return asciiWordAt(text, next, after) == "of";
}

template <typename Char> bool usedAsSymbolIn(std::basic_string_view<Char> text, std::size_t begin)
{
    std::size_t end = begin;
    while (end > 0 && isSpaceChar(static_cast<char32_t>(text[end - 1])))
        --end;
    std::size_t start = end;
    while (start > 0 && isWordChar(static_cast<char32_t>(text[start - 1])))
        --start;
    if (start == end)
        return false; // start of the text, or punctuation: "Well, ..."
    // The word before, lower-cased; a word beyond ASCII or longer than any
    // in the lists is none of them.
    std::array<char, 24> buffer{};
    const std::size_t length = end - start;
    bool ascii = length <= buffer.size();
    for (std::size_t i = 0; ascii && i < length; ++i) {
        const auto c = static_cast<char32_t>(text[start + i]);
        if (c >= 0x80)
            ascii = false;
        else
            buffer[i] = static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    }
    if (!ascii)
        return false;
    const std::string_view word(buffer.data(), length);
    if (word == "s" && start > 0 && isApostrophe(static_cast<char32_t>(text[start - 1])))
        return true; // grandma's well
    if (std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    if ((word == "a" || word == "an") && isMeasureAt(text, begin))
        return false;
    return determiners().count(word) > 0 || isAdjective(word);
}

struct Rule {
    std::string_view main;    // the headword it counts under
    bool skip = false;        // filler
    bool marked = false;      // a marked headword standing for itself
    std::uint32_t row = kNoRow; // in the reading, once it has counted
    static constexpr std::uint32_t kNoRow = 0xFFFFFFFFu;
};

template <typename Char>
std::vector<ReadSymbol> readText(const SymbolIndex& index, const SymbolForms& forms, std::basic_string_view<Char> text)
{
    std::vector<ReadSymbol> rows;
    std::unordered_map<std::string_view, std::uint32_t> rowOf; // by headword counted under
    std::unordered_map<std::uint32_t, Rule> rules;             // by matched headword
    for (const SymbolIndex::Match& m : index.matches(text)) {
        auto [it, fresh] = rules.try_emplace(m.headword);
        Rule& rule = it->second;
        if (fresh) {
            const std::string_view form = index.headwordUtf8(m.headword);
            rule.main = forms.mainOf(form);
            rule.skip = forms.isFiller(form) || forms.isFiller(rule.main);
            rule.marked = form == rule.main && forms.isMarked(rule.main);
        }
        if (rule.skip || (rule.marked && !usedAsSymbolIn(text, m.begin)))
            continue;
        if (rule.row == Rule::kNoRow) {
            // A row is made where the symbol first counts, so that the order
            // is that of first appearance as the symbol ("I saw ... a saw").
            const auto [row, added] = rowOf.try_emplace(rule.main, static_cast<std::uint32_t>(rows.size()));
            if (added)
                rows.push_back({std::string(rule.main), {}});
            rule.row = row->second;
        }
        rows[rule.row].occurrences.push_back(m);
    }
    return rows;
}

} // namespace

SymbolForms SymbolForms::fromText(std::string_view text)
{
    SymbolForms forms;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (line.empty() || line.front() == '#' || tab == std::string_view::npos || tab == 0 || tab + 1 == line.size())
            continue;
        const std::string first(line.substr(0, tab));
        std::string second(line.substr(tab + 1));
        // The file is the generator's, but a hand-edited one still reads:
        // its words are lower-cased as the index's are.
        second = toUtf8(toLower(fromUtf8(second)));
        if (first == "!")
            forms.m_marked.insert(std::move(second));
        else if (first == "-")
            forms.m_filler.insert(std::move(second));
        else
            forms.m_main[toUtf8(toLower(fromUtf8(first)))] = std::move(second);
    }
    return forms;
}

SymbolForms SymbolForms::fromFile(const std::string& path)
{
    std::string text;
    try {
        readLines(path, [&text](std::string_view piece, bool) {
            text.append(piece);
            return false;
        });
    } catch (const ReadError&) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
            return {};
        throw;
    }
    return fromText(text);
}

std::shared_ptr<const SymbolForms> SymbolForms::forDictionary(const std::string& dictionaryPath)
{
    const std::size_t slash = dictionaryPath.rfind('/');
    const std::string path =
        (slash == std::string::npos ? std::string() : dictionaryPath.substr(0, slash + 1)) + "symbols.txt";
    struct Cached {
        long long size = -1, sec = 0, nsec = 0;
        unsigned long long inode = 0;
        std::shared_ptr<const SymbolForms> forms;
    };
    static std::mutex mutex;
    static std::map<std::string, Cached> cache;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    const Cached stamp{exists ? static_cast<long long>(st.st_size) : -1, exists ? st.st_mtim.tv_sec : 0,
                       exists ? st.st_mtim.tv_nsec : 0, exists ? st.st_ino : 0, nullptr};
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.find(path);
        if (it != cache.end() && it->second.size == stamp.size && it->second.sec == stamp.sec &&
            it->second.nsec == stamp.nsec && it->second.inode == stamp.inode)
            return it->second.forms;
    }
    std::shared_ptr<const SymbolForms> forms;
    try {
        forms = std::make_shared<const SymbolForms>(fromFile(path));
    } catch (const ReadError&) {
        // An unreadable companion only loses the counting rules; the
        // dictionary itself says whether it can be read.
        forms = std::make_shared<const SymbolForms>();
    }
    std::lock_guard<std::mutex> lock(mutex);
    Cached& entry = cache[path];
    entry = stamp;
    entry.forms = forms;
    return forms;
}

std::string_view SymbolForms::mainOf(std::string_view form) const
{
    if (m_main.empty())
        return form;
    const auto it = m_main.find(std::string(form));
    return it == m_main.end() ? form : std::string_view(it->second);
}

std::vector<ReadSymbol> readSymbols(const SymbolIndex& index, const SymbolForms& forms, std::u16string_view text)
{
    return readText(index, forms, text);
}

std::vector<ReadSymbol> readSymbols(const SymbolIndex& index, const SymbolForms& forms, std::u32string_view text)
{
    return readText(index, forms, text);
}

bool usedAsSymbol(std::u32string_view text, std::size_t begin)
{
    return usedAsSymbolIn(text, begin);
}

} // namespace dict
