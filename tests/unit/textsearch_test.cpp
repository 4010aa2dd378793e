// Matching for Find and Replace, and the words a spelling checker sees.

#include "textsearch/SpellWords.h"
#include "textsearch/TextMatch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace textsearch;

namespace {

// One row of the find table: the line searched, the needle, the offset the search starts from, the
// two match options, the direction, and the index expected, with -1 for no match.
struct FindCase {
    const char* name;
    const char16_t* line;
    const char16_t* needle;
    qsizetype from;
    bool matchCase;
    bool wholeWords;
    bool backward;
    qsizetype expected;
};

// GoogleTest prints a failing parameter through this overload, so a failing row is reported by its
// name rather than as the raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << c.name;
}

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, FindsWhereAnEditorWould)
{
    const FindCase& c = GetParam();
    const QString line = QString::fromUtf16(c.line);
    const QString needle = QString::fromUtf16(c.needle);
    const MatchOptions o{c.matchCase, c.wholeWords};
    // A backward search takes from as a bound the match must end at or before: in "sea and sea and
    // sea" with from 16 the match at 16 would end at 19, so 8 is found; with from 11 the match at
    // 8 ends exactly at 11 and still counts.
    const qsizetype at = c.backward ? findBackward(line, needle, c.from, o) : findForward(line, needle, c.from, o);
    EXPECT_EQ(at, c.expected);
}

// In the whole-word rows a letter, digit or underscore next to the needle rejects it: "dreamer"
// fails at 0 because 'e' follows, and "dream_log" fails because '_' follows, so the answers are
// the later free-standing copies.
const FindCase kFindCases[] = {
    {"any case", u"The Dragon and the dragon", u"dragon", 0, false, false, false, 4},
    {"match case skips the capital", u"The Dragon and the dragon", u"dragon", 0, true, false, false, 19},
    {"from after the first", u"The Dragon and the dragon", u"dragon", 5, false, false, false, 19},
    {"not found", u"a dream of water", u"fire", 0, false, false, false, -1},
    {"case of letters beyond ASCII", u"ÜBER über", u"über", 0, false, false, false, 0},
    {"part of a word matches anywhere", u"dreamer", u"dream", 0, false, true, false, -1},
    {"whole word after a longer one", u"dreamer dream", u"dream", 0, false, true, false, 8},
    {"whole word before punctuation", u"a dream, then", u"dream", 0, false, true, false, 2},
    {"whole word at the ends", u"dream", u"dream", 0, false, true, false, 0},
    {"underscore joins a word", u"dream_log dream", u"dream", 0, false, true, false, 10},
    {"digit joins a word", u"dream2 dream", u"dream", 0, false, true, false, 7},
    {"empty needle", u"dream", u"", 0, false, false, false, -1},
    {"backward: the last before", u"sea and sea and sea", u"sea", 16, false, false, true, 8},
    {"backward: ending exactly at the bound", u"sea and sea", u"sea", 11, false, false, true, 8},
    {"backward: whole words", u"sea seas sea", u"sea", 12, false, true, true, 9},
    {"backward: nothing before", u"sea", u"sea", 2, false, false, true, -1},
    {"backward: whole words skips a part", u"sea seashell", u"sea", 12, false, true, true, 0},
};

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "backward: the last before" gives "backward__the_last_before".
INSTANTIATE_TEST_SUITE_P(Table, Find, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// The searches against the rule itself, tried at every position.
TEST(Find, AgreesWithTryingEveryPosition)
{
    // A fixed seed keeps the 3000 random rounds the same on every run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    // The alphabet mixes both cases, a blank, an underscore, a digit, punctuation and a non-ASCII
    // letter, so case folding and word edges both come up; std::size counts the closing zero,
    // hence the -1.
    const char16_t alphabet[] = u"aAb _1.é";
    const int letters = int(std::size(alphabet)) - 1;
    for (int round = 0; round < 3000; ++round) {
        QString line, needle;
        const int length = int(rng() % 14);
        for (int i = 0; i < length; ++i)
            line += QChar(alphabet[rng() % letters]);
        const int needleLength = 1 + int(rng() % 3);
        // Needles come only from the first three characters, "a", "A" and "b", so they are short
        // and hit the line often enough to test both matches and misses.
        for (int i = 0; i < needleLength; ++i)
            needle += QChar(alphabet[rng() % 3]);
        const MatchOptions o{bool(rng() % 2), bool(rng() % 2)};
        // from ranges over 0 to length inclusive, so a search starting at the very end is tried
        // too.
        const qsizetype from = qsizetype(rng() % (length + 1));
        qsizetype forward = -1, backward = -1;
        // The reference answer for a forward search: the first position at or after from where the
        // rule holds.
        for (qsizetype at = from; at < line.size() && forward < 0; ++at)
            if (matchesAt(line, at, needle, o))
                forward = at;
        // The reference backward search starts at from minus the needle's length, so any match it
        // finds ends at or before from; when that start is negative the loop never runs and the
        // answer stays -1.
        for (qsizetype at = from - needle.size(); at >= 0 && backward < 0; --at)
            if (matchesAt(line, at, needle, o))
                backward = at;
        ASSERT_EQ(findForward(line, needle, from, o), forward) << line.toStdString() << " / " << needle.toStdString();
        ASSERT_EQ(findBackward(line, needle, from, o), backward) << line.toStdString() << " / " << needle.toStdString();
    }
}

// Collects the text of each span forEachWord reports, in the order reported, as UTF-8 strings the
// expectations can compare.
std::vector<std::string> words(const char16_t* text)
{
    std::vector<std::string> out;
    const QString t = QString::fromUtf16(text);
    forEachWord(t, [&](WordSpan w) { out.push_back(t.mid(w.start, w.length).toStdString()); });
    return out;
}

TEST(SpellWords, CutsTheWordsToCheck)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(words(u"I dreamt of a tower."), (V{"I", "dreamt", "of", "a", "tower"}));
    EXPECT_EQ(words(u"don't  dreamer’s 'quoted'"), (V{"don't", "dreamer’s", "quoted"}));
    // The test expects "3rd", "42" and "file_name" to be left out: a token with a digit or an
    // underscore is not offered for checking.
    EXPECT_EQ(words(u"the 3rd night, file_name and 42"), (V{"the", "night", "and"}));
    EXPECT_EQ(words(u"half-awake"), (V{"half", "awake"}));
    EXPECT_EQ(words(u"Träume über Öl"), (V{"Träume", "über", "Öl"}));
    EXPECT_EQ(words(u""), V{});
}

// Addresses are not words: none of their parts is checked, and the words
// around them still are.
TEST(SpellWords, AddressesAreSkippedWhole)
{
    using V = std::vector<std::string>;
    const struct {
        const char16_t* text;
        V expected;
    } cases[] = {
        {u"see www.dreamjournal.org today", {"see", "today"}},
        {u"see www today", {"see", "today"}},
        {u"(https://example.com/dreams/night) ok", {"ok"}},
        {u"mail anna.smith@example.com now", {"mail", "now"}},
        {u"dreams.example.org.", {}},
        {u"ran 5km and 10kg", {"ran", "and"}},
        {u"the end.Next night", {"the", "night"}}, // a missing space reads as an address
        {u"the end. Next", {"the", "end", "Next"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(SpellWords, WordAtTheCaret)
{
    const QString t = QStringLiteral("a dreem here");
    // "dreem" covers offsets 2 to 6, so offset 7 is the caret just past it and still finds that
    // word.
    EXPECT_EQ(wordAt(t, 2).start, 2);   // at its first letter
    EXPECT_EQ(wordAt(t, 7).start, 2);   // just after its last letter
    EXPECT_EQ(wordAt(t, 7).length, 5);
    EXPECT_EQ(wordAt(QStringLiteral("a  b"), 2).length, 0); // between blanks
}

} // namespace
