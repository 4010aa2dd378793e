// Damaged and hostile RTF: the reader must neither crash nor hang, must not
// let one bad spot swallow the text after it, and must keep sizes and
// indents within what a layout can take.

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "rtf_support.h"
#include "TestNames.h"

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
    {"1000000 open braces", "{\\rtf1 " + repeat("{", 1000000) + "deep", "deep"},
    {"binary count beyond the end", "{\\rtf1 a\\bin2147483647 ", "a"},
    {"binary count 2^31", "{\\rtf1 a\\bin2147483648 xyz}b}", "a"},
    {"binary count 2^63", "{\\rtf1 a\\bin9223372036854775808 xyz}b}", "a"},
    {"binary count of 30 digits", "{\\rtf1 a\\bin" + std::string(30, '9') + " xyz}b}", "a"},
    {"negative binary count", "{\\rtf1 a\\bin-5 xyz}", "axyz"},
    {"negative binary count beyond int", "{\\rtf1 a\\bin-9223372036854775809 xyz}", "axyz"},
    {"binary data holding braces", "{\\rtf1 a{\\bin3 {}\\}b}", "ab"},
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

INSTANTIATE_TEST_SUITE_P(Rtf, Hostile, testing::ValuesIn(kHostile), NameOfCase());

TEST(RtfHostile, OutOfRangeValuesAreClamped)
{
    const auto doc = readRtf("{\\rtf1\\li99999999999\\ri-5\\fi-99999999999\\fs99999999999 big\\par\\fs0 same\\par\\fs-3 still}");
    EXPECT_EQ(paragraphOf(doc->firstBlock()), QStringLiteral("left li=31680 fi=-31680"));
    EXPECT_EQ(formatOf(*doc, QStringLiteral("big")).fontPointSize(), 1638);
    EXPECT_EQ(formatOf(*doc, QStringLiteral("same")).fontPointSize(), 1638);
    EXPECT_EQ(formatOf(*doc, QStringLiteral("still")).fontPointSize(), 1638);
}

// A journal cut short at any byte, as a full disk or a crash leaves it,
// reads as far as it goes: every paragraph before the cut reads as in the
// whole journal, and the cut paragraph is the start of its whole self. Cut
// before its end, a list paragraph still shows the bullet it starts with as
// text ("\u2022", "-" and a tab); read whole, the bullet becomes the
// paragraph's list mark. Cuts before
// "{\\rtf" is whole are no RTF at all.
TEST(RtfHostile, CutShortAtEveryByte)
{
    const char* root = std::getenv("DD_SOURCE_DIR");
    const QDir fixtures(QString::fromLocal8Bit(root ? root : SOURCE_DIR) + QStringLiteral("/tests/fixtures/rtf"));
    const QStringList names = fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile f(fixtures.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray whole = f.readAll();
        const QString wholeText = rawText(*readRtf(whole.toStdString()));
        ASSERT_FALSE(wholeText.isEmpty()) << name.toStdString();
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            const QByteArrayView part(whole.constData(), cut);
            QTextDocument doc;
            const rtf::ReadResult result = rtf::read(part, doc);
            ASSERT_EQ(result.isRtf, rtf::looksLikeRtf(part)) << name.toStdString() << " cut at " << cut;
            if (!result.isRtf)
                continue;
            const QString text = rawText(doc);
            const qsizetype lastStart = text.lastIndexOf(QLatin1Char('\n')) + 1;
            const QString last = text.mid(lastStart);
            QString unmarked = last;
            while (!unmarked.isEmpty() && QStringLiteral("\u2022\u00B7-\t ").contains(unmarked.front()))
                unmarked.remove(0, 1);
            const QString wholeLast = wholeText.mid(lastStart);
            EXPECT_TRUE(wholeText.startsWith(text.left(lastStart)) &&
                        (wholeLast.startsWith(last) || wholeLast.startsWith(unmarked)))
                << name.toStdString() << " cut at " << cut << ": \"" << text.right(40).toStdString() << "\"";
        }
    }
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
