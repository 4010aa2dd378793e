// The shipped dictionary and information texts: their format, and that
// every headword finds its own line.
#include "Dictionary.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string dataFile(const std::string& name)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets/data/" + name;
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
    const std::string bytes = readAll(dataFile("vesk.txt"));
    ASSERT_GT(bytes.size(), 100000u);
    ASSERT_TRUE(dict::isValidUtf8(bytes));
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const dict::WordArray lines = dict::splitLines(dict::fromUtf8(bytes.substr(0, bytes.size() - 2)));

    // Characters that Windows-1252 can hold.
    std::set<char32_t> windows1252;
    for (int b = 0; b < 256; ++b)
        windows1252.insert(dict::decodeWindows1252(static_cast<unsigned char>(b)));

    std::set<std::u32string> headwords;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const auto tab = line.find(U'\t');
        ASSERT_NE(tab, std::u32string::npos) << "line " << i + 1 << " has no TAB";
        const std::u32string head = line.substr(0, tab);
        const std::u32string meaning = line.substr(tab + 1);
        EXPECT_FALSE(head.empty()) << "line " << i + 1;
        EXPECT_EQ(dict::toLower(head), head) << "line " << i + 1 << " headword not lower-case";
        EXPECT_EQ(meaning.find(U'\t'), std::u32string::npos) << "line " << i + 1;
        EXPECT_FALSE(dict::trimSpaces(meaning).empty()) << "line " << i + 1 << " has no interpretation";
        EXPECT_LE(meaning.size(), 1900u) << "line " << i + 1;
        EXPECT_TRUE(headwords.insert(head).second) << "duplicate headword on line " << i + 1;
        for (char32_t c : line)
            EXPECT_TRUE(windows1252.count(c)) << "line " << i + 1 << " has a character Windows-1252 cannot hold";
    }
    EXPECT_GE(headwords.size(), 2000u);
    for (const char* needed : {"apple", "fruit", "car", "automobile", "cat", "animal", "pet", "mouse", "mice",
                               "snake", "teeth", "falling", "flying", "chased", "ex"})
        EXPECT_TRUE(headwords.count(dict::fromUtf8(needed))) << needed;
}

TEST(DictionaryContent, EveryHeadwordFindsItsOwnLine)
{
    const std::string bytes = readAll(dataFile("vesk.txt"));
    const dict::WordArray lines = dict::splitLines(dict::fromUtf8(bytes.substr(0, bytes.size() - 2)));
    for (const std::u32string& line : lines) {
        const auto tab = line.find(U'\t');
        const std::u32string head = line.substr(0, tab);
        const auto found = dict::lookupInBytes(bytes, head);
        ASSERT_TRUE(found.has_value()) << dict::toUtf8(head);
        EXPECT_EQ(*found, std::u32string(dict::trimSpaces(dict::toLower(line.substr(tab + 1)))))
            << "'" << dict::toUtf8(head) << "' answers with another line";
    }
}

TEST(InformationTexts, ExistAsTextEndingWithCrLf)
{
    for (const char* name : {"hw.txt", "di.txt", "da.txt", "SF.txt", "sc.txt", "colors.txt", "Breast Cancer.txt"}) {
        const std::string bytes = readAll(dataFile(name));
        ASSERT_GT(bytes.size(), 2000u) << name;
        EXPECT_TRUE(dict::isValidUtf8(bytes)) << name;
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
