// libFuzzer target for the dictionary search: the program's streamed lookup
// must give exactly the answer of the literal rule, findanswer(loadwords()),
// for any file bytes and any search word.
//
// Input layout: byte 0 picks the reader's buffer size and whether long lines
// come in parts (a small longest piece), byte 1 the length of the search
// word in bytes, then the word's bytes, then the file.

#include "dictionary/Dictionary.h"
#include "MemoryFile.h"
#include "core/TextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void differs(const char* what, const std::u32string& word)
{
    std::fprintf(stderr, "%s differs from the literal rule for \"%s\"\n", what, core::toUtf8(word).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static constexpr std::size_t kBuffers[] = {1, 2, 3, 5, 8, 16, 64, 4096};
    const std::size_t buffer = kBuffers[data[0] % std::size(kBuffers)];
    const std::size_t longest = (data[0] / std::size(kBuffers)) % 2 ? 1 : core::kLongestPiece;
    const std::size_t wordBytes = std::min<std::size_t>(data[1] % 16, size - 2);
    const std::string wordUtf8(reinterpret_cast<const char*>(data + 2), wordBytes);
    const std::u32string word = core::toLower(core::fromUtf8(wordUtf8));
    const std::uint8_t* file = data + 2 + wordBytes;
    const std::size_t fileSize = size - 2 - wordBytes;

    static MemoryFile memory;
    if (!memory.write(file, fileSize))
        return 0;
    const std::string path = memory.path();

    const auto expected = dict::findanswer(word, dict::loadwords(path));
    if (dict::lookup(path, word, buffer, longest) != expected)
        differs("lookup", word);
    if (dict::lookupInBytes(std::string_view(reinterpret_cast<const char*>(file), fileSize), word) != expected)
        differs("lookupInBytes", word);
    return 0;
}
