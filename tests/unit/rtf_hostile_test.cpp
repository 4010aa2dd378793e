// Damaged and hostile RTF: the reader must neither crash nor hang, must not
// let one bad spot swallow the text after it, and must keep sizes and
// indents within what a layout can take.

#include "RtfReader.h"
#include "RtfWriter.h"
#include "rtf_support.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rtftest;

std::string repeat(const std::string& s, int n)
{
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct HostileCase {
    const char* name;
    std::string rtf;
    std::string text;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

const HostileCase kHostile[] = {
    {"100000 nested braces", "{\\rtf1 " + repeat("{", 100000) + "deep" + repeat("}", 100000) + " after}", "deep after"},
    {"100000 unclosed braces", "{\\rtf1 a" + repeat("{\\b ", 100000) + "x", "ax"},
    {"deep nesting restores the outer state", "{\\rtf1 " + repeat("{", 5000) + "\\b in" + repeat("}", 5000) + "\\par out}", "in\nout"},
    {"40-letter control word", "{\\rtf1 a\\" + std::string(40, 'q') + " b}", "ab"},
    {"huge font size", "{\\rtf1 \\fs99999999999 x}", "x"},
    {"font size zero", "{\\rtf1 \\fs0 x}", "x"},
    {"huge unicode value", "{\\rtf1 a\\u99999999999?b}", "a\xEF\xBF\xBD" "b"},
    {"binary count beyond the end", "{\\rtf1 a\\bin2147483647 ", "a"},
    {"binary count beyond the end with data", "{\\rtf1 a\\bin2147483647 xyz}}}", "a"},
    {"missing final brace", "{\\rtf1 a\\par b", "a\nb"},
    {"extra closing braces", "{\\rtf1 a}}}} b", "a b"},
    {"end inside a control word", "{\\rtf1 a\\pa", "a"},
    {"end inside a hex pair", "{\\rtf1 a\\'e", "a"},
    {"end after a backslash", "{\\rtf1 a\\", "a"},
    {"end inside a skipped group", "{\\rtf1 a{\\pict 0101", "a"},
    {"end inside the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
    {"huge uc does not eat the next group", "{\\rtf1\\uc99999999\\u233 abc{\\b d}}", "éd"},
    {"NUL bytes", std::string("{\\rtf1 a\0b}", 11), "ab"},
    {"empty font and colour tables", "{\\rtf1{\\fonttbl;;;\\f;}{\\colortbl;;;\\red999;}\\f5\\cf7 x}", "x"},
    {"list table garbage", "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\listlevel}}}}{\\listoverridetable\\ls}\\ls-4\\ilvl99999 x}", "x"},
    {"pn outside a paragraph", "{\\rtf1{\\*\\pn{\\*\\pn{\\pntext x}}}y}", "y"},
    {"only an opening brace", "{\\rtf", ""},
};

class Hostile : public testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, ReadsWhatCanBeRead)
{
    const auto doc = readRtf(GetParam().rtf);
    EXPECT_EQ(rawText(*doc), QString::fromStdString(GetParam().text));
    // Whatever was read can be written and read again unchanged.
    QTextDocument again;
    again.setDefaultFont(doc->defaultFont());
    rtf::read(rtf::write(*doc), again);
    EXPECT_EQ(describe(again), describe(*doc));
}

INSTANTIATE_TEST_SUITE_P(Rtf, Hostile, testing::ValuesIn(kHostile), [](const testing::TestParamInfo<HostileCase>& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

TEST(RtfHostile, OutOfRangeValuesAreClamped)
{
    const auto doc = readRtf("{\\rtf1\\li99999999999\\ri-5\\fi-99999999999\\fs99999999999 big\\par\\fs0 same\\par\\fs-3 still}");
    EXPECT_EQ(paragraphOf(doc->firstBlock()), QStringLiteral("left li=31680 fi=-31680"));
    EXPECT_EQ(formatOf(*doc, QStringLiteral("big")).fontPointSize(), 1638);
    EXPECT_EQ(formatOf(*doc, QStringLiteral("same")).fontPointSize(), 1638);
    EXPECT_EQ(formatOf(*doc, QStringLiteral("still")).fontPointSize(), 1638);
}

// Every committed fuzzing seed and every crash the fuzzer ever found keeps
// reading, writing and reading back to the same document.
TEST(RtfHostile, FuzzCorpusReadsWritesAndReadsBack)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    const QDir corpus(QString::fromLocal8Bit(root ? root : SOURCE_DIR) + QStringLiteral("/fuzz/corpus"));
    ASSERT_TRUE(corpus.exists()) << corpus.path().toStdString();
    int files = 0;
    QDirIterator it(corpus.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QTextDocument first;
        first.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
        rtf::read(f.readAll(), first);
        QTextDocument second;
        second.setDefaultFont(first.defaultFont());
        rtf::read(rtf::write(first), second);
        EXPECT_EQ(describe(second), describe(first)) << path.toStdString();
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
