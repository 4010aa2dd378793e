// The streamed search against the literal rule, on generated dictionaries.
//
// The program searches with `lookup`, which reads the file through a buffer,
// settles the encoding as it goes and stops at the first match. The rule it
// implements is `findanswer(loadwords())`: decode the whole file, cut it into
// lines, scan them. Hand-picked cases missed paths where the stream stopped
// early; here files are generated in every encoding the program reads, with
// the awkward bytes before, at and after the matching line, and both paths
// must give the same answer for every word, with buffers small enough to put
// a piece's edge at every offset, and with lines longer than the longest
// piece cut into parts at every offset.

#include "dictionary/Dictionary.h"
#include "core/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Kind { Ascii, Utf8, Utf8Bom, Windows1252 };

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Ascii: return "ASCII";
    case Kind::Utf8: return "UTF-8";
    case Kind::Utf8Bom: return "UTF-8 with BOM";
    case Kind::Windows1252: return "Windows-1252";
    }
    return "?";
}

// Letters that Windows-1252 can hold, capitals included, so every kind of
// file can carry them: e acute, E acute, sharp s, S caron, oe, Y diaeresis,
// euro sign, a grave, o diaeresis.
const std::u32string kWestern = U"\u00E9\u00C9\u00DF\u0160\u0153\u0178\u20AC\u00E0\u00F6";
// Only UTF-8 files hold these: Greek and Cyrillic letters in both cases.
const std::u32string kWider = U"\u03A3\u03C3\u0416\u0436";

unsigned char to1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int b = 0x80; b < 0xA0; ++b)
        if (core::decodeWindows1252(static_cast<unsigned char>(b)) == c)
            return static_cast<unsigned char>(b);
    ADD_FAILURE() << "no Windows-1252 byte for U+" << std::hex << static_cast<unsigned>(c);
    return '?';
}

std::string encode(const std::u32string& text, Kind kind)
{
    if (kind == Kind::Windows1252) {
        std::string out;
        for (char32_t c : text)
            out.push_back(static_cast<char>(to1252(c)));
        return out;
    }
    return (kind == Kind::Utf8Bom ? "\xEF\xBB\xBF" : "") + core::toUtf8(text);
}

class Generator {
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return below(100) < percent; }

    char32_t letter(Kind kind)
    {
        const int roll = below(100);
        if (kind != Kind::Ascii && roll < 12)
            return kWestern[static_cast<std::size_t>(below(static_cast<int>(kWestern.size())))];
        if ((kind == Kind::Utf8 || kind == Kind::Utf8Bom) && roll < 18)
            return kWider[static_cast<std::size_t>(below(static_cast<int>(kWider.size())))];
        // Few distinct letters, so that many headwords share their first ones.
        const char32_t base = chance(30) ? U'A' : U'a';
        return base + static_cast<char32_t>(below(4));
    }

    std::u32string headword(Kind kind)
    {
        std::u32string w;
        const int n = 1 + below(5);
        for (int i = 0; i < n; ++i)
            w += letter(kind);
        return w;
    }

    std::u32string line(Kind kind, std::size_t longLine)
    {
        switch (below(20)) {
        case 0: return U"";                       // empty line
        case 1: return headword(kind);            // a headword with nothing after it
        case 2: return headword(kind) + U"\r";    // a lone CR at the end
        default: break;
        }
        std::u32string l = headword(kind);
        l += chance(50) ? U'\t' : U' ';
        if (chance(10))
            l += U"  ";
        const int n = below(12);
        for (int i = 0; i < n; ++i) {
            const int roll = below(12);
            l += roll == 0 ? U'\n' : roll == 1 ? U'\r' : roll == 2 ? U' ' : letter(kind);
        }
        if (longLine > 0) {
            l += std::u32string(longLine, U'x');
            // Letters far from the start, where a line that comes in parts
            // has left the part that decided the match.
            for (int i = 0; i < 3; ++i)
                l += letter(kind);
        }
        if (chance(10))
            l += U"\t ";
        return l;
    }

    // A dictionary of `count` lines; one of them far longer than the others
    // when `longLine` is not zero.
    std::u32string text(Kind kind, int count, std::size_t longLine)
    {
        std::u32string t;
        const int longAt = below(count);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                t += U"\r\n";
            t += line(kind, i == longAt ? longLine : 0);
        }
        if (chance(50))
            t += U"\r\n"; // a last line without CR LF, or an empty one after it
        return t;
    }

    // Search words: heads of the file's lines (so most find something, often
    // a line other than the one they came from), absent words, the empty word.
    std::vector<std::u32string> words(const dict::WordArray& lines, Kind kind)
    {
        std::vector<std::u32string> out{U"", U"zzz", U" a", U"a ", U"\u00E9", U"\u03C3"};
        for (int i = 0; i < 40 && !lines.empty(); ++i) {
            const std::u32string& l = lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))];
            const std::size_t n = static_cast<std::size_t>(below(static_cast<int>(std::min<std::size_t>(l.size(), 8)) + 2));
            out.push_back(core::toLower(std::u32string_view(l).substr(0, n)));
        }
        for (int i = 0; i < 10; ++i)
            out.push_back(core::toLower(headword(kind)));
        return out;
    }

private:
    std::mt19937 m_rng;
};

class TempFile {
public:
    TempFile()
    {
        std::string tmpl = (fs::temp_directory_path() / "dd-diff-XXXXXX").string();
        const int fd = ::mkstemp(tmpl.data());
        if (fd < 0)
            throw std::runtime_error("mkstemp failed");
        ::close(fd);
        m_path = tmpl;
    }
    ~TempFile() { fs::remove(m_path); }
    const std::string& write(const std::string& bytes)
    {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << bytes;
        return m_path;
    }

private:
    std::string m_path;
};

// Every path of the program's search must agree with the literal rule.
// Returns how many of the words found a line.
int expectSameAnswers(const std::string& bytes, const std::vector<std::u32string>& words, const std::string& what)
{
    TempFile file;
    const std::string& path = file.write(bytes);
    const dict::WordArray lines = dict::loadwords(path);
    int found = 0;
    for (const std::u32string& word : words) {
        const auto expected = dict::findanswer(word, lines);
        found += expected.has_value();
        const std::string label = what + ", word \"" + core::toUtf8(word) + "\"";
        EXPECT_EQ(dict::lookupInBytes(bytes, word), expected) << label;
        for (std::size_t buffer : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096}, core::kReadBuffer})
            EXPECT_EQ(dict::lookup(path, word, buffer), expected) << label << ", buffer " << buffer;
        // A longest piece of 1 byte is raised to what the word needs (16
        // bytes and four a character): most lines come in parts. Tiny parts
        // of the quarter-megabyte lines would take a read each, so those
        // files are cut into larger ones.
        const bool small = bytes.size() < 64 * 1024;
        for (std::size_t longest : {small ? std::size_t{1} : std::size_t{4096}, small ? std::size_t{37} : std::size_t{65536}})
            EXPECT_EQ(dict::lookup(path, word, 1, longest), expected) << label << ", longest piece " << longest;
    }
    return found;
}

TEST(DictionaryDifferential, Windows1252FileAnswersItsWords)
{
    // Three lines, one accented, in the order a user's older file has them.
    const std::string accentedFirst = "caf\xE9\tcoffee house\r\ncat\tanimal\r\ndog\tfriend\r\n";
    const std::string accentedLast = "cat\tanimal\r\ndog\tfriend\r\ncaf\xE9\tcoffee house\r\n";
    for (const std::string& file : {accentedFirst, accentedLast}) {
        TempFile temp;
        const std::string& path = temp.write(file);
        EXPECT_EQ(dict::lookup(path, U"cat"), std::u32string(U"animal"));
        EXPECT_EQ(dict::lookup(path, U"dog"), std::u32string(U"friend"));
        EXPECT_EQ(dict::lookup(path, U"caf\u00E9"), std::u32string(U"coffee house"));
        EXPECT_EQ(dict::lookup(path, U"cow"), std::nullopt);
    }
}

TEST(DictionaryDifferential, GeneratedFilesInEveryEncoding)
{
    for (Kind kind : {Kind::Ascii, Kind::Utf8, Kind::Utf8Bom, Kind::Windows1252}) {
        int searched = 0;
        int found = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Generator gen(seed * 7919 + static_cast<unsigned>(kind));
            const std::size_t longLine = seed % 10 == 0 ? core::kReadBuffer + 123 : seed % 3 == 0 ? 300 : 0;
            const std::u32string text = gen.text(kind, 5 + gen.below(60), longLine);
            const std::string bytes = encode(text, kind);
            const auto words = gen.words(dict::splitLines(core::decodeText(bytes)), kind);
            found += expectSameAnswers(bytes, words, std::string(kindName(kind)) + " seed " + std::to_string(seed));
            searched += static_cast<int>(words.size());
        }
        // The comparison means little unless many searches find a line.
        EXPECT_GT(found, searched / 4) << kindName(kind);
    }
}

TEST(DictionaryDifferential, OneForeignByteBeforeAtOrAfterTheMatch)
{
    // A UTF-8 file that one Windows-1252 byte turns into a Windows-1252 file,
    // wherever that byte sits relative to the line the word finds. The cat
    // line is long and plain ASCII up to its last letter, so that when it
    // comes in parts the part that matches reads alike in both encodings.
    const std::string longCat = "cat\tanimal " + std::string(3000, 'x') + "\xC3\xA9";
    const std::string lines[] = {"apple\tred", "\xC3\xA9t\xC3\xA9\tsummer", longCat, "dog\tfriend", "zebra\tstripes"};
    const std::vector<std::u32string> words{U"apple", U"cat", U"dog", U"zebra", U"\u00E9t\u00E9", U"\u00E3\u00A9", U"",
                                            U"eagle"};
    for (std::size_t at = 0; at <= std::size(lines); ++at) {
        std::string bytes;
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            if (i == at)
                bytes += "na\xEFve\tsimple\r\n";
            bytes += lines[i] + "\r\n";
        }
        if (at == std::size(lines))
            bytes += "\xFF"; // after the last line, without CR LF
        EXPECT_GT(expectSameAnswers(bytes, words, "foreign byte at line " + std::to_string(at)), 3);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Every committed seed of the search's fuzzer, and every input it ever found
// a fault with, replayed through the fuzzer's own check (which aborts on a
// difference).
TEST(DictionaryDifferential, FuzzCorpusReplays)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    const fs::path corpus = fs::path(root ? root : SOURCE_DIR) / "fuzz" / "corpus-dictionary_lookup";
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
