// Replays one fuzzer's committed seeds, and every input it ever found a fault
// with, through the fuzzer's own checks (compiled in; they abort on a
// failure). FUZZ_CORPUS names the folder under fuzz/.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

TEST(FuzzReplay, EveryCorpusInputPassesTheFuzzersChecks)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    const fs::path corpus = fs::path(root ? root : SOURCE_DIR) / "fuzz" / FUZZ_CORPUS;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
