// The shipped dictionary and information texts: their format, that every
// headword and word form finds its own line, and what the generator found
// in the dictionary's sources.
#include "DictSource.h"
#include "dictionary/Dictionary.h"
#include "dictionary/SymbolIndex.h"
#include "dictionary/SymbolReading.h"
#include "core/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// The information texts, as committed.
std::string dataFile(const std::string& name)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets/data/" + name;
}

// What a search answers for a line's meaning, worked out here rather than
// with the library's own case and space functions (whose faults it would
// share): the letters A-Z and those of Latin-1 lower-cased, the spaces at
// either end dropped.
std::u32string lowerCased(std::u32string_view text)
{
    std::u32string lower;
    for (char32_t c : text) {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c += 0x20;
        lower += c;
    }
    return lower;
}

std::u32string answerFor(std::u32string_view meaning)
{
    const std::u32string answer = lowerCased(meaning);
    const auto first = answer.find_first_not_of(U' ');
    if (first == std::u32string::npos)
        return {};
    return answer.substr(first, answer.find_last_not_of(U' ') - first + 1);
}

// The dictionary and its companion, as the build generates them.
std::string generatedFile(const std::string& name)
{
    return std::string(DD_DATA_DIR) + "/" + name;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

TEST(DictionaryContent, EveryLineIsHeadwordTabInterpretation)
{
    const std::string bytes = readAll(generatedFile("vesk.txt"));
    ASSERT_GT(bytes.size(), 100000u);
    ASSERT_TRUE(core::isValidUtf8(bytes));
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const dict::WordArray lines = dict::splitLines(core::fromUtf8(bytes.substr(0, bytes.size() - 2)));

    // Characters that Windows-1252 can hold.
    std::set<char32_t> windows1252;
    for (int b = 0; b < 256; ++b)
        windows1252.insert(core::decodeWindows1252(static_cast<unsigned char>(b)));

    std::set<std::u32string> headwords;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const auto tab = line.find(U'\t');
        ASSERT_NE(tab, std::u32string::npos) << "line " << i + 1 << " has no TAB";
        const std::u32string head = line.substr(0, tab);
        const std::u32string meaning = line.substr(tab + 1);
        EXPECT_FALSE(head.empty()) << "line " << i + 1;
        EXPECT_EQ(lowerCased(head), head) << "line " << i + 1 << " headword not lower-case";
        EXPECT_EQ(meaning.find(U'\t'), std::u32string::npos) << "line " << i + 1;
        EXPECT_NE(meaning.find_first_not_of(U' '), std::u32string::npos) << "line " << i + 1 << " has no interpretation";
        EXPECT_LE(meaning.size(), 1900u) << "line " << i + 1;
        EXPECT_TRUE(headwords.insert(head).second) << "duplicate headword on line " << i + 1;
        for (char32_t c : line)
            EXPECT_TRUE(windows1252.count(c)) << "line " << i + 1 << " has a character Windows-1252 cannot hold";
    }
    EXPECT_GE(headwords.size(), 2000u);
    for (const char* needed : {"apple", "fruit", "car", "automobile", "cat", "animal", "pet", "mouse", "mice",
                               "snake", "teeth", "falling", "flying", "chased", "ex"})
        EXPECT_TRUE(headwords.count(core::fromUtf8(needed))) << needed;
}

// Every search reads the whole file, so a search for each of the twenty
// thousand lines would scan it twenty thousand times. What makes every
// headword find its own line is the order: headwords unique and in byte
// order put each one before the longer headwords it begins. That is checked
// for every line, and the search itself for an even spread of them.
TEST(DictionaryContent, EveryHeadwordFindsItsOwnLine)
{
    const std::string bytes = readAll(generatedFile("vesk.txt"));
    const dict::WordArray lines = dict::splitLines(core::fromUtf8(bytes.substr(0, bytes.size() - 2)));
    std::string previous;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const auto tab = line.find(U'\t');
        const std::u32string head = line.substr(0, tab);
        const std::string utf8 = core::toUtf8(head);
        if (i > 0)
            ASSERT_LT(previous, utf8) << "headwords out of order or given twice";
        previous = utf8;
        if (i % 25 != 0 && i + 1 != lines.size())
            continue;
        const auto found = dict::lookupInBytes(bytes, head);
        ASSERT_TRUE(found.has_value()) << utf8;
        EXPECT_EQ(*found, answerFor(line.substr(tab + 1)))
            << "'" << utf8 << "' answers with another line";
    }
}

// The companion file: each word form with its headword, the headwords
// counted only as symbols, the filler words.
struct Companion {
    std::map<std::string, std::string> forms;
    std::set<std::string> marked;
    std::set<std::string> filler;
};

Companion readCompanion()
{
    Companion c;
    std::istringstream in(readAll(generatedFile("symbols.txt")));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab = line.find('\t');
        const std::string first = line.substr(0, tab), second = line.substr(tab + 1);
        if (first == "!")
            c.marked.insert(second);
        else if (first == "-")
            c.filler.insert(second);
        else
            c.forms[first] = second;
    }
    return c;
}

// Every alias is a line of its own that answers with its entry's meaning,
// whether searched as typed or as a whole headword.
TEST(DictionaryContent, EveryAliasLandsOnItsEntry)
{
    const std::string bytes = readAll(generatedFile("vesk.txt"));
    const Companion c = readCompanion();
    ASSERT_GT(c.forms.size(), 1000u);
    // Each line's meaning by its headword, read once; the search itself is
    // tried on an even spread of the forms (see above).
    std::map<std::string, std::u32string> meaning;
    for (const std::u32string& line : dict::splitLines(core::fromUtf8(bytes.substr(0, bytes.size() - 2)))) {
        const auto tab = line.find(U'\t');
        meaning.emplace(core::toUtf8(line.substr(0, tab)),
                        answerFor(line.substr(tab + 1)));
    }
    std::size_t n = 0;
    for (const auto& [form, head] : c.forms) {
        ASSERT_TRUE(meaning.count(head)) << head;
        ASSERT_TRUE(meaning.count(form)) << form;
        EXPECT_EQ(meaning.at(form), meaning.at(head)) << form << " -> " << head;
        if (n++ % 25 != 0)
            continue;
        const auto whole = dict::lookupWholeInBytes(bytes, core::fromUtf8(form));
        ASSERT_TRUE(whole.has_value()) << form;
        EXPECT_EQ(whole->headword, core::fromUtf8(form));
        EXPECT_EQ(whole->interpretation, meaning.at(head)) << form << " -> " << head;
        EXPECT_EQ(dict::lookupInBytes(bytes, core::fromUtf8(form)), meaning.at(head)) << form;
    }
    for (const auto& [form, head] : std::map<std::string, std::string>{
             {"flew", "fly"}, {"fell", "fall"}, {"swam", "swim"}, {"mice", "mouse"}, {"colour", "color"},
             {"harbour", "harbor"}, {"ex boyfriend", "ex-boyfriend"}, {"snakes", "snake"}, {"chased", "chase"}})
        EXPECT_EQ(c.forms.count(form) ? c.forms.at(form) : "(none)", head) << form;
    for (const char* m : {"saw", "well", "lying", "log", "current", "dove", "bit", "left"})
        EXPECT_TRUE(c.marked.count(m)) << m;
    for (const char* f : {"the", "and", "dream", "dreams", "dreamed", "dreamt", "up", "down"})
        EXPECT_TRUE(c.filler.count(f)) << f;
}

// Words whose search used to stop inside a longer headword ("cot" showed
// the end of "cottage") find an entry of their own.
TEST(DictionaryContent, WordsThatLandedInsideLongerHeadwordsHaveEntries)
{
    const std::string path = generatedFile("vesk.txt");
    const std::string bytes = readAll(path);
    for (const char* word : {"cot", "card", "can", "palm", "ward", "kid", "cell", "hall", "plan", "show"}) {
        const std::u32string w = core::fromUtf8(word);
        const auto own = dict::lookupWholeInBytes(bytes, w);
        ASSERT_TRUE(own.has_value()) << word << " has no entry";
        EXPECT_EQ(dict::lookup(path, w), own->interpretation) << word;
    }
    // A word that only begins longer headwords names the one it found.
    const auto cott = dict::lookup(path, U"cott");
    ASSERT_TRUE(cott.has_value());
    EXPECT_EQ(cott->substr(0, 9), U"cottage: ");
}

// Dream reports written the way people write them in a diary, each with
// the words a reader would look up in it (tests/fixtures/dreams/NN.symbols):
//
//     word             its own line answers it, and Interpret Dream reads
//                      its headword from the report
//     word = headword  the report names it inside a longer symbol, which
//                      Interpret Dream lists instead ("front door" for door)
//     ~ word           its own line answers it; the report only implies it
//     - headword       Interpret Dream never lists it for this report: a
//                      word the report uses in its everyday sense
//
// "Its own line" is an exact headword or alias, not a longer headword the
// word happens to begin.
TEST(DictionaryContent, DreamReportsFindTheirSymbols)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    const std::filesystem::path folder = std::filesystem::path(root ? root : ".") / "tests/fixtures/dreams";
    const std::string bytes = readAll(generatedFile("vesk.txt"));
    const dict::SymbolIndex index = dict::SymbolIndex::fromBytes(bytes);
    const dict::SymbolForms forms = dict::SymbolForms::fromFile(generatedFile("symbols.txt"));
    std::set<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            reports.insert(entry.path());
    ASSERT_FALSE(reports.empty()) << folder;
    for (const std::filesystem::path& report : reports) {
        const std::string name = report.filename().string();
        std::set<std::string> read;
        for (const dict::ReadSymbol& s : dict::readSymbols(index, forms, core::fromUtf8(readAll(report.string()))))
            read.insert(s.headword);
        std::ifstream list(std::filesystem::path(report).replace_extension(".symbols"));
        ASSERT_TRUE(list) << name << " has no list of symbols";
        for (std::string line; std::getline(list, line);) {
            if (line.empty())
                continue;
            if (line.rfind("- ", 0) == 0) {
                EXPECT_EQ(read.count(line.substr(2)), 0u) << name << ": '" << line.substr(2) << "' is no symbol here";
                continue;
            }
            const bool implied = line.rfind("~ ", 0) == 0;
            std::string word = implied ? line.substr(2) : line, instead;
            if (const auto eq = word.find(" = "); eq != std::string::npos) {
                instead = word.substr(eq + 3);
                word.resize(eq);
            }
            EXPECT_TRUE(dict::lookupWholeInBytes(bytes, core::fromUtf8(word)).has_value())
                << name << ": '" << word << "' has no line of its own";
            if (implied)
                continue;
            const std::string headword = instead.empty() ? std::string(forms.mainOf(word)) : instead;
            EXPECT_EQ(read.count(headword), 1u) << name << ": '" << word << "' not read as '" << headword << "'";
        }
    }
}

// What the generator reported on the shipped sources: no recurring phrase
// of six words in more than 1% of the entries, no British spelling in a
// meaning.
TEST(DictionaryContent, GeneratorFoundNothingToMend)
{
    std::istringstream in(readAll(DD_DICTIONARY_REPORT));
    std::map<std::string, std::string> report;
    std::string phrases;
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        if (line.substr(0, space) == "phrase")
            phrases += "\n  " + line;
        else
            report[line.substr(0, space)] = line.substr(space + 1);
    }
    ASSERT_TRUE(report.count("lines")) << DD_DICTIONARY_REPORT;
    EXPECT_EQ(report["errors"], "0");
    EXPECT_EQ(report["recurring-phrases"], "0") << phrases;
    EXPECT_EQ(report["british-in-meanings"], "0");
    EXPECT_GE(std::stoi(report["concepts"]), 2000);
}

TEST(InformationTexts, ExistAsTextEndingWithCrLf)
{
    for (const char* name : {"hw.txt", "di.txt", "da.txt", "SF.txt", "sc.txt", "colors.txt", "Breast Cancer.txt"}) {
        const std::string bytes = readAll(dataFile(name));
        ASSERT_GT(bytes.size(), 2000u) << name;
        EXPECT_TRUE(core::isValidUtf8(bytes)) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        // Every line break is CR LF.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " has a bare LF at byte " << i;
            }
        }
        EXPECT_EQ(bytes.find('\0'), std::string::npos) << name;
    }
}

// The information texts are written in US spelling, as the dictionary is.
TEST(InformationTexts, UseUsSpelling)
{
    for (const char* name : {"hw.txt", "di.txt", "da.txt", "SF.txt", "sc.txt", "colors.txt", "Breast Cancer.txt"}) {
        const std::string bytes = readAll(dataFile(name)) + ' ';
        std::string word;
        for (char c : bytes) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c >= 'a' && c <= 'z') {
                word += c;
                continue;
            }
            if (const auto us = dictgen::britishSpelling(word))
                ADD_FAILURE() << name << ": '" << word << "', write '" << *us << "'";
            word.clear();
        }
    }
}
