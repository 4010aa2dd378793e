// Writes a large synthetic dictionary for the lookup benchmark:
//   dd_bench_gendict <file> [megabytes]
// Headwords of 3 to 10 letters (about one in eight capitalised), a TAB, and
// an interpretation of dictionary-like words; CR LF line ends.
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
        const int letters = 3 + static_cast<int>(next() % 8);
        for (int i = 0; i < letters; ++i)
            line.push_back(static_cast<char>('a' + next() % 25)); // never 'z'
        if (next() % 8 == 0)
            line[0] = static_cast<char>(line[0] - 32);
        line.push_back('\t');
        while (line.size() < 140 + next() % 30) {
            line += kWords[next() % (sizeof kWords / sizeof *kWords)];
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
