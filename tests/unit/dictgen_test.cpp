// The dictionary generator: the faults it stops the build for, the phrases
// it reports, and the dictionary and companion file it writes.
#include "DictSource.h"

#include "TempDir.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// A meaning long enough and specific enough to pass every check.
std::string meaning(const std::string& about)
{
    // Produces a two-line meaning, so the headword's meaning starts on the next line and ends
    // before the blank line. Since every call shares the same wording, entries built with it share
    // phrases; as GoodSourcePasses notes, that gives warnings, not errors.
    return "Seeing " + about + " may point to a season of patient work, a promise kept quietly, and the\n"
           "slow reward of tending what matters to you.\n";
}

// Parses the text under the file name "test.txt", then checks the parsed entries. The parse
// diagnostics are placed ahead of check's, so report.diagnostics.front() shows a syntax fault
// first when there is one. The entries are copied out only when out is given.
dictgen::Report checkSource(const std::string& text, std::vector<dictgen::Entry>* out = nullptr)
{
    std::vector<dictgen::Entry> entries;
    std::vector<dictgen::Diagnostic> syntax;
    dictgen::parseSource(text, "test.txt", entries, syntax);
    dictgen::Report report = dictgen::check(entries);
    report.diagnostics.insert(report.diagnostics.begin(), syntax.begin(), syntax.end());
    if (out)
        *out = entries;
    return report;
}

struct BadSource {
    const char* name;
    std::string text;
    // A substring to look for, not the full message.
    const char* message; // part of the error
    int line;            // where it is reported
};

const BadSource kBadSources[] = {
    {"duplicate headword", "cat\n" + meaning("a cat") + "\ncat\n" + meaning("a kitten"), "duplicate headword 'cat'", 5},
    {"one concept twice", "cat\n" + meaning("x") + "\nkitten\n" + meaning("x"), "same meaning as 'cat'", 6},
    {"alias that is another headword", "cat\n= dog\n" + meaning("a cat") + "\ndog\n" + meaning("a dog"),
     "alias 'dog' of 'cat' is the headword of another entry", 2},
    {"alias of two entries", "cat\n= pet\n" + meaning("a cat") + "\ndog\n= pets, pet\n" + meaning("a dog"),
     "alias 'pet' of 'dog' is already an alias of 'cat'", 7},
    {"alias given twice", "cat\n= cats\n= cats\n" + meaning("a cat"), "alias 'cats' is given twice", 3},
    {"alias equal to its headword", "cat\n= cats, cat\n" + meaning("a cat"), "alias 'cat' is its own headword", 2},
    {"alias before any headword", "= cats\n" + meaning("a cat"), "points to no entry", 1},
    {"empty alias", "cat\n= cats, , kitty\n" + meaning("a cat"), "empty alias for 'cat'", 2},
    {"British headword, -our", "colour\n" + meaning("a colour"), "headword 'colour' is British spelling", 1},
    {"British headword, -re", "\n# comment\ntheatre\n" + meaning("a stage"), "write 'theater'", 3},
    {"British headword, -ise", "organise\n" + meaning("order"), "write 'organize'", 1},
    {"British headword, doubled l", "travelling\n" + meaning("roads"), "write 'traveling'", 1},
    {"British word in a phrase", "grey cat\n" + meaning("a cat"), "('grey')", 1},
    {"empty meaning", "cat\n= cats\n\ndog\n" + meaning("a dog"), "'cat' has an empty meaning", 1},
    {"meaning at the end of the file missing", "dog\n" + meaning("a dog") + "\ncat\n! symbol", "'cat' has an empty meaning", 5},
    {"meaning that restates its headword", "cat\n= cats\nA cat in a dream means cats.\n", "only restates its headword", 3},
    {"headword in capitals", "Cat\n" + meaning("a cat"), "headword 'Cat' is not lower case", 1},
    {"headword with a stray character", "cat!\n" + meaning("a cat"), "has the character '!'", 1},
    {"See also written by hand", "cat\n" + meaning("a cat") + "See also: cat bite.\n", "has a 'See also'", 2},
    {"unknown marker", "cat\n! noun\n" + meaning("a cat"), "unknown marker '! noun'", 2},
    {"alias after the meaning began", "cat\n" + meaning("a cat") + "= cats\n", "alias line inside the meaning", 4},
    {"TAB in a meaning", "cat\nA cat\tin a dream may point to independence, grace and a self-reliant part of you.\n",
     "TAB in the meaning", 2},
    {"bytes that are not UTF-8", "caf\xE9\n" + meaning("a cafe"), "not valid UTF-8", 1},
};

class BadSources : public testing::TestWithParam<BadSource> {};

// Each fault stops the build with the file and line to mend.
TEST_P(BadSources, FailWithTheirPlace)
{
    const BadSource& c = GetParam();
    const dictgen::Report report = checkSource(c.text);
    // If check passes a faulty source, nothing below can hold, so the case stops here.
    ASSERT_TRUE(report.failed()) << c.name;
    bool found = false;
    for (const dictgen::Diagnostic& d : report.diagnostics) {
        // Warnings are ignored. Every error containing the message must carry the expected line,
        // and its text must begin with the file name and a colon.
        if (d.error && d.message.find(c.message) != std::string::npos) {
            found = true;
            EXPECT_EQ(d.line, c.line) << c.name << ": " << d.text();
            EXPECT_EQ(d.text().substr(0, 9), "test.txt:") << c.name;
        }
    }
    // When no such error exists, the first diagnostic (or "none") is printed to show what was
    // reported instead.
    EXPECT_TRUE(found) << c.name << ": no error with '" << c.message << "'; got "
                       << (report.diagnostics.empty() ? std::string("none") : report.diagnostics.front().text());
}

INSTANTIATE_TEST_SUITE_P(Dictgen, BadSources, testing::ValuesIn(kBadSources),
                         NameOfCase());

// What the format allows passes: British spellings as aliases, comments,
// several blank lines, a marker, an apostrophe, a hyphen and digits.
TEST(Dictgen, GoodSourcePasses)
{
    std::vector<dictgen::Entry> entries;
    // The aliases "colours,colors" have no space after the comma; they must still split into
    // separate aliases, as entries[0] checks below.
    const dictgen::Report report = checkSource("# comment\n\n\ncolor\n= colour, colours,colors\n" + meaning("a color") +
                                                   "\n\n\nsaw\n! symbol\n= saws\n" + meaning("a saw") +
                                                   "\ncan't find\n" + meaning("nothing") + "\nex-partner\n" +
                                                   meaning("an old love") + "\n911\n" + meaning("an emergency"),
                                               &entries);
    // (Five entries with one meaning share every phrase: warnings only.)
    for (const dictgen::Diagnostic& d : report.diagnostics)
        if (d.error)
            ADD_FAILURE() << d.text();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].aliases, (std::vector<std::string>{"colour", "colours", "colors"}));
    EXPECT_TRUE(entries[1].symbolOnly);
    EXPECT_FALSE(entries[0].symbolOnly);
    // saw's two-line meaning is stored as one line: no newline survives, and the text still begins
    // with its first words.
    EXPECT_EQ(entries[1].meaning.find('\n'), std::string::npos);
    EXPECT_EQ(entries[1].meaning.substr(0, 20), "Seeing a saw may poi");
}

TEST(Dictgen, BritishSpellingsAndTheirExceptions)
{
    // Each British form must map to its American spelling; the list covers -our, -re, -ise, -yse,
    // doubled l and single words.
    const std::pair<const char*, const char*> british[] = {
        {"colour", "color"}, {"harbours", "harbors"}, {"favourite", "favorite"}, {"honourable", "honorable"},
        {"centre", "center"}, {"theatres", "theaters"}, {"meagre", "meager"}, {"organise", "organize"},
        {"criticised", "criticized"}, {"organisation", "organization"}, {"analysed", "analyzed"},
        {"travelling", "traveling"}, {"cancelled", "canceled"}, {"grey", "gray"}, {"pyjamas", "pajamas"},
        {"defence", "defense"}, {"jewellery", "jewelry"},
    };
    for (const auto& [uk, us] : british)
        EXPECT_EQ(dictgen::britishSpelling(uk), std::optional<std::string>(us)) << uk;
    // These end like British forms (-our, -re, -ise, doubled l) or are already American, and must
    // give no suggestion.
    for (const char* fine : {"four", "hour", "yours", "flour", "glamour", "detour", "acre", "ogre", "genre", "hatred",
                             "promise", "surprise", "exercise", "noise", "pulled", "killing", "travel", "color", "gray",
                             "centered", "labeled", "ours", "timbre"})
        EXPECT_EQ(dictgen::britishSpelling(fine), std::nullopt) << fine;
}

// Every word of entry i carries the suffix i, so no two entries share any word. Phrases added
// afterwards are then the only ones that can recur. The parse must produce no diagnostics at all.
std::vector<dictgen::Entry> manyEntries(int n)
{
    // Distinct made-up words, so that no phrase recurs by chance.
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        text += "word" + k + "\nThe token" + k + " alpha" + k + " beta" + k + " gamma" + k + " delta" + k +
                " epsilon" + k + " zeta" + k + " eta" + k + " theta" + k + " iota" + k + " kappa" + k +
                " lambda" + k + ".\n\n";
    }
    std::vector<dictgen::Entry> entries;
    std::vector<dictgen::Diagnostic> syntax;
    dictgen::parseSource(text, "many.txt", entries, syntax);
    EXPECT_TRUE(syntax.empty());
    return entries;
}

// A phrase of six words in more than 1% of the entries is reported with
// its count, "in a dream" not counted as words; five shared words are not
// a phrase, and 1% itself is allowed.
TEST(Dictgen, RecurringPhrasesAreCounted)
{
    // With 300 entries, 1% is 3, so a phrase must occur in at least 4 entries to be reported. The
    // four appended "it may point to a wish for calm." give three six-word windows. The snake
    // sentence, once "in a dream" is dropped and the text is lower-cased, has 8 words and also
    // gives three. The five-word sentence in 10 entries forms no phrase, and the sentence in
    // exactly 3 entries stays at 1%.
    std::vector<dictgen::Entry> entries = manyEntries(300);
    const std::string six = " it may point to a wish for";
    for (int i = 0; i < 4; ++i)
        entries[static_cast<std::size_t>(i)].meaning += six + " calm.";
    for (int i = 10; i < 14; ++i)
        entries[static_cast<std::size_t>(i)].meaning += " Here a snake in a dream suggests hidden fear or healing.";
    for (int i = 20; i < 30; ++i)
        entries[static_cast<std::size_t>(i)].meaning += " only five words shared here";
    for (int i = 40; i < 43; ++i) // 3 of 300: exactly 1%
        entries[static_cast<std::size_t>(i)].meaning += " seven plain words that recur three times";

    const dictgen::Report report = dictgen::check(entries);
    EXPECT_FALSE(report.failed());
    std::vector<std::string> phrases;
    // The phrases come out in sorted order, each with a count of 4, as the expected list shows.
    for (const auto& [phrase, count] : report.recurringPhrases) {
        EXPECT_EQ(count, 4) << phrase;
        phrases.push_back(phrase);
    }
    const std::vector<std::string> expected = {
        "a snake suggests hidden fear or", "here a snake suggests hidden fear", "it may point to a wish",
        "may point to a wish for",         "point to a wish for calm",          "snake suggests hidden fear or healing",
    };
    EXPECT_EQ(phrases, expected);
    // The report text gives a line with the phrase total, then one "phrase <count> <text>" line
    // per phrase.
    const std::string text = dictgen::reportText(report, dictgen::countOf(entries));
    EXPECT_NE(text.find("recurring-phrases 6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("phrase 4 may point to a wish for\n"), std::string::npos) << text;
}

// One line per headword and alias in byte order; aliases carry their
// entry's meaning; the "See also" names the scenarios that begin with the
// headword as a whole word.
TEST(Dictgen, GeneratedDictionaryAndCompanion)
{
    // The lines are sorted by bytes: a space (0x20) sorts before '-' (0x2D), which sorts before
    // letters. So "dog attacking", "dog bite", "dog bites", "dog-sitter", "dogfish" and "dogs"
    // follow "dog" in that order.
    std::vector<dictgen::Entry> entries;
    const dictgen::Report report = checkSource("dog\n= dogs\nA dog in a dream may stand for loyalty and friendship.\n\n"
                                               "dogfish\nA small shark, perhaps a fear that seems harmless.\n\n"
                                               "dog bite\n= dog bites\nA bite from a loyal friend: a betrayal feared.\n\n"
                                               "dog attacking\nAggression from someone you trusted.\n\n"
                                               "dog-sitter\nCare you give to what another loves.\n\n"
                                               "saw\n! symbol\n= saws\nCutting through problems.\n",
                                               &entries);
    EXPECT_FALSE(report.failed());
    // The "See also" lists headwords that begin with "dog" followed by a space or hyphen. dogfish
    // is left out because the word runs on, and the alias "dog bites" is left out as well. The
    // alias dogs carries the same text, including the "See also".
    const std::string dog =
        "A dog in a dream may stand for loyalty and friendship. See also: dog attacking, dog bite, dog-sitter.";
    const std::string bite = "A bite from a loyal friend: a betrayal feared.";
    EXPECT_EQ(dictgen::generateDictionary(entries),
              "dog\t" + dog + "\r\n"
              "dog attacking\tAggression from someone you trusted.\r\n"
              "dog bite\t" + bite + "\r\n"
              "dog bites\t" + bite + "\r\n"
              "dog-sitter\tCare you give to what another loves.\r\n"
              "dogfish\tA small shark, perhaps a fear that seems harmless.\r\n"
              "dogs\t" + dog + "\r\n"
              "saw\tCutting through problems.\r\n"
              "saws\tCutting through problems.\r\n");

    // Lines starting with '#' are dropped before comparing. What remains is one alias-to-headword
    // line per alias, a "!" line for each symbol-only entry, and a "-" line for each given word,
    // listed with dream before the.
    const std::string companion = dictgen::generateCompanion(entries, {"the", "dream"});
    std::string body;
    std::istringstream in(companion);
    for (std::string line; std::getline(in, line);)
        if (line[0] != '#')
            body += line + '\n';
    EXPECT_EQ(body, "dog bites\tdog bite\r\ndogs\tdog\r\nsaws\tsaw\r\n!\tsaw\r\n-\tdream\r\n-\tthe\r\n");

    const dictgen::Counts counts = dictgen::countOf(entries);
    // Six entries and three aliases give the nine dictionary lines above.
    EXPECT_EQ(counts.concepts, 6);
    EXPECT_EQ(counts.aliases, 3);
    EXPECT_EQ(counts.lines, 9);
}

// The tool the build runs: a fault ends it with status 1 and the place,
// and nothing is written.
TEST(Dictgen, ToolStopsAtAFaultAndWritesNothing)
{
    TempDir dir;
    const std::string good = dir.write("good.txt", "cat\n" + meaning("a cat"));
    const std::string bad = dir.write("bad.txt", "dog\n" + meaning("a dog") + "\ncat\n" + meaning("a lion"));
    const std::string out = (dir.path() / "vesk.txt").string();
    const std::string companion = (dir.path() / "symbols.txt").string();
    const std::string errors = (dir.path() / "errors.txt").string();
    // Builds a shell command around the tool's path, with every path in single quotes. Errors go
    // to errors.txt and standard output is discarded. The exit status is decoded from
    // std::system's result; -1 means the tool did not exit normally.
    auto run = [&](const std::string& sources) {
        const std::string command = std::string(DD_DICTGEN) + " --dictionary '" + out + "' --companion '" + companion +
                                    "' " + sources + " 2>'" + errors + "' >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("'" + good + "' '" + bad + "'"), 1);
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(bad + ":5: error: duplicate headword 'cat', first at " + good + ":1"), std::string::npos)
        << text;
    // After a failed run, neither the dictionary nor the companion file may exist.
    EXPECT_FALSE(std::ifstream(out).good());
    EXPECT_FALSE(std::ifstream(companion).good());

    EXPECT_EQ(run("'" + good + "'"), 0);
    // The file is read in binary mode so that its bytes are compared unchanged; the first line
    // must be the cat entry.
    std::ifstream made(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(made)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 11), "cat\tSeeing ");
}

} // namespace
