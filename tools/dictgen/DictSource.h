#pragma once
// The dream dictionary's source files (assets/dictionary/*.txt) and what the
// build makes of them.
//
// Source format: UTF-8 text, one entry a block, blocks separated by blank
// lines; lines that start with '#' are comments.
//
//     snake
//     = snakes, serpent, serpents
//     ! symbol
//     A snake in a dream suggests hidden fears or healing; shedding its skin
//     may mark a change you are going through.
//
// The first line is the headword: lower case, US spelling, letters, digits,
// spaces, hyphens and apostrophes. Lines starting with "= " list aliases,
// comma-separated: word forms, British spellings and synonyms that lead to
// the entry. "! symbol" marks a headword whose everyday use is usually not
// the dream symbol ("saw", "well"); Interpret Dream lists it only where the
// text uses it as the symbol. The remaining lines are the meaning, joined
// with single spaces; the build appends a "See also" sentence naming the
// entry's scenarios (longer headwords that begin with it as a whole word).
//
// The generated dictionary has one line per headword and per alias,
// "headword<TAB>meaning<CR><LF>", in plain byte order of the headwords, so a
// headword comes before every longer headword it begins. The companion file
// tells Interpret Dream how to count: each alias with its headword, the
// marked headwords and the filler words it never lists.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dictgen {

struct Entry {
    std::string headword;
    std::vector<std::string> aliases;
    bool symbolOnly = false; // "! symbol"
    std::string meaning;     // its lines joined with single spaces
    std::string file;
    int line = 0;                 // of the headword
    std::vector<int> aliasLines;  // of each alias
    int meaningLine = 0;
};

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
    bool error = true;
    // "file:line: error: message", as compilers write them.
    std::string text() const;
};

// Adds the entries of one source file; syntax faults become diagnostics.
void parseSource(std::string_view text, const std::string& file, std::vector<Entry>& entries,
                 std::vector<Diagnostic>& diagnostics);

// A list of words, one a line, '#' comments and blank lines ignored.
std::vector<std::string> parseWordList(std::string_view text, const std::string& file,
                                       std::vector<Diagnostic>& diagnostics);

struct Report {
    std::vector<Diagnostic> diagnostics;
    // Phrases of six words (not counting "in a dream") found in more than
    // 1% of the entries, with how many entries have each, most first.
    std::vector<std::pair<std::string, int>> recurringPhrases;
    int britishInMeanings = 0;   // words of British spelling in meanings
    int meaningLengthOutside = 0; // meanings shorter than 100 or longer than 350 characters
    int nonAscii = 0;            // meanings with characters beyond ASCII
    bool failed() const;
    int errors() const;
};

// Every check the build makes: duplicates, aliases, spelling, meanings,
// recurring phrases.
Report check(const std::vector<Entry>& entries);

// The US spelling of `word` when it is written the British way ("colour",
// "centre", "organise", "travelling", "grey"), else nothing. Words may be
// lower-case only.
std::optional<std::string> britishSpelling(std::string_view word);

// The scenarios of each headword: other headwords that begin with it and a
// space or a hyphen, in byte order.
std::map<std::string, std::vector<std::string>> scenarios(const std::vector<Entry>& entries);

// The dictionary the program reads, and its companion file. The entries
// must have passed check().
std::string generateDictionary(const std::vector<Entry>& entries);
std::string generateCompanion(const std::vector<Entry>& entries, const std::vector<std::string>& filler);

struct Counts {
    int concepts = 0;
    int aliases = 0;
    int lines = 0;
};
Counts countOf(const std::vector<Entry>& entries);

// The report a test reads: "name value" lines, then one "phrase N words"
// line for each recurring phrase.
std::string reportText(const Report& report, const Counts& counts);

} // namespace dictgen
