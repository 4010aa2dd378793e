/*
 * Table-driven tests for rtf::read() and rtf::looksLikeRtf(). Each table of cases feeds a
 * parameterized suite that reads the case's RTF through readRtf() and compares a string rendering
 * of the result, rawText() for text and styleOf(), fontOf() or paragraphOf() for formats, with the
 * expected string in the case. nameOf() turns each description into a test name, and the PrintTo()
 * overloads make failures print that description. A few single tests cover list sharing, the
 * document background, replacing existing content and input that is not RTF.
 */
#include "rtf/FormatProperties.h"
#include "rtf/RtfReader.h"
#include "rtf_support.h"

#include <QTextCursor>
#include <QTextList>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rtftest;

// Replaces each character that is not a letter or digit with '_' and appends the case's index, so
// equal descriptions still give distinct names; "cb" at index 17 of kStyleCases gives "cb_17".
std::string caseName(const char* name, std::size_t index)
{
    std::string n = name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n + '_' + std::to_string(index);
}

// Lets any case struct with a `name` member serve as the name generator of its
// INSTANTIATE_TEST_SUITE_P.
template <typename Case>
std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    return caseName(info.param.name, info.index);
}

// --- Text -----------------------------------------------------------------

struct TextCase {
    const char* name;
    // Kept as std::string so literal high bytes and embedded control bytes reach the reader
    // unchanged.
    std::string rtf;
    std::string text; // UTF-8; paragraphs joined by \n
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

const TextCase kTextCases[] = {
    {"hex byte in the ANSI code page", R"({\rtf1\ansi caf\'e9})", "café"},
    {"literal high byte in the ANSI code page", "{\\rtf1\\ansi caf\xe9}", "café"},
    {"ansicpg 1250", R"({\rtf1\ansi\ansicpg1250 \'9a\'e8})", "šč"},
    {"ansicpg 1251", R"({\rtf1\ansi\ansicpg1251 \'e0\'e1})", "аб"},
    {"ansicpg 1253", R"({\rtf1\ansi\ansicpg1253 \'e1})", "α"},
    {"ansicpg 1254", R"({\rtf1\ansi\ansicpg1254 \'fd})", "ı"},
    {"ansicpg 1257", R"({\rtf1\ansi\ansicpg1257 \'e0})", "ą"},
    {"unknown code page falls back to 1252", R"({\rtf1\ansi\ansicpg932 \'e9})", "é"},
    {"mac", R"({\rtf1\mac \'8e\'a5})", "é•"},
    {"pc is code page 437", R"({\rtf1\pc \'82\'d5})", "é╒"},
    {"pca is code page 850", R"({\rtf1\pca \'82\'d5})", "éı"},
    {"font charset beats ansicpg",
     R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'e0\f0\'e0})", "аà"},
    {"charset of the default font", R"({\rtf1\ansi\deff1{\fonttbl{\f1\fcharset238 Arial CE;}}\'9a})", "š"},
    {"font table names are not text", R"({\rtf1{\fonttbl\f0\fswiss Arial;\f1\froman Times;}x})", "x"},
    {"unicode with fallback", R"({\rtf1 \u233?x})", "éx"},
    {"negative unicode", R"({\rtf1 \u-3913?})", "\xEF\x82\xB7"},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
    {"code point above the BMP", R"({\rtf1 \u128512?})", "😀"},
    {"lone high surrogate", R"({\rtf1 \u-10179?x})", "\xEF\xBF\xBDx"},
    {"lone low surrogate", R"({\rtf1 \u-8704?x})", "\xEF\xBF\xBDx"},
    {"uc0 skips nothing", R"({\rtf1\uc0\u233 x})", "éx"},
    {"uc2 skips two bytes", R"({\rtf1\uc2\u233\'e9\'e9x})", "éx"},
    {"uc is scoped to its group", R"({\rtf1{\uc2\u233 ab}\u233 cd})", "ééd"},
    {"a fallback control word counts as one", R"({\rtf1 \u233\'e9x})", "éx"},
    {"skipping stops at a group", R"({\rtf1\uc3\u233{x}})", "éx"},
    {"huge uc is capped", R"({\rtf1\uc99999999999\u233 abcdefghijKLM})", "éKLM"},
    {"huge unicode value does not eat text", R"({\rtf1\uc0 a\u99999999999 b})", "a\xEF\xBF\xBD" "b"},
    {"huge unicode value with fallback", R"({\rtf1 a\u99999999999?b})", "a\xEF\xBF\xBD" "b"},
    {"binary data is skipped", "{\\rtf1 a\\bin4 {}\\}b}", "ab"},
    {"control symbols", R"({\rtf1 a\~b\-c\_d\{\}\\})", "a\xC2\xA0" "b\xC2\xAD" "c\xE2\x80\x91" "d{}\\"},
    {"named characters", R"({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”"},
    {"tab and line", R"({\rtf1 a\tab b\line c})", "a\tb\xE2\x80\xA8" "c"},
    {"unknown words vanish with their space", R"({\rtf1 a\foo b\bar12 c})", "abc"},
    {"control bytes are not text", "{\\rtf1 a\x01\x1f" "b\tc}", "ab\tc"},
    {"control characters by number are not text", R"({\rtf1 a\u0?\u13?\u127?\u65532?b})", "ab"},
    {"a paragraph separator by number is a line break", R"({\rtf1 a\u8233?b})", "a\xE2\x80\xA8" "b"},
    {"paragraphs", R"({\rtf1 a\par b})", "a\nb"},
    {"the last paragraph mark ends the text", R"({\rtf1 a\par b\par})", "a\nb"},
    {"empty paragraphs stay", R"({\rtf1 a\par\par\par b\par\par})", "a\n\n\nb\n"},
    {"empty document", R"({\rtf1})", ""},
    {"section and page breaks end only non-empty paragraphs", R"({\rtf1 a\sect\page b\par\sect c})", "a\nb\nc"},
    {"table cells become tabs and rows paragraphs", R"({\rtf1\trowd\intbl A\cell B\cell\row C})", "A\tB\t\nC"},
    {"skipped destinations",
     R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F}{\footnote N}{\*\unknown U}{\pict 0a0b}{\object{\*\objdata 01}{\result R}}X})",
     "X"},
    {"star makes any unknown group ignorable", R"({\rtf1 a{\*\xyz{b}c}d})", "ad"},
    {"star before text", R"({\rtf1{\* hidden}shown})", "shown"},
    {"a field shows its result only", R"({\rtf1{\field{\*\fldinst HYPERLINK "http://example.com"}{\fldrslt link}}})", "link"},
    {"included text is never fetched",
     R"({\rtf1{\field{\*\fldinst INCLUDETEXT "/etc/hostname"}{\fldrslt shown}}{\field{\fldinst INCLUDEPICTURE "x.png"}{\fldrslt}}})",
     "shown"},
    {"our background group is not text", R"({\rtf1{\*\ddbackcolor\red1\green2\blue3}x})", "x"},
    {"list text and pn text are not text", R"({\rtf1{\listtext\'b7\tab}\ls1 x\par{\pntext\'b7\tab}{\*\pn\pnlvlblt}y})", "x\ny"},
};

class ReadText : public testing::TestWithParam<TextCase> {};

// readRtf() reads into a fresh document, and rawText() joins its paragraphs with \n and adds none
// after the last.
TEST_P(ReadText, Decodes)
{
    const auto doc = readRtf(GetParam().rtf);
    EXPECT_EQ(rawText(*doc), QString::fromStdString(GetParam().text));
}

// Each instance is named from its description, so "paragraphs" at index 36 becomes
// "paragraphs_36".
INSTANTIATE_TEST_SUITE_P(Rtf, ReadText, testing::ValuesIn(kTextCases), nameOf<TextCase>);

// --- Character formatting -------------------------------------------------

struct StyleCase {
    const char* name;
    std::string rtf;
    const char* word;
    const char* style; // see styleOf()
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The leading ';' makes entry 0 the automatic colour, so \cf1 is red (255,0,0) and index 2 is
// yellow (255,255,0), which styleOf() prints as #ff0000 and #ffff00.
const char kColors[] = R"({\colortbl;\red255\green0\blue0;\red255\green255\blue0;})";

const StyleCase kStyleCases[] = {
    {"bold group", R"({\rtf1 a {\b bold} c})", "bold", "b"},
    {"group end restores", R"({\rtf1 a {\b bold} after})", "after", "plain"},
    {"b0 switches off", R"({\rtf1\b x \b0 off})", "off", "plain"},
    {"italic", R"({\rtf1\i it})", "it", "i"},
    {"underline", R"({\rtf1\ul un})", "un", "u"},
    {"dotted underline is underline", R"({\rtf1\uld un})", "un", "u"},
    {"ulnone", R"({\rtf1\ul x\ulnone off})", "off", "plain"},
    {"ul0", R"({\rtf1\ul x\ul0 off})", "off", "plain"},
    {"strike", R"({\rtf1\strike st})", "st", "s"},
    {"double strike", R"({\rtf1\striked1 st})", "st", "s"},
    {"plain resets", R"({\rtf1\b\i\ul\strike x\plain off})", "off", "plain"},
    {"all at once", R"({\rtf1\b\i\ul\strike all})", "all", "b i u s"},
    {"fore colour", std::string(R"({\rtf1)") + kColors + R"(\cf1 red})", "red", "fg=#ff0000"},
    {"cf0 is automatic", std::string(R"({\rtf1)") + kColors + R"(\cf1 x\cf0 auto})", "auto", "plain"},
    {"a table without the leading ; has no automatic entry",
     R"({\rtf1{\colortbl\red0\green0\blue0;\red255\green0\blue0;}\cf0 black})", "black", "fg=#000000"},
    {"colour index beyond the table", std::string(R"({\rtf1)") + kColors + R"(\cf99 none})", "none", "plain"},
    {"highlight", std::string(R"({\rtf1)") + kColors + R"(\highlight2 hi})", "hi", "bg=#ffff00"},
    {"cb", std::string(R"({\rtf1)") + kColors + R"(\cb2 hi})", "hi", "bg=#ffff00"},
    {"chcbpat", std::string(R"({\rtf1)") + kColors + R"(\chcbpat2 hi})", "hi", "bg=#ffff00"},
    {"highlight0 removes", std::string(R"({\rtf1)") + kColors + R"(\highlight2 x\highlight0 off})", "off", "plain"},
    {"list text format stays out of the text", R"({\rtf1{\listtext\b\'b7\tab}\ls1 item})", "item", "plain"},
};

class ReadStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(ReadStyle, Applies)
{
    const auto doc = readRtf(GetParam().rtf);
    // When the word is missing, formatOf() records a failure and returns an empty format, which
    // styleOf() reads as "plain".
    EXPECT_EQ(styleOf(formatOf(*doc, QString::fromUtf8(GetParam().word))), QString::fromUtf8(GetParam().style));
}

INSTANTIATE_TEST_SUITE_P(Rtf, ReadStyle, testing::ValuesIn(kStyleCases), nameOf<StyleCase>);

// --- Fonts and sizes ------------------------------------------------------

struct FontCase {
    const char* name;
    std::string rtf;
    const char* word;
    const char* font; // see fontOf()
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

// Arial is font 0 and Times New Roman font 1; the \falt group names an alternative that must stay
// out of the family, as the expected "Times New Roman 12pt" shows.
const char kFonts[] = R"({\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman{\*\falt Times};}})";

// \fs counts half points, so \fs21 is 10.5 pt and \fs1 would be 0.5 pt, raised to 1; a bare \fs
// means 12 pt; zero and negative values keep the size before them, here 20 pt from \fs40; and a
// huge value stops at 1638 pt. An unknown \f number and \plain fall back to the \deff font.
const FontCase kFontCases[] = {
    {"deff applies without f", std::string(R"({\rtf1\deff1)") + kFonts + "x}", "x", "Times New Roman 12pt"},
    {"f selects", std::string(R"({\rtf1\deff0)") + kFonts + R"(\f1 x})", "x", "Times New Roman 12pt"},
    {"plain returns to deff", std::string(R"({\rtf1\deff0)") + kFonts + R"(\f1\fs40 a\plain x})", "x", "Arial 12pt"},
    {"unknown font number means deff", std::string(R"({\rtf1\deff0)") + kFonts + R"(\f7 x})", "x", "Arial 12pt"},
    {"table without braces", R"({\rtf1{\fonttbl\f0\fswiss Arial;\f1\froman Times;}\f1 x})", "x", "Times 12pt"},
    {"entry without semicolon", R"({\rtf1{\fonttbl{\f0 Arial}{\f1 Courier}}\f1 x})", "x", "Courier 12pt"},
    {"hex in a font name", R"({\rtf1\ansicpg1252{\fonttbl{\f0 Caf\'e9;}}x})", "x", "Café 12pt"},
    {"fs is in half points", std::string(R"({\rtf1)") + kFonts + R"(\fs21 x})", "x", "Arial 10.5pt"},
    {"fs without a value is 12 pt", std::string(R"({\rtf1)") + kFonts + R"(\fs40 a\fs x})", "x", "Arial 12pt"},
    {"fs0 is ignored", std::string(R"({\rtf1)") + kFonts + R"(\fs40\fs0 x})", "x", "Arial 20pt"},
    {"negative fs is ignored", std::string(R"({\rtf1)") + kFonts + R"(\fs40\fs-8 x})", "x", "Arial 20pt"},
    {"huge fs is capped", std::string(R"({\rtf1)") + kFonts + R"(\fs99999999999 x})", "x", "Arial 1638pt"},
    {"tiny fs is raised to 1 pt", std::string(R"({\rtf1)") + kFonts + R"(\fs1 x})", "x", "Arial 1pt"},
};

class ReadFont : public testing::TestWithParam<FontCase> {};

TEST_P(ReadFont, Applies)
{
    const auto doc = readRtf(GetParam().rtf);
    EXPECT_EQ(fontOf(formatOf(*doc, QString::fromUtf8(GetParam().word))), QString::fromUtf8(GetParam().font));
}

INSTANTIATE_TEST_SUITE_P(Rtf, ReadFont, testing::ValuesIn(kFontCases), nameOf<FontCase>);

// --- Paragraphs and bullets -----------------------------------------------

struct ParagraphCase {
    const char* name;
    std::string rtf;
    std::string text;       // UTF-8, paragraphs joined by \n
    const char* paragraphs; // paragraphOf() of each paragraph, joined by " / "
};

void PrintTo(const ParagraphCase& c, std::ostream* os)
{
    *os << c.name;
}

// List 7 has \levelnfc23 levels, RTF's bullet numbering type, and list 8 a \levelnfc0 decimal
// level; the override table maps \ls1 to list 7 and \ls2 to list 8.
const char kBulletList[] = R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}}{\listlevel\levelnfc23}\listid7}{\list{\listlevel\levelnfc0{\leveltext\'02\'00.;}}\listid8}})"
                           R"({\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}{\listoverride\listid8\ls2}})";
// Font 1 is a Symbol font with \fcharset2, for cases whose list text is set in it.
const char kSymbolFont[] = R"({\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})";

// A bullet's \fi moves into hang and leaves no fi, so \li720\fi-360 gives "left li=720 bullet
// level=0 hang=-360". Numbered lists and \pn numbering keep their number as text in a plain
// paragraph. A literal \bullet followed by \tab becomes a list only with a hanging indent, and not
// in files whose \generator group names this program; a listed paragraph that also holds a literal
// bullet keeps only the list's bullet.
const ParagraphCase kParagraphCases[] = {
    {"alignments", R"({\rtf1\qc a\par\qr b\par\qj c\par\ql d\par})", "a\nb\nc\nd",
     "center / right / justify / left"},
    {"pard resets", R"({\rtf1\qc\li720 a\par\pard b})", "a\nb", "center li=720 / left"},
    {"indents in twips", R"({\rtf1\li720\ri360\fi-360 a})", "a", "left li=720 ri=360 fi=-360"},
    {"settings at the paragraph mark count", R"({\rtf1 a\qc\par b})", "a\nb", "center / center"},
    {"settings inside a group around the mark", R"({\rtf1{\qr a\par}b})", "a\nb", "right / left"},
    {"huge indents are capped", R"({\rtf1\li99999999999\fi-99999999999 a})", "a", "left li=31680 fi=-31680"},
    {"list table bullet with list text",
     std::string(R"({\rtf1)") + kBulletList + R"({\listtext\'b7\tab}\ls1\ilvl0\li720\fi-360 Item\par})", "Item",
     "left li=720 bullet level=0 hang=-360"},
    {"list text before pard, as Word writes it",
     std::string(R"({\rtf1)") + kSymbolFont + kBulletList
         + R"({\listtext\pard\plain\f1 \'b7\tab}\pard\plain\ls1\ilvl0\fi-360\li720 Item\par})",
     "Item", "left li=720 bullet level=0 hang=-360"},
    {"second level", std::string(R"({\rtf1)") + kBulletList + R"({\listtext o\tab}\ls1\ilvl1\li1440 Sub\par})", "Sub",
     "left li=1440 bullet level=1 hang=0"},
    {"numbered list keeps its number as text",
     std::string(R"({\rtf1)") + kBulletList + R"({\listtext 1.\tab}\ls2 One\par})", "1.\tOne", "left"},
    {"list without a list table", R"({\rtf1{\listtext\'95\tab}\ls5 x\par})", "x", "left bullet level=0 hang=0"},
    {"pn bullet with pn text",
     std::string(R"({\rtf1)") + kSymbolFont
         + R"({\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720 Item\par})",
     "Item", "left li=720 bullet level=0 hang=-360"},
    {"pn lasts until pard",
     R"({\rtf1{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}One\par{\pntext\'b7\tab}Two\par\pard Plain})",
     "One\nTwo\nPlain", "left bullet level=0 hang=0 / left bullet level=0 hang=0 / left"},
    {"pn numbering keeps its text", R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}One\par})", "1.\tOne", "left"},
    {"literal bullet and tab, as pandoc writes it", R"({\rtf1{\pard\li360\fi-360\bullet\tx360\tab Item\par}})",
     "Item", "left li=360 bullet level=0 hang=-360"},
    {"a bullet character without a tab is text", R"({\rtf1\bullet  Item})", "• Item", "left"},
    {"our own files spell bullets as lists", R"({\rtf1{\*\generator Dream Dictionary;}\li360\fi-360\bullet\tab Item})",
     "•\tItem", "left li=360 fi=-360"},
    {"a bullet and a tab without a hanging indent are text", R"({\rtf1\bullet\tab Item})", "•\tItem", "left"},
    {"a listed paragraph with a literal bullet shows one bullet",
     std::string(R"({\rtf1)") + kBulletList + R"({\listtext\'b7\tab}\ls1 \bullet\tab Item\par})", "Item",
     "left bullet level=0 hang=0"},
    {"bullet-like list text without a list", R"({\rtf1{\listtext\u8226 ?\tab}Item\par})", "Item",
     "left bullet level=0 hang=0"},
};

class ReadParagraphs : public testing::TestWithParam<ParagraphCase> {};

TEST_P(ReadParagraphs, Apply)
{
    const auto doc = readRtf(GetParam().rtf);
    EXPECT_EQ(rawText(*doc), QString::fromStdString(GetParam().text));
    QStringList paragraphs;
    // Paragraph settings in effect when \par is read belong to that paragraph, so \qc just before
    // \par centres it, and settings in a group closed after \par end with that paragraph.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        paragraphs << paragraphOf(b);
    EXPECT_EQ(paragraphs.join(QStringLiteral(" / ")), QString::fromUtf8(GetParam().paragraphs));
}

INSTANTIATE_TEST_SUITE_P(Rtf, ReadParagraphs, testing::ValuesIn(kParagraphCases), nameOf<ParagraphCase>);

TEST(RtfReader, ConsecutiveBulletsShareOneListAndAPlainParagraphEndsIt)
{
    const auto doc = readRtf(R"({\rtf1{\pntext\'b7\tab}{\*\pn\pnlvlblt}a\par b\par\pard c\par{\pntext\'b7\tab}{\*\pn\pnlvlblt}d})");
    const QTextBlock a = doc->findBlockByNumber(0);
    const QTextBlock b = doc->findBlockByNumber(1);
    const QTextBlock d = doc->findBlockByNumber(3);
    // Blocks 0, 1 and 3 hold a, b and d; block 2 is c, the paragraph after \pard.
    ASSERT_TRUE(a.textList() && b.textList() && d.textList());
    EXPECT_EQ(a.textList(), b.textList());
    EXPECT_NE(a.textList(), d.textList());
    EXPECT_EQ(doc->findBlockByNumber(2).textList(), nullptr);
    // Qt's own list indentation would come on top of the margins.
    EXPECT_EQ(a.textList()->format().indent(), 0);
}

TEST(RtfReader, BackgroundComesFromOurGroupOnly)
{
    rtf::ReadResult withGroup;
    // Only the \*\ddbackcolor group fills ReadResult::background; its components 1, 2 and 3 give
    // #010203.
    readRtf(R"({\rtf1{\*\ddbackcolor\red1\green2\blue3}x})", &withGroup);
    ASSERT_TRUE(withGroup.background.has_value());
    EXPECT_EQ(withGroup.background->name(), QStringLiteral("#010203"));

    rtf::ReadResult without;
    // A \cb in the text is only a character background and must leave the document background
    // unset.
    readRtf(R"({\rtf1{\colortbl;\red1\green2\blue3;}\cb1 x})", &without);
    EXPECT_FALSE(without.background.has_value());
}

TEST(RtfReader, ReplacesTheContentAndItsUndoHistory)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("old"));
    ASSERT_TRUE(doc.isUndoAvailable());
    // read() replaces the whole text, and the old text can no longer be restored by undo, although
    // undo stays switched on for later edits.
    const rtf::ReadResult r = rtf::read(bytes(R"({\rtf1 new})"), doc);
    EXPECT_TRUE(r.isRtf);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("new"));
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_TRUE(doc.isUndoRedoEnabled());
}

TEST(RtfReader, LeavesTheDocumentAloneWhenTheBytesAreNotRtf)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("keep"));
    // The bytes hold {\rtf1 but do not start with it, so read() reports isRtf false and leaves
    // "keep" in place.
    EXPECT_FALSE(rtf::read(bytes("plain words {\\rtf1 later}"), doc).isRtf);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("keep"));
}

struct SniffCase {
    const char* name;
    std::string bytes;
    bool rtf;
};

void PrintTo(const SniffCase& c, std::ostream* os)
{
    *os << c.name;
}

// Accepted bytes start with {\rtf, with or without a version number, after an optional UTF-8
// byte-order mark and white space; plain text, empty input, a cut-off header and a brace before
// another control word are rejected.
const SniffCase kSniffCases[] = {
    {"rtf1", "{\\rtf1 x}", true},
    {"rtf without version", "{\\rtf x}", true},
    {"byte-order mark and white space", "\xEF\xBB\xBF \r\n\t{\\rtf1}", true},
    {"text", "hello", false},
    {"empty", "", false},
    {"cut short", "{\\rt", false},
    {"brace then other word", "{\\ansi}", false},
};

class Sniff : public testing::TestWithParam<SniffCase> {};

TEST_P(Sniff, LooksLikeRtf)
{
    EXPECT_EQ(rtf::looksLikeRtf(bytes(GetParam().bytes)), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(Rtf, Sniff, testing::ValuesIn(kSniffCases), nameOf<SniffCase>);

} // namespace
