// Interpret Dream's reading of a written dream: word forms under their
// headword, multi-word headwords over their parts, filler never, and the
// marked headwords only where they stand as the symbol. The answers are
// written out by hand.
#include "dictionary/SymbolIndex.h"
#include "dictionary/SymbolReading.h"
#include "core/TextCodec.h"

#include "TempDir.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dictionary as the generator writes it (every form a line of its own)
// and its companion file.
const std::string kDictionary = "back\tx\r\nbit\tx\r\ncouple\tx\r\ncurrent\tx\r\ndog\tx\r\ndogs\tx\r\ndream\tx\r\ndreams\tx\r\n"
                                "fall\tx\r\nfalling\tx\r\nfell\tx\r\nflew\tx\r\nfly\tx\r\nleft\tx\r\nlight\tx\r\n"
                                "saw\tx\r\nsaws\tx\r\nsnake\tx\r\nsnakes\tx\r\nthe\tx\r\ntraffic\tx\r\n"
                                "traffic light\tx\r\ntraffic lights\tx\r\nup\tx\r\nwell\tx\r\nwells\tx\r\n";
const std::string kCompanion = "# comment\r\n"
                               "dogs\tdog\r\ndreams\tdream\r\nfalling\tfall\r\nfell\tfall\r\nflew\tfly\r\n"
                               "saws\tsaw\r\nsnakes\tsnake\r\ntraffic lights\ttraffic light\r\nwells\twell\r\n"
                               "!\tback\r\n!\tbit\r\n!\tcouple\r\n!\tcurrent\r\n!\tleft\r\n!\tsaw\r\n!\twell\r\n"
                               "-\tdream\r\n-\tdreams\r\n-\tthe\r\n-\tup\r\n";

struct Case {
    const char* name;
    const char* text;
    const char* symbols; // "headword count" pairs in order of first appearance, ", " between
};

const Case kCases[] = {
    {"word forms under their headword",
     "I dreamed of snakes. A snake bit me, then I fell; later I was falling again, and I flew.",
     "snake 2, fall 2, fly 1"},
    {"capitals and punctuation", "SNAKES! Snake? (snake)", "snake 3"},
    {"multi-word headwords over their parts",
     "The traffic light turned red. Two traffic lights! Traffic was heavy in the light rain.",
     "traffic light 2, traffic 1, light 1"},
    {"a phrase across a line break", "a traffic\nlight", "traffic light 1"},
    {"filler never", "In my dream the dreams went up and up, and THE dream ended.", ""},
    {"saw: the verb and the tool", "I saw a saw. We saw it. The rusty saw, two saws.", "saw 3"},
    {"well: the adverb and the well",
     "Well, the old well was deep. As well as that, I slept well by my grandma's well and three wells.",
     "well 3"},
    {"left and back as directions", "I turned left and went back. My left hand hurt, and my back.",
     "left 1, back 1"},
    {"a number before it", "There were 3 saws and 2 well... no, 2 wells.", "saw 1, well 2"},
    {"a marked word that never stands as the symbol", "He bit into it; the current events; it went well.",
     "current 1"},
    {"an adjective-like ending", "A dangerous current, a bottomless well, a wishing well.", "current 1, well 2"},
    {"at the very start", "Current thinking. Saw it.", ""},
    {"listed where first used as the symbol", "I saw snakes, then a saw.", "snake 1, saw 1"},
    {"a measure after a: bit always, the others before of",
     "It was a bit scary, a bit odd. A couple of days later a couple walked in; my horse's bit, a bit of rope.",
     "couple 1, bit 1"},
};

std::string describe(const std::vector<dict::ReadSymbol>& symbols)
{
    std::string out;
    for (const dict::ReadSymbol& s : symbols)
        out += (out.empty() ? "" : ", ") + s.headword + ' ' + std::to_string(s.occurrences.size());
    return out;
}

class Reading : public testing::TestWithParam<Case> {};

TEST_P(Reading, NamesTheSymbolsAReaderWould)
{
    const Case& c = GetParam();
    const dict::SymbolIndex index = dict::SymbolIndex::fromBytes(kDictionary);
    const dict::SymbolForms forms = dict::SymbolForms::fromText(kCompanion);
    const std::u32string text = core::fromUtf8(c.text);
    EXPECT_EQ(describe(dict::readSymbols(index, forms, text)), c.symbols) << c.name;
    // The journal reads UTF-16: the same answer.
    std::u16string units;
    for (char32_t ch : text)
        units.push_back(static_cast<char16_t>(ch));
    EXPECT_EQ(describe(dict::readSymbols(index, forms, units)), c.symbols) << c.name;
}

INSTANTIATE_TEST_SUITE_P(SymbolReading, Reading, testing::ValuesIn(kCases),
                         NameOfCase());

// Occurrences are where the text has them, forms included, so that a click
// on a row selects each.
TEST(SymbolReading, OccurrencesAreTheFormsInTheText)
{
    const dict::SymbolIndex index = dict::SymbolIndex::fromBytes(kDictionary);
    const dict::SymbolForms forms = dict::SymbolForms::fromText(kCompanion);
    const std::u32string text = U"Snakes, a well, one snake.";
    const auto symbols = dict::readSymbols(index, forms, text);
    ASSERT_EQ(symbols.size(), 2u);
    ASSERT_EQ(symbols[0].occurrences.size(), 2u);
    EXPECT_EQ(text.substr(symbols[0].occurrences[0].begin, symbols[0].occurrences[0].end - symbols[0].occurrences[0].begin),
              U"Snakes");
    EXPECT_EQ(symbols[0].occurrences[1].begin, text.find(U"snake."));
    EXPECT_EQ(symbols[1].headword, "well");
    EXPECT_EQ(symbols[1].occurrences[0].begin, text.find(U"well"));
}

// Without a companion file every headword counts as it is found, as before
// the dictionary had one; a missing file is no error.
TEST(SymbolReading, WithoutACompanionEveryHeadwordCounts)
{
    TempDir dir;
    const std::string path = dir.write("vesk.txt", kDictionary);
    const auto forms = dict::SymbolForms::forDictionary(path);
    ASSERT_TRUE(forms);
    EXPECT_TRUE(forms->empty());
    const dict::SymbolIndex index = dict::SymbolIndex::fromBytes(kDictionary);
    EXPECT_EQ(describe(dict::readSymbols(index, *forms, std::u32string(U"I saw snakes and a snake in the dream"))),
              "saw 1, snakes 1, snake 1, the 1, dream 1");

    // Written later, the companion is read then.
    dir.write("symbols.txt", kCompanion);
    const auto later = dict::SymbolForms::forDictionary(path);
    EXPECT_FALSE(later->empty());
    EXPECT_EQ(later->mainOf("snakes"), "snake");
    EXPECT_EQ(later->mainOf("snake"), "snake");
    EXPECT_TRUE(later->isMarked("saw"));
    EXPECT_TRUE(later->isFiller("the"));
}

} // namespace
