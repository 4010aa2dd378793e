/*
 * Checks the dictionary's lookup rules and the text helpers under them. Each row of the main table
 * goes through three searches: the in-place byte scan, the literal rule (loadwords, then
 * findanswer over its lines) and the file search, which must all agree. Further tests cover the
 * whole-headword search, the headword rule shared with the symbol index, ReadError for missing or
 * unreadable files, and the streamed search where lines cross buffer boundaries. The rest pins
 * down lower-casing, strict UTF-8 validation and the fixed fields of the not-found notice. Files
 * are written into a TempDir for the searches that read from a path.
 */
#include "dictionary/Dictionary.h"
#include "dictionary/SymbolIndex.h"
#include "dictionary/NotFoundNotice.h"
#include "core/ReadError.h"
#include "core/TextCodec.h"

#include "TempDir.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using core::fromUtf8;
using core::toUtf8;

namespace {

// One row of the lookup table: the word is turned into UTF-32 by fromUtf8 before searching, and a
// found answer is compared after toUtf8, so both sides are UTF-8 strings.
struct LookupCase {
    const char* name;
    std::string file;                   // raw bytes of the dictionary
    std::string word;                   // search word as UTF-8 (already lower-cased by the caller)
    std::optional<std::string> answer;  // UTF-8, or nullopt for not found
};

// The lookup's rules, one row each; every row runs through both the literal
// line-array path and the in-place byte scan, which must agree.
const LookupCase kCases[] = {
    {"capitalised headword", "Cat\tAnimal", "cat", "animal"},
    // The first line that begins with the word belongs to a longer headword:
    // the answer names that headword instead of cutting it at the word.
    {"longer headword named", "category x\r\ncat y", "cat", "category: x"},
    {"longer headword before a TAB", "Cottage\tA Thatched   Roof  \r\ncot\ty", "cot", "cottage: a thatched   roof"},
    {"longer headword of several words", "traffic light\tStop\r\ntraffic\tjam", "traffic", "traffic light: stop"},
    {"longer headword, padded interpretation", "cottage\t  \ty  ", "cot", "cottage: \ty"},
    {"longer headword alone on its line", "cottage", "cot", "cottage:"},
    {"longer headword, empty interpretation", "cottage\t  ", "cot", "cottage:"},
    {"word ends inside a word of the headword", "snake bite\tx", "snake b", "snake bite: x"},
    {"word that runs past the TAB is cut as typed", "cat\tsmall", "cat\ts", "all"},
    {"TAB after a space-separated word", "cat y\tz", "cat", "cat y: z"},
    {"only one separator dropped", "cat - animal", "cat", "- animal"},
    {"hyphen ends a headword in a line without a TAB", "cat-y", "cat", "y"},
    {"interpretation lower-cased", "dog\tA LOYAL Friend", "dog", "a loyal friend"},
    {"trailing tab kept", "cat\tpurr\t", "cat", "purr\t"},
    {"only spaces trimmed", "cat\t  \ty \t  ", "cat", "\ty \t"},
    {"empty word takes the first line", "Hello World\r\ncat y", "", "hello: world"},
    {"empty word and a separator first", " Hello World", "", "hello world"},
    {"empty word and empty first line", "\r\ncat y", "", std::nullopt},
    {"leading space never matches", "cat y", " cat", std::nullopt},
    {"trailing space in word", "cat-y\r\ncat  y", "cat ", "y"},
    {"trailing space does not match a hyphen", "cat-y", "cat ", std::nullopt},
    {"headword alone ends the search", "cat\r\ncat y", "cat", std::nullopt},
    {"headword and separator give empty", "cat\t\r\ncat y", "cat", ""},
    {"trailing CR LF", "cat y\r\n", "cat", "y"},
    {"lone CR and LF stay in the line", "cat a\rb\nc\r\ndog z", "cat", "a\rb\nc"},
    {"lone LF does not start a line", "x\ndog y", "dog", std::nullopt},
    {"CR CR LF", "cat a\r\r\ndog z", "cat", "a\r"},
    {"line ends after LF at its start", "\n\r\ndog z", "dog", "z"},
    {"empty file", "", "cat", std::nullopt},
    {"empty file, empty word", "", "", std::nullopt},
    {"later lines not examined", "apple\tred\r\napple\tgreen", "apple", "red"},
    {"word longer than every line", "ca\r\nc", "cat", std::nullopt},
    {"Windows-1252 headword", "\xC9T\xC9\tsummer \x80", "\xC3\xA9t\xC3\xA9", "summer \xE2\x82\xAC"},
    {"UTF-8 headword", "\xC3\x89T\xC3\x89\t\xC3\x89t\xC3\xA9 chaud", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9 chaud"},
    {"lengths count characters, not bytes", "\xC3\xA9\txy", "\xC3\xA9", "xy"},
    // One invalid byte anywhere makes the whole file Windows-1252.
    {"invalid UTF-8 later in the file", "\xC3\xA9t\xC3\xA9\tsummer\r\nbad \xFF", "\xC3\xA9t\xC3\xA9", std::nullopt},
    {"read as Windows-1252", "\xC3\xA9t\xC3\xA9\tsummer\r\nbad \xFF", "\xC3\xA3\xC2\xA9t",
     "\xC3\xA3\xC2\xA9t\xC3\xA3\xC2\xA9: summer"},
    {"read as Windows-1252, whole headword", "\xC3\xA9t\xC3\xA9\tsummer\r\nbad \xFF",
     "\xC3\xA3\xC2\xA9t\xC3\xA3\xC2\xA9", "summer"},
    {"byte-order mark dropped", "\xEF\xBB\xBF" "cat\ty", "cat", "y"},
    {"Greek capitals fold", "\xCE\xA3\xCE\x91\tx", "\xCF\x83\xCE\xB1", "x"},
    {"Windows-1252 S caron folds", "\x8A" "a\tx", "\xC5\xA1" "a", "x"},
};

class LookupTable : public testing::TestWithParam<LookupCase> {};

// The byte scan and the literal rule are each checked against the row's answer, while the file
// search is only compared with the byte scan's result.
TEST_P(LookupTable, ByteScanAndLineArrayAgreeWithTheRule)
{
    const LookupCase& c = GetParam();
    const std::u32string word = fromUtf8(c.word);

    const auto scanned = dict::lookupInBytes(c.file, word);
    // ASSERT rather than EXPECT, so that a missing answer ends the row before *scanned is
    // dereferenced.
    ASSERT_EQ(scanned.has_value(), c.answer.has_value()) << c.name;
    if (c.answer) {
        EXPECT_EQ(toUtf8(*scanned), *c.answer) << c.name;
    }

    TempDir dir;
    const auto path = dir.write("vesk.txt", c.file);
    const auto viaLines = dict::findanswer(word, dict::loadwords(path));
    ASSERT_EQ(viaLines.has_value(), c.answer.has_value()) << c.name;
    if (c.answer) {
        EXPECT_EQ(toUtf8(*viaLines), *c.answer) << c.name;
    }

    const auto viaFile = dict::lookup(path, word);
    EXPECT_EQ(viaFile, scanned) << c.name;
}

// The index suffix keeps test names distinct even where two rows' names would turn into the same
// text.
INSTANTIATE_TEST_SUITE_P(Dictionary, LookupTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return testName(info.param.name) + "_" + std::to_string(info.index); });

// Only the CR LF pair cuts: a trailing pair leaves a final empty piece, so "\r\n" gives two empty
// lines; lone CR or LF stay inside a line; an empty string gives no lines at all.
TEST(Dictionary, CutsLinesAtCrLfKeepingEmptyPieces)
{
    EXPECT_TRUE(dict::splitLines(U"").empty());
    EXPECT_EQ(dict::splitLines(U"a\r\n\r\nb\r\n"), (dict::WordArray{U"a", U"", U"b", U""}));
    EXPECT_EQ(dict::splitLines(U"a\rb\nc"), (dict::WordArray{U"a\rb\nc"}));
    EXPECT_EQ(dict::splitLines(U"\r\n"), (dict::WordArray{U"", U""}));
}

// One rule for every reader of the headwords: the search, the symbol index
// and the spelling's word list.
TEST(Dictionary, HeadwordIsTheTextBeforeTheTabOrElseTheLeadingWord)
{
    // Pairs of a line and its headword: with a TAB, all text before it, spaces and hyphens
    // included; without one, the text up to the first space or hyphen.
    const std::pair<std::u32string_view, std::u32string_view> cases[] = {
        {U"alarm clock\tA wake-up call.", U"alarm clock"},
        {U"cot-tage\tthe tab decides", U"cot-tage"},
        {U"no tab here", U"no"},
        {U"cottage-a small house", U"cottage"},
        {U"\tno headword", U""},
        {U"", U""},
    };
    for (const auto& [line, headword] : cases) {
        EXPECT_EQ(toUtf8(dict::headwordOf(line)), toUtf8(headword)) << toUtf8(line);
        // The symbol index reads its headwords with a scanner of its own.
        const auto index = dict::SymbolIndex::fromBytes(toUtf8(line));
        // The index is given the line as UTF-8 bytes and holds an entry only for a non-empty
        // headword; that entry is compared lower-cased, since the lines keep their capitals.
        ASSERT_EQ(index.size(), headword.empty() ? 0u : 1u) << toUtf8(line);
        if (!headword.empty()) {
            EXPECT_EQ(toUtf8(index.headword(0)), toUtf8(core::toLower(headword))) << toUtf8(line);
        }
    }
}

// getanswer(line, word): "cat" ends at the word and "ca" is shorter than it, so both fail. "cat "
// drops its one separator and gives empty. "cat X " gives "x", lower-cased and trimmed. "cattle"
// is a longer headword, given back as the headword and a colon.
TEST(Dictionary, GetanswerFailsOnlyWhenNoRoomForSeparator)
{
    EXPECT_FALSE(dict::getanswer(U"cat", U"cat"));
    EXPECT_FALSE(dict::getanswer(U"ca", U"cat"));
    EXPECT_EQ(dict::getanswer(U"cat ", U"cat"), std::u32string());
    EXPECT_EQ(dict::getanswer(U"cat X ", U"cat"), std::u32string(U"x"));
    EXPECT_EQ(dict::getanswer(U"cattle", U"cat"), std::u32string(U"cattle:"));
}

// Answer is headword and interpretation in UTF-8; nullopt means no line's whole headword equals
// the word.
struct WholeCase {
    const char* name;
    std::string file;
    std::string word;
    std::optional<std::pair<std::string, std::string>> answer; // headword, interpretation
};

// The first row shows the search going on past "cottage" to the exact "cot" line, where the prefix
// search of the main table would have stopped at the first line.
const WholeCase kWholeCases[] = {
    {"exact line after a longer one", "cottage\tA Cottage\r\ncot\tA Small  Bed ", "cot", {{"cot", "a small  bed"}}},
    {"only a longer headword", "cottage\tx\r\ncots\ty", "cot", std::nullopt},
    {"a word form's own line", "fly\tWings\r\nflew\tWings", "flew", {{"flew", "wings"}}},
    {"capitals fold", "Snake Bite\tX\r\nSNAKE\tY", "snake", {{"snake", "y"}}},
    {"a phrase", "snake\ty\r\nsnake bite\tx", "snake bite", {{"snake bite", "x"}}},
    {"line without a TAB", "cats y\r\ncat y z", "cat", {{"cat", "y z"}}},
    {"hyphen in a line without a TAB", "cat-y", "cat", {{"cat", "y"}}},
    {"headword alone", "cat", "cat", {{"cat", ""}}},
    {"first of two", "cat\ta\r\ncat\tb", "cat", {{"cat", "a"}}},
    {"Windows-1252", "caf\xE9\tCoffee\r\nbad \xFF", "caf\xC3\xA9", {{"caf\xC3\xA9", "coffee"}}},
    {"byte-order mark", "\xEF\xBB\xBF" "cat\ty", "cat", {{"cat", "y"}}},
    {"empty file", "", "cat", std::nullopt},
};

// The whole-headword search finds the line a prefix would pass over, and
// nothing where only a longer headword begins with the word.
TEST(Dictionary, WholeHeadwordSearch)
{
    // One TempDir serves every row: each row writes vesk.txt again before lookupWhole reads it.
    TempDir dir;
    for (const WholeCase& c : kWholeCases) {
        const std::u32string word = fromUtf8(c.word);
        std::optional<dict::WholeAnswer> expected;
        if (c.answer)
            expected = dict::WholeAnswer{fromUtf8(c.answer->first), fromUtf8(c.answer->second)};
        EXPECT_EQ(dict::lookupWholeInBytes(c.file, word), expected) << c.name;
        EXPECT_EQ(dict::lookupWhole(dir.write("vesk.txt", c.file), word), expected) << c.name;
    }
    // lookupWhole reports a missing file with ReadError, like lookup.
    EXPECT_THROW(dict::lookupWhole((dir.path() / "missing.txt").string(), U"cat"), core::ReadError);
}

TEST(Dictionary, MissingOrUnreadableFileIsAnErrorWithPathAndReason)
{
    TempDir dir;
    const std::string missing = (dir.path() / "vesk.txt").string();
    try {
        dict::lookup(missing, U"cat");
        FAIL() << "no error for a missing file";
    } catch (const core::ReadError& e) {
        EXPECT_EQ(e.path(), missing);
        EXPECT_EQ(e.reason(), "No such file or directory");
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    EXPECT_THROW(dict::loadwords(missing), core::ReadError);

    fs::create_directory(dir.path() / "folder");
    EXPECT_THROW(dict::lookup((dir.path() / "folder").string(), U"cat"), core::ReadError);

    // The locked file is tried only when not running as root, since root's reads ignore the
    // permission bits.
    if (::geteuid() != 0) { // root reads everything
        const auto locked = dir.write("locked.txt", "cat\ty");
        fs::permissions(locked, fs::perms::none);
        EXPECT_THROW(dict::lookup(locked, U"cat"), core::ReadError);
    }
}

TEST(Dictionary, StreamedSearchAgreesAcrossBufferBoundaries)
{
    // Lines cross the reader's buffer boundaries at every offset, one line is
    // longer than the buffer, and non-ASCII headwords sit near the end.
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "word" + std::to_string(i) + "\tSome interpretation " + std::string(i % 37, 'x') + "\r\n";
    text += "longline\t" + std::string(700 * 1024, 'y') + "\r\n";
    text += "\xC3\xA9t\xC3\xA9\tSummer\r\nzebra\tStripes";
    // One invalid byte makes the whole file read as Windows-1252, so the same bytes before it
    // decode into different characters.
    const std::string latin = text + "\r\nbad \xFF"; // one invalid byte: Windows-1252

    TempDir dir;
    for (const std::string& file : {text, latin}) {
        const auto path = dir.write("vesk.txt", file);
        const dict::WordArray lines = dict::loadwords(path);
        // The words take in the first and last lines, the long line, both readings of the
        // non-ASCII headword, an absent word and the empty word, which takes the first line.
        for (const char* w : {"zebra", "word29999", "word1", "longline", "\xC3\xA9t\xC3\xA9", "\xC3\xA3\xC2\xA9", "yak", ""}) {
            const std::u32string word = fromUtf8(w);
            EXPECT_EQ(dict::lookup(path, word), dict::findanswer(word, lines)) << w;
        }
    }
    EXPECT_EQ(dict::lookup(dir.write("a.txt", text), U"zebra"), std::u32string(U"stripes"));
    // Read as Windows-1252, the file holds no headword equal to the UTF-8 word "été", so nothing
    // is found.
    EXPECT_EQ(dict::lookup(dir.write("b.txt", latin), fromUtf8("\xC3\xA9t\xC3\xA9")), std::nullopt);
}

TEST(TextCodec, LowerCasesByUnicodeRulesWithoutChangingLength)
{
    struct Row { char32_t in, out; } rows[] = {
        {U'A', U'a'}, {U'z', U'z'}, {U'1', U'1'}, {0xC4, 0xE4}, {0xD7, 0xD7} /* multiplication sign */,
        {0x3A3, 0x3C3}, {0x410, 0x430}, {0x130, U'i'}, {0x2126, 0x3C9}, {0x178, 0xFF}, {0x1E9E, 0xDF},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::toLower(r.in), r.out) << std::hex << static_cast<unsigned>(r.in);
}

TEST(TextCodec, StrictUtf8Validation)
{
    // The long ASCII string runs through the sixteen-byte skip. The last case puts a lone
    // continuation byte just after a full sixteen-byte block.
    EXPECT_TRUE(core::isValidUtf8("plain ascii text that is longer than sixteen bytes"));
    EXPECT_TRUE(core::isValidUtf8("\xF0\x9F\x98\x80 emoji"));
    EXPECT_FALSE(core::isValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(core::isValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(core::isValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(core::isValidUtf8("abc\xE2\x82"));       // cut short at the end
    EXPECT_FALSE(core::isValidUtf8("0123456789abcdef\x80"));
}

// The validator skips ASCII sixteen bytes at a time and checks two-byte
// sequences in place: each sequence, valid or not, at every offset in and
// across those blocks, against a walk of one decoded character at a time.
TEST(TextCodec, Utf8ValidationAtEveryOffsetAgreesWithDecoding)
{
    const std::string sequences[] = {"\xC3\xA9", "\xC2\x80", "\xDF\xBF", "\xC0\xAF", "\xC1\xBF", "\xC2",
                                     "\xDF\x7F", "\xC3\xC3\xA9", "\xE2\x82\xAC", "\xED\xA0\x80", "\xF0\x9F\x98\x80",
                                     "\x80", "\xFF"};
    // A reference check: ASCII is taken one byte at a time, any other lead byte goes to
    // decodeUtf8One, and a return of 0 means the sequence is invalid.
    auto walk = [](const std::string& s) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        for (std::size_t i = 0; i < s.size();) {
            char32_t c;
            const std::size_t n = p[i] < 0x80 ? 1 : core::decodeUtf8One(p + i, s.size() - i, c);
            if (n == 0)
                return false;
            i += n;
        }
        return true;
    };
    for (const std::string& seq : sequences) {
        // Offsets 0 to 40 set each sequence at every place within and across the first
        // sixteen-byte blocks. With 0, 1, 15 or 20 bytes after it, a sequence falls at the very
        // end (and cut short there), just before the end, or ahead of a further block.
        for (std::size_t at = 0; at <= 40; ++at) {
            for (std::size_t after : {0, 1, 15, 20}) {
                const std::string s = std::string(at, 'a') + seq + std::string(after, 'b');
                EXPECT_EQ(core::isValidUtf8(s), walk(s)) << "at " << at << ", after " << after;
            }
        }
    }
}

TEST(NotFoundNotice, PromptIsSixCentredLinesOf639Characters)
{
    // Each line is leading spaces, text and trailing spaces. Line one is 6 + 58 + 4 = 68
    // characters, and all six come to 629.
    struct Line { int lead; const char* text; int trail; } lines[] = {
        {6, "Please try typing a similar word . Here are some examples:", 4},
        {45, "apple = fruit", 33},
        {42, "car = automobile", 75},
        {41, "cat = animal = pet", 73},
        {35, "Also try plural or non-plural.", 48},
        {41, "ex: mouse = mice", 35},
    };
    std::string expected;
    // CR LF joins the lines but does not end the last one: five pairs add 10 characters, giving
    // 629 + 10 = 639.
    for (const Line& l : lines) {
        if (!expected.empty())
            expected += "\r\n";
        expected += std::string(l.lead, ' ') + l.text + std::string(l.trail, ' ');
    }
    const dict::NotFoundNotice& n = dict::notFoundNotice();
    EXPECT_EQ(n.prompt.size(), 639u);
    EXPECT_EQ(n.prompt, expected);
    // As the message-box flag test reads it, 69 gives a Retry and a Cancel button, icon 3, and the
    // first button as default.
    EXPECT_EQ(n.flags, 69);
    // Ten spaces and the 26 characters of the text make the 36 checked below.
    EXPECT_EQ(n.caption, std::string(10, ' ') + "PLEASE REDEFINE YOUR ENTRY");
    EXPECT_EQ(n.caption.size(), 36u);
    EXPECT_FALSE(n.noPointer);
    EXPECT_EQ(n.checkboxText, "Don't display this dialog again.");
    // With all three custom captions empty, the message-box logic shows a single OK button.
    EXPECT_TRUE(n.button1.empty() && n.button2.empty() && n.button3.empty());
    EXPECT_EQ(n.color, 0xCCFFFFu); // RGB(255, 255, 204)
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    // 18 lies inside the -20..75 range that BlendColor and ShadeAlpha accept for intensity.
    EXPECT_EQ(n.intensity, 18);
}

} // namespace
