// One dictionary search as the program runs it, from the command line:
//   dd_lookup <file> <word> [repeat]
// Prints the interpretation, or "not found". With a repeat count it runs the
// search that many times in this process and prints the median time of one.
#include "dictionary/Dictionary.h"
#include "core/ReadError.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <word> [repeat]\n", argv[0]);
        return 2;
    }
    try {
        if (argc == 4) {
            const std::u32string word = core::toLower(core::fromUtf8(argv[2]));
            std::vector<double> micros;
            for (int i = 0, n = std::max(1, std::atoi(argv[3])); i < n; ++i) {
                const auto start = std::chrono::steady_clock::now();
                const auto found = dict::lookup(argv[1], word);
                const auto end = std::chrono::steady_clock::now();
                if (!found)
                    return 1;
                micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            }
            std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
            std::printf("%.1f\n", micros[micros.size() / 2]);
            return 0;
        }
        const auto found = dict::lookup(argv[1], core::toLower(core::fromUtf8(argv[2])));
        std::puts(found ? core::toUtf8(*found).c_str() : "not found");
        return found ? 0 : 1;
    } catch (const core::ReadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
