/*
 * Builds documents in code, writes them as RTF and reads them back, checking that describe() gives
 * the same lines for both and that writing the read document again gives identical bytes. The
 * helpers look(), paragraph(), newParagraph() and bulletParagraph() build formats in the same
 * shape as the reader's, so each case covers one area: character formats, paragraph settings,
 * lists, special characters or empty paragraphs. Further tests pin exact pieces of the output: the
 * header, one \pard line per paragraph, sizes in half points, escapes, the font table, the
 * background group and both kinds of list markup.
 */
#include "rtf/FormatProperties.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "rtf_support.h"
#include "TestNames.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace rtftest;

// A character format from a family, a size and the letters b, i, u, s in style; invalid default
// colours leave foreground and background unset, so describe() omits them.
QTextCharFormat look(const QString& family, double points, const char* style = "", QColor fore = {}, QColor back = {})
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    f.setFontPointSize(points);
    const QString s = QString::fromLatin1(style);
    if (s.contains(u'b'))
        f.setFontWeight(QFont::Bold);
    if (s.contains(u'i'))
        f.setFontItalic(true);
    if (s.contains(u'u'))
        f.setFontUnderline(true);
    if (s.contains(u's'))
        f.setFontStrikeOut(true);
    if (fore.isValid())
        f.setForeground(fore);
    if (back.isValid())
        f.setBackground(back);
    return f;
}

// Lengths arrive in twips and are stored as pixels, divided by rtf::kTwipsPerPixel; the alignment
// is set only when it is not left, so a left paragraph carries no alignment property at all.
QTextBlockFormat paragraph(Qt::Alignment align = Qt::AlignLeft, int left = 0, int right = 0, int first = 0)
{
    QTextBlockFormat f;
    if (align != Qt::AlignLeft)
        f.setAlignment(align);
    f.setLeftMargin(left / rtf::kTwipsPerPixel);
    f.setRightMargin(right / rtf::kTwipsPerPixel);
    f.setTextIndent(first / rtf::kTwipsPerPixel);
    return f;
}

// Starts a paragraph (the document's first one is already there).
void newParagraph(QTextCursor& c, const QTextBlockFormat& block, const QTextCharFormat& mark)
{
    // An empty document has a character count of 1, its single block's separator, so while the
    // cursor is still in that first block it is reused rather than leaving an empty paragraph
    // ahead of the new one.
    if (c.document()->characterCount() <= 1 && c.block() == c.document()->begin()) {
        c.setBlockFormat(block);
        c.setBlockCharFormat(mark);
    } else {
        c.insertBlock(block, mark);
    }
}

// A bullet paragraph as the reader builds it; `list` continues an earlier one.
QTextList* bulletParagraph(QTextCursor& c, int level, int left, int hang, QTextList* list, const QTextCharFormat& mark)
{
    QTextBlockFormat f = paragraph(Qt::AlignLeft, left);
    // The hang goes in unconverted, in twips, under the reader's own property, while paragraph()
    // converts the left indent to pixels; a given list is joined through its object index instead
    // of creating a new one.
    f.setProperty(rtf::BulletFirstLineIndent, hang);
    if (list)
        f.setObjectIndex(list->objectIndex());
    newParagraph(c, f, mark);
    if (list)
        return list;
    QTextListFormat lf;
    lf.setStyle(rtf::bulletStyleForLevel(level));
    // Indent 0 keeps Qt from adding its own list indent, so the block's left margin alone carries
    // the indentation.
    lf.setIndent(0);
    lf.setProperty(rtf::ListLevel, level);
    return c.createList(lf);
}

const QTextCharFormat kBase = look(QStringLiteral("Arial"), 12);

void characterFormats(QTextDocument& doc)
{
    QTextCursor c(&doc);
    newParagraph(c, paragraph(), kBase);
    c.insertText(QStringLiteral("plain "), kBase);
    c.insertText(QStringLiteral("bold "), look(QStringLiteral("Arial"), 12, "b"));
    c.insertText(QStringLiteral("italic "), look(QStringLiteral("Arial"), 12, "i"));
    c.insertText(QStringLiteral("under "), look(QStringLiteral("Arial"), 12, "u"));
    c.insertText(QStringLiteral("strike "), look(QStringLiteral("Arial"), 12, "s"));
    c.insertText(QStringLiteral("all "), look(QStringLiteral("Arial"), 12, "bius"));
    c.insertText(QStringLiteral("courier "), look(QStringLiteral("Courier New"), 10.5));
    c.insertText(QStringLiteral("times "), look(QStringLiteral("Times New Roman"), 36, "i"));
    c.insertText(QStringLiteral("small "), look(QStringLiteral("Arial"), 8));
    c.insertText(QStringLiteral("red "), look(QStringLiteral("Arial"), 12, "", QColor(255, 0, 0)));
    c.insertText(QStringLiteral("marked "), look(QStringLiteral("Arial"), 12, "", {}, QColor(255, 255, 0)));
    c.insertText(QStringLiteral("both"), look(QStringLiteral("Arial"), 12, "b", QColor(0, 0, 128), QColor(200, 230, 255)));
    // This paragraph's mark is bold Courier 20 while its text is kBase, so the mark's format must
    // survive on its own.
    newParagraph(c, paragraph(), look(QStringLiteral("Courier New"), 20, "b"));
    c.insertText(QStringLiteral("a mark of its own"), kBase);
}

void paragraphFormats(QTextDocument& doc)
{
    QTextCursor c(&doc);
    newParagraph(c, paragraph(Qt::AlignHCenter), kBase);
    c.insertText(QStringLiteral("centre"), kBase);
    newParagraph(c, paragraph(Qt::AlignRight), kBase);
    c.insertText(QStringLiteral("right"), kBase);
    newParagraph(c, paragraph(Qt::AlignJustify, 0, 720), kBase);
    c.insertText(QStringLiteral("justified"), kBase);
    // A negative first-line indent: -360 twips hangs the first line out of the 720-twip left
    // indent.
    newParagraph(c, paragraph(Qt::AlignLeft, 720, 360, -360), kBase);
    c.insertText(QStringLiteral("hanging"), kBase);
    newParagraph(c, paragraph(Qt::AlignLeft, 1440, 0, 360), kBase);
    c.insertText(QStringLiteral("indented first line"), kBase);
}

void bullets(QTextDocument& doc)
{
    QTextCursor c(&doc);
    newParagraph(c, paragraph(), kBase);
    c.insertText(QStringLiteral("before"), kBase);
    QTextList* list = bulletParagraph(c, 0, 720, -360, nullptr, kBase);
    c.insertText(QStringLiteral("first"), kBase);
    bulletParagraph(c, 0, 720, -360, list, kBase);
    c.insertText(QStringLiteral("second "), kBase);
    c.insertText(QStringLiteral("bold"), look(QStringLiteral("Arial"), 12, "b"));
    // A level-1 bullet starts its own list, with the level's bullet style and a hang of -283
    // twips.
    bulletParagraph(c, 1, 1440, -283, nullptr, kBase);
    c.insertText(QStringLiteral("nested"), kBase);
    newParagraph(c, paragraph(), kBase);
    c.insertText(QStringLiteral("between"), kBase);
    // After a plain paragraph a fresh list begins; the next bullet continues it through
    // currentList() and holds no text, and the last list has zero indent and zero hang.
    bulletParagraph(c, 0, 360, -360, nullptr, kBase);
    c.insertText(QStringLiteral("again"), kBase);
    bulletParagraph(c, 0, 360, -360, c.currentList(), kBase); // empty bullet paragraph
    newParagraph(c, paragraph(), kBase);
    bulletParagraph(c, 0, 0, 0, nullptr, kBase);
    c.insertText(QStringLiteral("no indent at all"), kBase);
}

void specialText(QTextDocument& doc)
{
    QTextCursor c(&doc);
    newParagraph(c, paragraph(), kBase);
    // RTF's own syntax characters and control-word lookalikes appear here as plain text and must
    // be escaped rather than interpreted.
    c.insertText(QStringLiteral("a\\b{c}d \\par no word; \\'e9 "), kBase);
    c.insertText(QString::fromUtf8("é ü ß € “quotes” — 😀 \uF0B7 Ωmega"), kBase);
    newParagraph(c, paragraph(), kBase);
    // Tab, line separator, no-break space, soft hyphen U+00AD and non-breaking hyphen U+2011 each
    // need their own handling when written.
    c.insertText(QStringLiteral("tab\tline") + QChar(QChar::LineSeparator) + QStringLiteral("nbsp") + QChar(QChar::Nbsp)
                     + QStringLiteral("soft") + QChar(0x00AD) + QStringLiteral("hyphen") + QChar(0x2011) + u'x',
                 kBase);
    newParagraph(c, paragraph(), kBase);
    c.insertText(QStringLiteral("  leading and trailing spaces  "), kBase);
    // A run that is a single bold space must stay a separate run between two plain ones.
    c.insertText(QStringLiteral(" "), look(QStringLiteral("Arial"), 12, "b"));
    c.insertText(QStringLiteral("123"), kBase);
    newParagraph(c, paragraph(), kBase);
    c.insertText(QStringLiteral("ends with a backslash\\"), kBase);
    newParagraph(c, paragraph(Qt::AlignLeft, 720, 0, -360), kBase);
    // A hand-typed bullet character with a tab and a hanging indent must come back as ordinary
    // text, not as a list.
    c.insertText(QString::fromUtf8("•\ttyped by hand, not a list"), kBase);
}

void emptyParagraphs(QTextDocument& doc)
{
    QTextCursor c(&doc);
    // Each empty paragraph has only its mark's format to keep, and those formats differ from
    // paragraph to paragraph.
    newParagraph(c, paragraph(), look(QStringLiteral("Arial"), 20, "b"));
    newParagraph(c, paragraph(Qt::AlignHCenter), kBase);
    c.insertText(QStringLiteral("a"), kBase);
    newParagraph(c, paragraph(), look(QStringLiteral("Times New Roman"), 8, "i"));
    newParagraph(c, paragraph(), kBase);
}

void emptyDocument(QTextDocument&)
{
}

struct RoundTripCase {
    const char* name;
    std::function<void(QTextDocument&)> build;
    // When set, the colour is passed to rtf::write and the read result must report the same one.
    std::optional<QColor> background;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

const RoundTripCase kRoundTrips[] = {
    {"character formats", characterFormats, std::nullopt},
    {"paragraph formats", paragraphFormats, std::nullopt},
    {"bullets", bullets, std::nullopt},
    {"special text", specialText, std::nullopt},
    {"empty paragraphs", emptyParagraphs, std::nullopt},
    {"empty document", emptyDocument, std::nullopt},
    {"background colour", characterFormats, QColor(255, 250, 205)},
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReadsBackWhatWasWritten)
{
    QTextDocument original;
    original.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    GetParam().build(original);

    const QByteArray written = rtf::write(original, GetParam().background);
    QTextDocument back;
    back.setDefaultFont(original.defaultFont());
    const rtf::ReadResult r = rtf::read(written, back);

    ASSERT_TRUE(r.isRtf);
    EXPECT_EQ(describe(back), describe(original)) << written.toStdString();
    EXPECT_EQ(r.background.has_value(), GetParam().background.has_value());
    if (r.background && GetParam().background) {
        EXPECT_EQ(r.background->name(), GetParam().background->name());
    }
    // And the second generation is byte for byte the first.
    EXPECT_EQ(rtf::write(back, r.background), written);
}

INSTANTIATE_TEST_SUITE_P(Rtf, RoundTrip, testing::ValuesIn(kRoundTrips),
                         NameOfCase());

TEST(RtfWriter, WritesTheHeaderAndOneLinePerParagraph)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    paragraphFormats(doc);
    const QString rtf = QString::fromLatin1(rtf::write(doc));

    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\n{\\colortbl;")));
    // Paragraph lines are those starting with \pard; there must be exactly one per block, each
    // opening with \pard\plain and closing with \par.
    const QStringList paragraphs = rtf.split(u'\n').filter(QRegularExpression(QStringLiteral("^\\\\pard")));
    ASSERT_EQ(paragraphs.size(), doc.blockCount());
    for (const QString& line : paragraphs) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("\\pard\\plain")) && line.endsWith(QStringLiteral("\\par")))
            << line.toStdString();
    }
}

struct SizeCase {
    double points;
    const char* word;
    double readBack;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.points << " pt";
}

// The size is doubled and rounded to whole half points, halves going up: 10.3 gives 20.6 and
// \fs21, 10.2 gives 20.4 and \fs20, 10.25 gives 20.5 and \fs21. The smallest written is \fs2, so
// 0.1 pt reads back as 1 pt, and the largest \fs3276, so 5000 pt reads back as 1638 pt.
const SizeCase kSizes[] = {
    {12, "\\fs24 ", 12},
    {10.5, "\\fs21 ", 10.5},
    {10.3, "\\fs21 ", 10.5},
    {10.2, "\\fs20 ", 10},
    {10.25, "\\fs21 ", 10.5},
    {0.1, "\\fs2 ", 1},
    {5000, "\\fs3276 ", 1638},
};

class Sizes : public testing::TestWithParam<SizeCase> {};

TEST_P(Sizes, AreWrittenInHalfPoints)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("x"), look(QStringLiteral("Arial"), GetParam().points));
    const QByteArray written = rtf::write(doc);
    // The expected word includes its delimiting space, so \fs24 cannot also match inside \fs240.
    EXPECT_TRUE(written.contains(GetParam().word)) << written.toStdString();
    QTextDocument back;
    rtf::read(written, back);
    EXPECT_EQ(formatOf(back, QStringLiteral("x")).fontPointSize(), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(Rtf, Sizes, testing::ValuesIn(kSizes));

struct EscapeCase {
    const char* name;
    QString text;
    const char* written;
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

const EscapeCase kEscapes[] = {
    {"backslash", QStringLiteral("a\\b"), " a\\\\b}"},
    {"braces", QStringLiteral("{x}"), " \\{x\\}}"},
    {"Latin-1", QStringLiteral("\u00e9"), " \\u233?}"},
    {"above 0x7FFF is negative", QStringLiteral("\uF0B7"), " \\u-3913?}"},
    {"beyond the BMP takes two", QString::fromUtf8("😀"), " \\u-10179?\\u-8704?}"},
    {"lone surrogate is replaced", QString(QChar(0xD800)), " \\u-3?}"},
    {"tab", QStringLiteral("a\tb"), " a\\tab b}"},
    {"line break", QStringLiteral("a") + QChar(QChar::LineSeparator) + u'b', " a\\line b}"},
    {"no-break space", QStringLiteral("a") + QChar(QChar::Nbsp) + u'b', " a\\~b}"},
    {"space after a word stays", QStringLiteral(" x"), "  x}"},
};

class Escapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, AreWritten)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(GetParam().text, look(QStringLiteral("Arial"), 12));
    const QByteArray written = rtf::write(doc);
    EXPECT_TRUE(written.contains(GetParam().written)) << GetParam().name << ": " << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rtf, Escapes, testing::ValuesIn(kEscapes));

TEST(RtfWriter, GivesNamesThatWriteAlikeOneFontTableEntry)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor c(&doc);
    // A tab, a leading space and a trailing semicolon, which would end a font table entry, are
    // dropped, so all three names write as Helvetica and share \f1 after the default font's \f0.
    c.insertText(QStringLiteral("a"), look(QStringLiteral("Helve\ttica"), 12));
    c.insertText(QStringLiteral("b"), look(QStringLiteral(" Helvetica;"), 12, "b"));
    c.insertText(QStringLiteral("c"), look(QStringLiteral("Helvetica"), 12, "i"));
    const QByteArray written = rtf::write(doc);
    EXPECT_TRUE(written.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Helvetica;}}"))
        << written.toStdString();
    QTextDocument back;
    rtf::read(written, back);
    for (const char* letter : {"a", "b", "c"})
        EXPECT_EQ(fontOf(formatOf(back, QString::fromLatin1(letter))), QStringLiteral("Helvetica 12pt")) << letter;
}

TEST(RtfWriter, WritesTheBackgroundInItsOwnIgnorableGroup)
{
    QTextDocument doc;
    // The \* marks the group as ignorable, so readers that do not know ddbackcolor skip it;
    // without a colour nothing is written.
    EXPECT_TRUE(rtf::write(doc, QColor(1, 2, 3)).contains("{\\*\\ddbackcolor\\red1\\green2\\blue3}"));
    EXPECT_FALSE(rtf::write(doc).contains("ddbackcolor"));
}

TEST(RtfWriter, WritesBulletsForNewAndOldReaders)
{
    QTextDocument doc;
    bullets(doc);
    const QByteArray written = rtf::write(doc);
    // Both list syntaxes are expected: the list and override tables with \ls and \ilvl on the
    // bullet paragraphs at levels 0 and 1, plus \listtext and the older \pn group for readers
    // without list tables.
    for (const char* piece : {"{\\*\\listtable{\\list", "\\levelnfc23", "{\\*\\listoverridetable{\\listoverride\\listid1",
                             "{\\listtext\\pard\\plain", "\\ls1\\ilvl0", "\\ls1\\ilvl1", "{\\*\\pn\\pnlvlblt"}) {
        EXPECT_TRUE(written.contains(piece)) << piece;
    }
}

TEST(RtfWriter, WritesListsMadeFromHtmlWithTheirIndentAndNumbers)
{
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<ul><li>dot</li></ul><ol><li>first</li><li>second</li></ol>"));
    QTextDocument back;
    rtf::read(rtf::write(doc), back);
    // The ordered list's numbers come back as text at the start of their paragraphs, followed by a
    // tab, while the unordered item keeps no visible marker.
    EXPECT_EQ(rawText(back), QStringLiteral("dot\n1.\tfirst\n2.\tsecond"));
    // Qt indents lists by indentWidth() per level; RTF keeps that as \li.
    const int twips = static_cast<int>(doc.indentWidth() * rtf::kTwipsPerPixel);
    EXPECT_EQ(paragraphOf(back.firstBlock()), QStringLiteral("left li=%1 bullet level=0 hang=-360").arg(twips));
}

} // namespace
