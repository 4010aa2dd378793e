// Writes a large synthetic dictionary for the lookup benchmark:
//   dd_bench_gendict <file> [megabytes] [ascii|utf8|cp1252|prefix]
// Headwords of 3 to 10 letters (about one in eight capitalised), a TAB, and
// an interpretation of dictionary-like words; CR LF line ends.
//   ascii   plain ASCII letters
//   utf8    about one letter in five accented (e acute, u diaeresis, n
//           tilde, o slash, capitals too), encoded as UTF-8, in headwords
//           and interpretations alike
//   cp1252  the same letters, one byte each (Windows-1252)
//   prefix  every headword begins "dream", the first letters of the
//           benchmark's worst-case search word
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15ULL;

std::uint32_t next()
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 16);
}

enum class Mode { Ascii, Utf8, Cp1252, Prefix };

// Accented letters: {UTF-8, Windows-1252}.
struct Accented {
    const char* utf8;
    const char* cp1252;
};
const Accented kAccented[] = {
    {"\xC3\xA9", "\xE9"}, {"\xC3\xBC", "\xFC"}, {"\xC3\xB1", "\xF1"}, {"\xC3\xB8", "\xF8"},
    {"\xC3\x89", "\xC9"}, {"\xC3\x9C", "\xDC"}, {"\xC3\xA0", "\xE0"}, {"\xC5\x93", "\x9C"},
};

void letter(std::string& out, Mode mode)
{
    if ((mode == Mode::Utf8 || mode == Mode::Cp1252) && next() % 5 == 0) {
        const Accented& a = kAccented[next() % (sizeof kAccented / sizeof *kAccented)];
        out += mode == Mode::Utf8 ? a.utf8 : a.cp1252;
        return;
    }
    out.push_back(static_cast<char>('a' + next() % 25)); // never 'z'
}

const char* const kWords[] = {
    "a", "dream", "of", "the", "water", "often", "means", "feeling", "change", "hidden", "fear",
    "and", "hope", "your", "life", "new", "may", "show", "that", "you", "are", "moving", "toward",
    "something", "important", "or", "away", "from", "old", "habits", "in", "waking", "hours",
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file> [megabytes]\n", argv[0]);
        return 2;
    }
    const long megabytes = argc > 2 ? std::atol(argv[2]) : 100;
    const std::string modeName = argc > 3 ? argv[3] : "ascii";
    const Mode mode = modeName == "utf8" ? Mode::Utf8 : modeName == "cp1252" ? Mode::Cp1252
                    : modeName == "prefix" ? Mode::Prefix : Mode::Ascii;
    const std::uint64_t target = static_cast<std::uint64_t>(megabytes) * 1000 * 1000;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::uint64_t written = 0;
    std::string line;
    while (written < target) {
        line.clear();
        if (mode == Mode::Prefix)
            line += next() % 8 == 0 ? "Dream" : "dream";
        const int letters = 3 + static_cast<int>(next() % 8);
        for (int i = 0; i < letters; ++i)
            letter(line, mode);
        if (mode != Mode::Prefix && next() % 8 == 0 && line[0] >= 'a' && line[0] <= 'z')
            line[0] = static_cast<char>(line[0] - 32);
        line.push_back('\t');
        while (line.size() < 140 + next() % 30) {
            line += kWords[next() % (sizeof kWords / sizeof *kWords)];
            if (mode == Mode::Utf8 || mode == Mode::Cp1252)
                letter(line, mode);
            line.push_back(' ');
        }
        line.back() = '.';
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
        written += line.size();
    }
    std::fclose(out);
    return 0;
}
