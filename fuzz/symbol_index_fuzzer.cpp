// libFuzzer target for the symbol index: for any dictionary bytes and any
// text, the headwords must be those the literal rule reads from the decoded
// lines, and the matches those of a brute-force walk over every key, for
// the index built from bytes and from the file read in small pieces (plain
// ASCII headwords go in as the file is read, the others at its end).
//
// Input layout: byte 0 picks the reader's buffer size, byte 1 the length
// of the text in bytes (UTF-8), then the text's bytes, then the file.

#include "dictionary/Dictionary.h"
#include "LiteralSymbols.h"
#include "MemoryFile.h"
#include "dictionary/SymbolIndex.h"
#include "core/TextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void differs(const char* what, const std::u32string& text)
{
    std::fprintf(stderr, "%s differs from the literal rule for the text \"%s\"\n", what, core::toUtf8(text).c_str());
    std::abort();
}

void check(const dict::SymbolIndex& index, std::string_view file, const std::u32string& text, const char* how)
{
    std::vector<std::u32string> got;
    for (std::size_t i = 0; i < index.size(); ++i)
        got.emplace_back(index.headword(i));
    if (got != literal::headwords(file))
        differs(how, text);
    const auto expected = literal::matches(index, text);
    const auto matches = index.matches(std::u32string_view(text));
    bool same = matches.size() == expected.size();
    for (std::size_t i = 0; same && i < matches.size(); ++i)
        same = matches[i].begin == expected[i].begin && matches[i].end == expected[i].end
               && matches[i].headword == expected[i].headword;
    if (!same)
        differs(how, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static constexpr std::size_t kBuffers[] = {1, 2, 3, 5, 8, 16, 64, 4096};
    const std::size_t buffer = kBuffers[data[0] % std::size(kBuffers)];
    const std::size_t textBytes = std::min<std::size_t>(data[1], size - 2);
    const std::u32string text
        = core::fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), textBytes));
    const std::string_view file(reinterpret_cast<const char*>(data + 2 + textBytes), size - 2 - textBytes);

    static MemoryFile memory;
    if (!memory.write(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()))
        return 0;
    check(dict::SymbolIndex::fromBytes(file), file, text, "fromBytes");
    check(dict::SymbolIndex::fromFile(memory.path(), nullptr, buffer, buffer), file, text, "fromFile");
    return 0;
}
