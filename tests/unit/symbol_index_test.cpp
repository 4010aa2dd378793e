// The symbol index: whole-word matching of a text against the dictionary's
// headwords, the headwords offered for a typed prefix, and the answers for
// many words read in one pass. Each fast path is checked against a literal
// rule written out plainly here, on generated inputs.

#include "dictionary/Dictionary.h"
#include "LiteralSymbols.h"
#include "core/ReadError.h"
#include "dictionary/SymbolIndex.h"
#include "dictionary/SymbolIndexKeeper.h"
#include "TempDir.h"
#include "core/TextCodec.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using dict::SymbolIndex;

std::u32string u32(const char* utf8) { return core::fromUtf8(utf8); }
std::string utf8(std::u32string_view s) { return core::toUtf8(s); }

// "headword@begin-end" for each match, in order.
std::string describe(const SymbolIndex& index, const std::vector<SymbolIndex::Match>& matches)
{
    std::string out;
    for (const auto& m : matches) {
        if (!out.empty())
            out += ", ";
        out += utf8(index.headword(m.headword)) + "@" + std::to_string(m.begin) + "-" + std::to_string(m.end);
    }
    return out;
}

struct MatchCase {
    const char* name;
    std::string dictionary; // bytes of the file
    const char* text;       // UTF-8
    const char* expected;   // describe() of the matches, offsets in characters
};

const MatchCase kMatchCases[] = {
    {"whole word, any case", "dog\tloyalty\r\n", "The DOG barked", "dog@4-7"},
    {"not inside a word", "dog\tx\r\n", "dogma hotdog dogs_ dog_ 2dog", ""},
    {"digits and underscore are word characters", "dog\tx\r\n", "dog1 _dog dog", "dog@10-13"},
    {"punctuation around a word", "snake\tx\r\n", "(snake), \"snake\"; snake.", "snake@1-6, snake@10-15, snake@18-23"},
    {"apostrophes around and inside", "dog\tx\r\n", "the dog's bone, 'dog' and dog\xE2\x80\x99s", "dog@4-7, dog@17-20, dog@26-29"},
    {"several words across a line break and spaces", "snake\ta\r\nsnake in water\tb\r\n",
     "a snake\r\nin   water", "snake in water@2-19"},
    {"across a paragraph break and a tab", "snake in water\tb\r\n", "snake\xE2\x80\xA9in\twater", "snake in water@0-14"},
    {"longest at a start wins", "snake\ta\r\nsnake in water\tb\r\nwater\tc\r\n", "snake in water", "snake in water@0-14"},
    {"a longer one that fails leaves the shorter", "snake\ta\r\nsnake in water\tb\r\n", "snake in the grass",
     "snake@0-5"},
    {"the shorter one when the longer breaks off at the end", "snake\ta\r\nsnake in water\tb\r\n", "a snake in",
     "snake@2-7"},
    {"overlapping candidates: the first start wins", "black cat\ta\r\ncat food\tb\r\nfood\tc\r\n",
     "black cat food", "black cat@0-9, food@10-14"},
    {"punctuation between words must be the same", "x-ray\ta\r\nray\tb\r\n", "an X-ray, x ray, x - ray",
     "x-ray@3-8, ray@12-15, ray@21-24"},
    {"a comma breaks a several-word headword", "snake in water\tb\r\nwater\tc\r\n", "snake, in water", "water@10-15"},
    {"trailing punctuation of a headword is not needed", "mr.\ta\r\n", "Mr Smith and mr. Jones", "mr.@0-2, mr.@13-15"},
    {"first line of a headword given twice is kept", "cat\tone\r\nCat\ttwo\r\n", "cat", "cat@0-3"},
    {"a line without a TAB gives its first word", "cat - animal\r\n", "a cat", "cat@2-5"},
    {"empty and separator-only lines are no headwords", "\r\n\tx\r\n- \ty\r\n", "- x", ""},
    {"accented headword, UTF-8 file", "\xC3\x89T\xC3\x89\tsummer\r\n", "un \xC3\xA9t\xC3\xA9 chaud",
     "\xC3\xA9t\xC3\xA9@3-6"},
    {"accented headword, Windows-1252 file", "\xC9T\xC9\tsummer\r\n\x80\tmoney\r\n", "\xC3\x89T\xC3\x89!",
     "\xC3\xA9t\xC3\xA9@0-3"},
    {"accented letters are word characters", "t\tx\r\n", "t\xC3\xA9 \xC3\xA9t t", "t@6-7"},
    {"UTF-8 file with a byte-order mark", "\xEF\xBB\xBF" "cat\tx\r\n", "cat", "cat@0-3"},
    {"Greek and Cyrillic letters", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1\tx\r\n",
     "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1 \xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91",
     "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1@0-5, \xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1@6-11"},
};

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, FindsWholeWordsLongestFirst)
{
    const MatchCase& c = GetParam();
    const SymbolIndex index = SymbolIndex::fromBytes(c.dictionary);
    EXPECT_EQ(describe(index, index.matches(std::u32string_view(u32(c.text)))), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Matching, ::testing::ValuesIn(kMatchCases),
                         NameOfCase());

TEST(Matching, Utf16OffsetsCountSurrogatePairs)
{
    const SymbolIndex index = SymbolIndex::fromBytes("snake\tx\r\n");
    // U+1F40D takes two UTF-16 units; it is no word character.
    const std::u16string text = u"\U0001F40Dsnake \U0001F40D snake";
    EXPECT_EQ(describe(index, index.matches(std::u16string_view(text))), "snake@2-7, snake@11-16");
}

// --- The literal rule, against generated dictionaries and texts ----------------

class Generator {
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // Few letters, so that words repeat and headwords share their starts.
    char32_t letter()
    {
        static const std::u32string letters = U"abcABC\u00E9\u00C9\u03C3\u03A3";
        return letters[static_cast<std::size_t>(below(static_cast<int>(letters.size())))];
    }
    std::u32string word()
    {
        std::u32string w;
        for (int i = 0, n = 1 + below(3); i < n; ++i)
            w += letter();
        return w;
    }
    std::u32string separator()
    {
        static const std::u32string kinds[] = {U" ", U"  ", U"\r\n", U"\n", U"\t", U"\u2029", U"-", U" - ",
                                              U"'", U"\u2019", U", ", U".", U"(", U")"};
        return kinds[below(static_cast<int>(std::size(kinds)))];
    }
    std::u32string headword()
    {
        std::u32string h = word();
        for (int i = 0, n = below(3); i < n; ++i)
            h += (below(3) == 0 ? separator() : U" ") + word();
        // Line ends inside a headword would cut the line; keep them out.
        for (char32_t& c : h)
            if (c == U'\r' || c == U'\n' || c == U'\t')
                c = U' ';
        return h;
    }
    std::u32string text(int words)
    {
        std::u32string t;
        for (int i = 0; i < words; ++i)
            t += word() + separator();
        return t;
    }

private:
    std::mt19937 m_rng;
};

std::string dictionaryBytes(const std::vector<std::u32string>& headwords, bool windows1252)
{
    std::u32string text;
    for (const auto& h : headwords)
        text += h + U"\tmeaning of " + h + U"\r\n";
    if (!windows1252)
        return utf8(text);
    std::string out;
    for (char32_t c : text) {
        unsigned char b = c < 0x100 ? static_cast<unsigned char>(c) : '?';
        out.push_back(static_cast<char>(b));
    }
    return out;
}

TEST(Matching, AgreesWithTheLiteralRuleOnGeneratedTexts)
{
    Generator g(20261216);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::u32string> headwords;
        for (int i = 0, n = 1 + g.below(12); i < n; ++i)
            headwords.push_back(g.headword());
        const bool windows1252 = round % 3 == 0;
        if (windows1252) // Greek is not in Windows-1252
            for (auto& h : headwords)
                for (char32_t& c : h)
                    if (c > 0xFF)
                        c = U'b';
        const SymbolIndex index = SymbolIndex::fromBytes(dictionaryBytes(headwords, windows1252));
        const std::u32string text = g.text(40);
        const auto expected = literal::matches(index, text);
        const auto got = index.matches(std::u32string_view(text));
        ASSERT_EQ(describe(index, got), describe(index, expected)) << "round " << round << ": " << utf8(text);

        // The same in UTF-16, where these letters take one unit each.
        std::u16string text16(text.begin(), text.end());
        ASSERT_EQ(describe(index, index.matches(std::u16string_view(text16))), describe(index, expected));
    }
}

// --- The headwords of a file ---------------------------------------------------

// Headwords of plain ASCII go into the index as the file is read, the
// others at its end, so the generated files mix them in every order, with
// lines without a TAB, headwords given twice and a byte-order mark, read
// whole and through a reader whose pieces end at every few bytes.
TEST(Headwords, AgreeWithTheLiteralRuleOnGeneratedFiles)
{
    Generator g(31);
    TempDir dir;
    const std::string path = dir.file("vesk.txt");
    static const std::u32string plain[] = {U"cat", U"Dog", U"owl", U"snake in water", U"x-ray", U"mr.", U"_", U"- "};
    for (int round = 0; round < 60; ++round) {
        std::vector<std::u32string> lines;
        for (int i = 0, n = 1 + g.below(40); i < n; ++i) {
            const std::u32string h = g.below(2) ? plain[g.below(int(std::size(plain)))] : g.headword();
            switch (g.below(4)) {
            case 0: lines.push_back(h + U" no tab here"); break;
            case 1: lines.push_back(U""); break;
            default: lines.push_back(h + U"\tmeaning"); break;
            }
        }
        std::u32string text;
        for (const auto& l : lines)
            text += l + U"\r\n";
        const bool windows1252 = round % 3 == 0;
        std::string bytes;
        if (windows1252) {
            for (char32_t c : text)
                bytes.push_back(static_cast<char>(c < 0x100 ? c : '?'));
        } else {
            bytes = (round % 3 == 1 ? "\xEF\xBB\xBF" : "") + utf8(text);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const auto expected = literal::headwords(bytes);
        const std::size_t buffer = 8 + std::size_t(g.below(40));
        const SymbolIndex indexes[] = {SymbolIndex::fromBytes(bytes), SymbolIndex::fromFile(path),
                                       SymbolIndex::fromFile(path, nullptr, buffer, buffer * 2)};
        for (const SymbolIndex& index : indexes) {
            const char* const way[] = {"bytes", "file", "small pieces"};
            const char* how = way[&index - indexes];
            std::vector<std::u32string> got;
            for (std::size_t i = 0; i < index.size(); ++i)
                got.emplace_back(index.headword(i));
            ASSERT_EQ(got, expected) << "round " << round << ", " << how << ", buffer " << buffer << "\n" << utf8(text);
            // Every headword with a key is found as itself in a text.
            for (std::size_t i = 0; i < index.size(); ++i) {
                const std::u32string key = dict::matchKey(index.headword(i));
                if (key.empty())
                    continue;
                const auto found = index.matches(std::u32string_view(key));
                ASSERT_FALSE(found.empty()) << "round " << round << ", " << how << ": " << utf8(key);
                EXPECT_EQ(dict::matchKey(index.headword(found[0].headword)), key);
            }
        }
    }
}

// A dictionary of several megabytes is indexed on two threads: the reader
// hands plain headwords over to the table's thread, until a headword that
// waits for the end (an accent, a hyphen, a space) holds back every later
// one. Its headwords, given twice often, must come out as a plain reading
// gives them, whichever the headword that holds the rest back.
TEST(Headwords, ABigFileIndexedOnTwoThreadsKeepsFileOrder)
{
    TempDir dir;
    const std::string path = dir.file("vesk.txt");
    struct Held {
        const char* bytes;
        std::u32string headword;
    };
    const Held held[] = {{"Caf\xC3\xA9", U"caf\u00E9"}, {"X-ray", U"x-ray"}, {"snake in water", U"snake in water"}};
    for (const Held& h : held) {
        std::mt19937 rng(5);
        std::string bytes;
        std::vector<std::u32string> expected;
        std::set<std::u32string> seen;
        auto add = [&](const std::string& line, const std::u32string& headword) {
            bytes += line + "\tmeaning of it, and a few more words to make a line\r\n";
            if (seen.insert(headword).second)
                expected.push_back(headword);
        };
        for (int i = 0; bytes.size() < 6'000'000; ++i) {
            if (i == 70'000)
                add(h.bytes, h.headword);
            std::string w;
            for (int n = 0, length = 2 + int(rng() % 5); n < length; ++n)
                w.push_back(char('a' + rng() % 6)); // few letters: many headwords come again
            std::u32string lowered(w.begin(), w.end());
            if (rng() % 4 == 0)
                w[0] = char(w[0] - 32);
            add(w, lowered);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const SymbolIndex index = SymbolIndex::fromFile(path);
        std::vector<std::u32string> got;
        for (std::size_t i = 0; i < index.size(); ++i)
            got.emplace_back(index.headword(i));
        ASSERT_EQ(got, expected) << utf8(h.headword);
        // The held headword, one before it and one after it are all found.
        const std::u32string text = expected[1] + U" " + h.headword + U" " + expected.back();
        std::vector<std::u32string> found;
        for (const auto& m : index.matches(std::u32string_view(text)))
            found.emplace_back(index.headword(m.headword));
        EXPECT_EQ(found, (std::vector<std::u32string>{expected[1], h.headword, expected.back()})) << utf8(text);
    }
}

// --- Headwords for a typed prefix -------------------------------------------

struct PrefixCase {
    const char* name;
    const char* prefix;
    std::size_t limit;
    const char* expected; // headwords joined by '|'
};

const char kPrefixDictionary[] = "snake in water\ta\r\nSnake\tb\r\nsnail\tc\r\ncat\td\r\nsnake\te\r\n"
                                 "\xC3\xA9t\xC3\xA9\tf\r\nsn\xC3\xA9\tg\r\n";

const PrefixCase kPrefixCases[] = {
    {"file order, each headword once", "sn", 10, "snake in water|snake|snail|sn\xC3\xA9"},
    {"the typed prefix is lower-cased", "SNA", 10, "snake in water|snake|snail"},
    {"at most the limit", "sn", 2, "snake in water|snake"},
    {"a space belongs to the prefix", "snake ", 10, "snake in water"},
    {"accented first letter", "\xC3\x89", 10, "\xC3\xA9t\xC3\xA9"},
    {"nothing begins so", "dog", 10, ""},
    {"longer than every headword", "snake in water and more", 10, ""},
};

class Prefixes : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(Prefixes, OffersHeadwordsInFileOrder)
{
    const PrefixCase& c = GetParam();
    const SymbolIndex index = SymbolIndex::fromBytes(kPrefixDictionary);
    std::string got;
    for (std::uint32_t id : index.startingWith(u32(c.prefix), c.limit))
        got += (got.empty() ? "" : "|") + utf8(index.headword(id));
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Prefixes, ::testing::ValuesIn(kPrefixCases),
                         NameOfCase());

TEST(Prefixes, AgreeWithAScanOfAllHeadwords)
{
    Generator g(7);
    std::vector<std::u32string> headwords;
    for (int i = 0; i < 3000; ++i)
        headwords.push_back(g.headword());
    const SymbolIndex index = SymbolIndex::fromBytes(dictionaryBytes(headwords, false));
    for (int round = 0; round < 300; ++round) {
        const std::u32string prefix = g.headword().substr(0, 1 + g.below(3));
        const std::u32string lowered = core::toLower(prefix);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t id = 0; id < index.size() && expected.size() < 10; ++id)
            if (index.headword(id).compare(0, lowered.size(), lowered) == 0)
                expected.push_back(id);
        ASSERT_EQ(index.startingWith(prefix, 10), expected) << utf8(prefix);
    }
}

// --- Many answers in one pass ------------------------------------------------

TEST(Answers, EachIsTheSearchsAnswer)
{
    // The literal search's corner cases: a longer headword before a shorter
    // one that it begins with, a headword alone on its line, the empty word,
    // a word that is not there, a word given twice.
    const std::string bytes = "category\tx\r\ncat\ty\r\nowl\r\nowl\tlater\r\n\xC3\x89t\xC3\xA9\t Summer  \r\nlast";
    const std::vector<std::u32string> words = {U"cat", U"category", U"owl", U"", U"dog", U"cat", U"\u00E9t\u00E9",
                                               U"last", U"las", U"category\tx"};
    const auto got = dict::lookupEachInBytes(bytes, words);
    ASSERT_EQ(got.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(got[i], dict::lookupInBytes(bytes, words[i])) << utf8(words[i]);
}

TEST(Answers, AgreeWithTheSearchOnGeneratedDictionaries)
{
    Generator g(99);
    for (int round = 0; round < 100; ++round) {
        std::u32string text;
        std::vector<std::u32string> words{U""};
        for (int i = 0, n = g.below(30); i < n; ++i) {
            const std::u32string h = g.word() + (g.below(4) == 0 ? U" " + g.word() : U"");
            words.push_back(core::toLower(h.substr(0, 1 + g.below(static_cast<int>(h.size())))));
            text += h + (g.below(6) == 0 ? U"" : g.below(2) ? U"\t" : U" ") + g.word() + U"\r\n";
        }
        if (g.below(2))
            text += g.word();
        const bool windows1252 = round % 2 == 0;
        std::string bytes;
        if (windows1252) {
            for (char32_t c : text)
                bytes.push_back(static_cast<char>(c < 0x100 ? c : '?'));
        } else {
            bytes = utf8(text);
        }
        const auto got = dict::lookupEachInBytes(bytes, words);
        for (std::size_t i = 0; i < words.size(); ++i)
            ASSERT_EQ(got[i], dict::lookupInBytes(bytes, words[i])) << "round " << round << " word " << utf8(words[i]);
    }
}

TEST(Answers, AMissingFileIsAReadError)
{
    EXPECT_THROW(dict::lookupEach("/nonexistent/vesk.txt", {U"cat"}), core::ReadError);
}

// --- The keeper -------------------------------------------------------------

class Built {
public:
    void operator()()
    {
        const std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    // Waits until `count` builds have ended (a generous bound, not a timing).
    bool waitFor(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_count >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

TEST(Keeper, BuildsOffTheCallersThreadAndAgainWhenTheFileChanges)
{
    TempDir dir;
    const std::string path = dir.file("vesk.txt");
    std::ofstream(path, std::ios::binary) << "cat\tx\r\n";
    dict::SymbolIndexKeeper keeper(path);
    Built built;
    keeper.addListener([&] { built(); });

    dict::SymbolIndexKeeper::State s = keeper.current();
    ASSERT_TRUE(built.waitFor(1));
    s = keeper.current();
    ASSERT_TRUE(s.index);
    EXPECT_FALSE(s.building);
    EXPECT_EQ(s.index->size(), 1u);

    // Another size: built anew; the old index serves until then.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "cat\tx\r\ndog\ty\r\n";
    s = keeper.current();
    EXPECT_TRUE(s.building);
    ASSERT_TRUE(built.waitFor(2));
    s = keeper.current();
    ASSERT_TRUE(s.index);
    EXPECT_EQ(s.index->size(), 2u);
    EXPECT_FALSE(s.building);

    // Gone: the reason the search gives, and no index.
    std::filesystem::remove(path);
    keeper.current();
    ASSERT_TRUE(built.waitFor(3));
    s = keeper.current();
    EXPECT_FALSE(s.index);
    ASSERT_TRUE(s.failure);
    try {
        dict::lookup(path, U"cat");
        ADD_FAILURE() << "the search read a missing file";
    } catch (const core::ReadError& e) {
        EXPECT_EQ(*s.failure, e.reason());
    }
}

} // namespace
