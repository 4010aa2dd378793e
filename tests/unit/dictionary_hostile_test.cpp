// Hostile and odd dictionaries through the program's own search: files that
// are not text, files that are one enormous line, a gigabyte that is mostly
// a hole, and paths that are not files at all. None may crash, hang or grow
// memory with the file; each ends in an answer, "not found", or a ReadError
// that says in plain words what is wrong.

#include "dictionary/Dictionary.h"
#include "core/ReadError.h"
#include "core/TextCodec.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A test case's name from its table row's name: letters and digits only.
template <typename Row>
std::string caseName(const testing::TestParamInfo<Row>& info)
{
    std::string n = info.param.name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}


// Peak resident memory of this process, in KiB. The kernel's high-water mark
// is set back to the present first where it allows it, so that an earlier
// test's peak cannot hide this one's.
long peakKiB()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long peakGrowthKiB(const std::function<void()>& work)
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f); // "5": reset the peak to the present size
        std::fclose(f);
    }
    const long before = peakKiB();
    work();
    return peakKiB() - before;
}

// The search must not grow memory with the file: its buffer is at most a
// megabyte, read ahead and re-read included.
constexpr long kSearchMemoryKiB = 16 * 1024;

std::string seededRandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(rng() & 0xFF);
    return out;
}

// What a search must give: not found, an answer of so many characters, or
// whatever the literal rule gives (for bytes nobody can predict).
constexpr long long kNotFound = -1;
constexpr long long kAsTheRule = -2;

struct OddFile {
    const char* name;
    std::function<std::string()> bytes;
    const char* word; // UTF-8
    long long answer; // characters, kNotFound or kAsTheRule
};

// Three megabytes: more than the longest piece, so that a file without CR LF
// is one line that comes in parts.
constexpr std::size_t kOdd = 3 * 1024 * 1024;

std::string repeated(const std::string& unit, std::size_t times)
{
    std::string s;
    s.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        s += unit;
    return s;
}

const OddFile kOddFiles[] = {
    {"random bytes", [] { return seededRandomBytes(kOdd, 7); }, "cat", kAsTheRule},
    {"random bytes, empty word", [] { return seededRandomBytes(kOdd, 7); }, "", kAsTheRule},
    {"only NUL bytes", [] { return std::string(kOdd, '\0'); }, "cat", kNotFound},
    {"only NUL bytes, empty word", [] { return std::string(kOdd, '\0'); }, "", kOdd - 1},
    {"only CR", [] { return std::string(kOdd, '\r'); }, "cat", kNotFound},
    {"only CR, empty word", [] { return std::string(kOdd, '\r'); }, "", kOdd - 1},
    {"only LF", [] { return std::string(kOdd, '\n'); }, "cat", kNotFound},
    {"only LF, empty word", [] { return std::string(kOdd, '\n'); }, "", kOdd - 1},
    {"only CR LF: empty lines", [] { return repeated("\r\n", kOdd / 2); }, "", kNotFound},
    {"LF then CR: one line", [] { return std::string(kOdd / 2, '\n') + std::string(kOdd / 2, '\r'); }, "\n",
     kOdd - 2},
    {"CR at every cut, LF after it", [] { return std::string(kOdd, '\r') + "\ncat\ty"; }, "cat", 1},
};

class OddFiles : public testing::TestWithParam<OddFile> {};

// The streamed search agrees with the literal rule on files that are no
// dictionary at all, whether its pieces are large or cut small.
TEST_P(OddFiles, AgreeWithTheLiteralRule)
{
    const OddFile& c = GetParam();
    TempDir dir;
    const std::string path = dir.write("vesk.txt", c.bytes());
    const std::u32string word = core::fromUtf8(c.word);
    const auto expected = dict::findanswer(word, dict::loadwords(path));
    if (c.answer != kAsTheRule) {
        ASSERT_EQ(expected.has_value(), c.answer != kNotFound) << c.name;
        if (expected) {
            EXPECT_EQ(static_cast<long long>(expected->size()), c.answer) << c.name;
        }
    }
    EXPECT_EQ(dict::lookup(path, word), expected) << c.name;
    EXPECT_EQ(dict::lookup(path, word, 4096, 64 * 1024), expected) << c.name << ", small pieces";
}

INSTANTIATE_TEST_SUITE_P(Dictionary, OddFiles, testing::ValuesIn(kOddFiles),
                         caseName<OddFile>);

// A gigabyte hole (it reads as NUL bytes: one line) and an entry after it.
// The search reads it all with a buffer of its own size, not the line's.
TEST(DictionaryHostile, GigabyteOfNulBytesIsSearchedInBoundedMemory)
{
    TempDir dir;
    const std::string path = dir.file("vesk.txt");
    constexpr off_t kHole = off_t{1} << 30;
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string entry = "\r\nzebra\tStriped\r\n";
        ASSERT_EQ(::pwrite(fd, entry.data(), entry.size(), kHole), static_cast<ssize_t>(entry.size()));
        ::close(fd);
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    ASSERT_GT(st.st_size, kHole);
    ASSERT_LT(st.st_blocks * 512, 1024 * 1024) << "the file system wrote the hole out; the test wants a sparse file";

    std::optional<std::u32string> zebra;
    const long grown = peakGrowthKiB([&] { zebra = dict::lookup(path, U"zebra"); });
    EXPECT_EQ(zebra, std::u32string(U"striped"));
    EXPECT_LT(grown, kSearchMemoryKiB) << "KiB the search added to the peak";
}

// One line of 50 MB: passed over in bounded memory when it does not match,
// and when it matches its whole rest is the answer (the main window shows
// the first 1900 characters of it).
TEST(DictionaryHostile, FiftyMegabyteLine)
{
    constexpr std::size_t kLine = 50u * 1024 * 1024;
    TempDir dir;
    std::string bytes(kLine, 'y');
    bytes += "\r\ncat\tAnimal";
    const std::string noMatch = dir.write("long.txt", bytes);

    std::optional<std::u32string> cat;
    std::optional<std::u32string> absent;
    const long grown = peakGrowthKiB([&] {
        cat = dict::lookup(noMatch, U"cat");
        absent = dict::lookup(noMatch, U"dog");
    });
    EXPECT_EQ(cat, std::u32string(U"animal"));
    EXPECT_EQ(absent, std::nullopt);
    EXPECT_LT(grown, kSearchMemoryKiB) << "KiB the search added to the peak";

    bytes.replace(0, 4, "CAT\t");
    const std::string match = dir.write("match.txt", bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    const auto found = dict::lookup(match, U"cat");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), kLine - 4);
    EXPECT_TRUE(std::all_of(found->begin(), found->end(), [](char32_t c) { return c == U'y'; }));
    EXPECT_EQ(dict::lookup(match, U"caz"), std::nullopt);
}

// A search that never returns is the one failure a message cannot report:
// should the refusal regress, the alarm ends the test instead of leaving it
// hanging (it is no measure of speed).
class HangGuard {
public:
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
};

struct NotAFile {
    const char* name;
    std::function<std::string(const TempDir&)> make; // returns the path
    const char* reason;
};

const NotAFile kNotFiles[] = {
    {"a folder",
     [](const TempDir& d) {
         fs::create_directory(d.file("vesk.txt"));
         return d.file("vesk.txt");
     },
     "Is a directory"},
    {"a named pipe",
     [](const TempDir& d) {
         EXPECT_EQ(::mkfifo(d.file("vesk.txt").c_str(), 0600), 0);
         return d.file("vesk.txt");
     },
     "Is a named pipe, not a regular file"},
    {"an endless device",
     [](const TempDir& d) {
         fs::create_symlink("/dev/zero", d.file("vesk.txt"));
         return d.file("vesk.txt");
     },
     "Is a device, not a regular file"},
    {"a socket",
     [](const TempDir& d) {
         // open() itself refuses a socket.
         const std::string path = d.file("vesk.txt");
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         path.copy(addr.sun_path, sizeof addr.sun_path - 1);
         EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
         ::close(s);
         return path;
     },
     "No such device or address"},
    {"a path through a file",
     [](const TempDir& d) { return d.write("vesk.txt", "cat\ty") + "/vesk.txt"; }, "Not a directory"},
    {"a link to itself",
     [](const TempDir& d) {
         fs::create_symlink("vesk.txt", d.file("vesk.txt"));
         return d.file("vesk.txt");
     },
     "Too many levels of symbolic links"},
};

class NotFiles : public testing::TestWithParam<NotAFile> {};

// Both the search and the literal rule's reader refuse at once, naming the
// path and saying why.
TEST_P(NotFiles, AreRefusedWithTheReason)
{
    TempDir dir;
    const std::string path = GetParam().make(dir);
    HangGuard guard;
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { dict::lookup(path, U"cat"); }, [&] { dict::loadwords(path); }}) {
        try {
            read();
            ADD_FAILURE() << GetParam().name << ": no error";
        } catch (const core::ReadError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(e.reason(), GetParam().reason) << GetParam().name;
            EXPECT_EQ(std::string(e.what()), "Could not read \"" + path + "\": " + GetParam().reason);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dictionary, NotFiles, testing::ValuesIn(kNotFiles),
                         caseName<NotAFile>);

// A file its reader may not open. Root may open anything, so as root the
// search runs with the rights of an ordinary user for the moment.
TEST(DictionaryHostile, FileWithoutReadPermissionIsRefused)
{
    TempDir dir;
    const std::string path = dir.write("vesk.txt", "cat\ty");
    fs::permissions(path, fs::perms::none);
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all | fs::perms::others_exec);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::seteuid(65534), 0) << "cannot take an ordinary user's rights";
    }
    std::optional<std::string> reason;
    try {
        dict::lookup(path, U"cat");
    } catch (const core::ReadError& e) {
        reason = e.reason();
    }
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(reason, std::string("Permission denied"));
}

// The file is read afresh on every search: gone between two searches, the
// second says so; back again, the third finds it.
TEST(DictionaryHostile, FileRemovedBetweenSearches)
{
    TempDir dir;
    const std::string path = dir.write("vesk.txt", "cat\ty\r\n");
    EXPECT_EQ(dict::lookup(path, U"cat"), std::u32string(U"y"));
    fs::remove(path);
    try {
        dict::lookup(path, U"cat");
        ADD_FAILURE() << "no error for a removed file";
    } catch (const core::ReadError& e) {
        EXPECT_EQ(e.reason(), "No such file or directory");
    }
    dir.write("vesk.txt", "cat\tz\r\n");
    EXPECT_EQ(dict::lookup(path, U"cat"), std::u32string(U"z"));
}

} // namespace
