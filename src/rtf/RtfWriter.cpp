/*
 * Turns a QTextDocument into RTF bytes and streams them to a QIODevice. Writer makes two passes
 * over the blocks. The first builds and caches the control words of each character format index,
 * and in doing so fills the font and colour tables. header() then writes those tables, the
 * optional list table and the optional background group, and paragraph() writes each block using
 * only cache lookups. Output buffers what is written, passes it to the device in chunks, and
 * remembers the first failed write so run() can report it.
 */
#include "rtf/RtfWriter.h"

#include "rtf/FormatProperties.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rtf {
namespace {

// Font sizes are clamped to this range of half points, 1 pt to 1638 pt.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
// Levels 0 through 8, the nine levels of the list table.
constexpr int kMaxListLevel = 8;
constexpr double kDefaultPointSize = 12.0;

// Collects bytes and hands them to the device in chunks, so that a large
// document never exists twice in memory.
class Output {
public:
    // A put flushes as soon as the buffer reaches this size, so the buffer holds at most one chunk
    // plus the last piece appended.
    static constexpr qsizetype kChunk = 64 * 1024;

    explicit Output(QIODevice& device)
        : m_device(device)
    {
        m_bytes.reserve(kChunk + 1024);
    }

    void put(char c)
    {
        m_bytes.append(c);
        if (m_bytes.size() >= kChunk)
            flush();
    }
    void put(const char* s)
    {
        m_bytes.append(s);
        if (m_bytes.size() >= kChunk)
            flush();
    }
    void put(const QByteArray& s)
    {
        m_bytes.append(s);
        if (m_bytes.size() >= kChunk)
            flush();
    }
    // False once the device refused bytes; later output is dropped.
    bool flush()
    {
        // Once a write comes up short, m_ok stays false and every later flush discards its bytes
        // without writing them.
        if (m_ok && !m_bytes.isEmpty())
            m_ok = m_device.write(m_bytes) == m_bytes.size();
        m_bytes.resize(0);
        return m_ok;
    }
    void number(int n)
    {
        char digits[12];
        char* end = digits + sizeof digits;
        char* p = end;
        // Negating in unsigned arithmetic keeps INT_MIN from overflowing, since its magnitude
        // 2147483648 fits in unsigned.
        unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
        // Digits are produced from the right: 305 gives 5, 0, 3, filled backwards into the array.
        do {
            *--p = char('0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (n < 0)
            *--p = '-';
        m_bytes.append(p, end - p);
        if (m_bytes.size() >= kChunk)
            flush();
    }
    void word(const char* w, int n)
    {
        put(w);
        number(n);
    }
private:
    QIODevice& m_device;
    QByteArray m_bytes;
    bool m_ok = true;
};

bool isSymbolFont(const QString& family)
{
    return family.compare(u"Symbol", Qt::CaseInsensitive) == 0
        || family.startsWith(u"Wingdings", Qt::CaseInsensitive)
        || family.compare(u"Webdings", Qt::CaseInsensitive) == 0;
}

int twips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

// \uN takes a signed 16-bit N.
int signedUnit(char16_t unit)
{
    // Example: U+FFFD (65533) becomes 65533 - 65536 = -3, while units up to 0x7FFF are kept as
    // they are.
    return unit > 0x7FFF ? int(unit) - 0x10000 : int(unit);
}

// A font name as the font table can hold it: no ';' (it ends an entry), no
// control characters, no surrounding spaces (readers trim them).
QString tableName(const QString& family)
{
    // Example: " Times;New\tRoman " loses the ';', the tab and the outer spaces and becomes
    // "TimesNewRoman".
    QString name;
    name.reserve(family.size());
    for (const QChar c : family) {
        if (c != u';' && c.unicode() >= 0x20 && c.unicode() != 0x7F)
            name.append(c);
    }
    return name.trimmed();
}

class Writer {
public:
    Writer(const QTextDocument& doc, std::optional<QColor> background, QIODevice& device)
        : m_doc(doc)
        , m_formats(doc.allFormats())
        , m_background(background)
        , m_out(device)
    {
        // The cleaned default family is registered before anything else so that it gets index 0,
        // which the header names with \deff0. A family that cleans to nothing falls back to Arial.
        const QFont font = doc.defaultFont();
        m_defaultFamily = tableName(font.family());
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = QStringLiteral("Arial");
        m_defaultPoints = font.pointSizeF() > 0 ? font.pointSizeF() : kDefaultPointSize;
        fontIndex(m_defaultFamily); // \deff0
    }

    bool run();

private:
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    const QByteArray& formatWords(int formatIndex);
    void header();
    void paragraph(const QTextBlock& block);
    void text(QStringView s);
    void escapedName(const QString& name);

    const QTextDocument& m_doc;
    // A copy of the document's format list, indexed by the char format indexes that blocks and
    // fragments report. An index outside it gives a default QTextFormat through value().
    const QList<QTextFormat> m_formats;
    std::optional<QColor> m_background;
    Output m_out;
    QString m_defaultFamily;
    double m_defaultPoints;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    QHash<int, QByteArray> m_formatWords; // char format index -> "\f1\fs24\b..."
    // Set by the first pass when any block is in a bullet list; it decides whether header() writes
    // the list table.
    bool m_bullets = false;
};

int Writer::fontIndex(const QString& rawFamily)
{
    // Lookups go by the cleaned name, so two families that differ only in removed characters or
    // outer spaces share one entry.
    QString family = tableName(rawFamily);
    if (family.isEmpty())
        family = m_defaultFamily;
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.cend())
        return *it;
    const int index = static_cast<int>(m_fonts.size());
    m_fonts.append(family);
    m_fontIndex.insert(family, index);
    return index;
}

int Writer::colorIndex(const QColor& color)
{
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.cend())
        return *it;
    m_colors.push_back(QColor(rgb));
    // The table's first entry is the empty automatic one, so the first colour added gets index 1,
    // not 0; alpha was dropped above, so colours differing only in transparency share an entry.
    const int index = static_cast<int>(m_colors.size()); // 0 is "automatic"
    m_colorIndex.insert(rgb, index);
    return index;
}

const QByteArray& Writer::formatWords(int formatIndex)
{
    // Each format index is built once. Because run() builds them all before writing, the calls
    // made from paragraph() only find existing entries.
    const auto it = m_formatWords.constFind(formatIndex);
    if (it != m_formatWords.cend())
        return *it;

    const QTextCharFormat f = m_formats.value(formatIndex).toCharFormat();
    // The family comes from the first entry of fontFamilies(), else from the FontFamily property,
    // else from the document default.
    QString family = f.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = f.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = m_defaultFamily;
    double points = m_defaultPoints;
    // A positive point size wins over a pixel size, which is converted at 96 pixels per inch: 16
    // px gives 12 pt, written as \fs24.
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        points = f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    // Half points, to the nearest half point: 10.5 pt stays \fs21.
    const int halfPoints = std::clamp(static_cast<int>(std::lround(points * 2)), kMinHalfPoints, kMaxHalfPoints);

    QByteArray w;
    w += "\\f" + QByteArray::number(fontIndex(family));
    w += "\\fs" + QByteArray::number(halfPoints);
    // Bold is written only when the weight is set explicitly and is at least DemiBold.
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold)
        w += "\\b";
    if (f.fontItalic())
        w += "\\i";
    if (f.fontUnderline())
        w += "\\ul";
    if (f.fontStrikeOut())
        w += "\\strike";
    const QBrush fore = f.foreground();
    // A colour is written only when the brush is set and has a style, so an unset foreground
    // leaves the reader's automatic colour.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && fore.style() != Qt::NoBrush)
        w += "\\cf" + QByteArray::number(colorIndex(fore.color()));
    const QBrush back = f.background();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && back.style() != Qt::NoBrush) {
        const QByteArray index = QByteArray::number(colorIndex(back.color()));
        // Readers differ in which of the three they honour.
        w += "\\chcbpat" + index + "\\cb" + index + "\\highlight" + index;
    }
    return *m_formatWords.insert(formatIndex, w);
}

void Writer::escapedName(const QString& name)
{
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            m_out.put('\\');
            m_out.put(static_cast<char>(c));
        } else if (c < 0x80) {
            m_out.put(static_cast<char>(c));
        } else {
            m_out.word("\\u", signedUnit(c));
            m_out.put('?');
        }
    }
}

void Writer::header()
{
    m_out.put("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out.word("{\\f", i);
        // Entries are numbered in the order fontIndex() added them, so the numbers match the \fN
        // words already cached by formatWords().
        m_out.put(isSymbolFont(m_fonts[i]) ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset0 ");
        escapedName(m_fonts[i]);
        m_out.put(";}");
    }
    m_out.put("}\n{\\colortbl;");
    for (const QColor& c : m_colors) {
        m_out.word("\\red", c.red());
        m_out.word("\\green", c.green());
        m_out.word("\\blue", c.blue());
        m_out.put(';');
    }
    m_out.put("}\n{\\*\\generator ");
    m_out.put(kGeneratorName);
    m_out.put(";}\n");
    if (m_bullets) {
        // One list, nine bullet levels, indented like Word's default bullets.
        m_out.put("{\\*\\listtable{\\list\\listtemplateid1\\listhybrid");
        // Each level hangs the bullet out by one indent step (negative \fi) and indents the text
        // by two steps per level: level 0 gets \li of twice kDefaultBulletIndent, level 2 six
        // times.
        for (int level = 0; level <= kMaxListLevel; ++level) {
            m_out.put("{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0"
                      "\\levelstartat1\\levelspace0\\levelindent0{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}");
            m_out.word("\\fi", -kDefaultBulletIndent);
            m_out.word("\\li", (level + 1) * 2 * kDefaultBulletIndent);
            m_out.put('}');
        }
        m_out.put("\\listid1}}\n{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n");
    }
    if (m_background && m_background->isValid()) {
        m_out.put("{\\*\\");
        m_out.put(kBackColorWord);
        m_out.word("\\red", m_background->red());
        m_out.word("\\green", m_background->green());
        m_out.word("\\blue", m_background->blue());
        m_out.put("}\n");
    }
}

void Writer::text(QStringView s)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x20 && c < 0x7F) {
            if (c == u'\\' || c == u'{' || c == u'}')
                m_out.put('\\');
            m_out.put(static_cast<char>(c));
            continue;
        }
        switch (c) {
        // Tabs, line separators, no-break spaces, soft hyphens and non-breaking hyphens map to
        // their RTF control symbols.
        case u'\t': m_out.put("\\tab "); continue;
        case 0x2028: m_out.put("\\line "); continue;
        case 0x00A0: m_out.put("\\~"); continue;
        case 0x00AD: m_out.put("\\-"); continue;
        case 0x2011: m_out.put("\\_"); continue;
        case QChar::ObjectReplacementCharacter: continue; // an image or object we do not write
        default: break;
        }
        // Any other control character, and DEL, is dropped.
        if (c < 0x20 || c == 0x7F)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            m_out.word("\\u", signedUnit(c));
            m_out.put('?');
            ++i;
            m_out.word("\\u", signedUnit(s[i].unicode()));
            m_out.put('?');
            continue;
        }
        const char16_t unit = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
        m_out.word("\\u", signedUnit(unit));
        m_out.put('?');
    }
}

void Writer::paragraph(const QTextBlock& block)
{
    const QTextBlockFormat bf = block.blockFormat();
    const QTextList* list = block.textList();
    const bool bullet = list && isBulletStyle(list->format().style());

    // \pard\plain resets paragraph and character settings, so nothing carries over from the
    // previous paragraph.
    m_out.put("\\pard\\plain");
    // The block's own char format is the format of the paragraph mark. It styles the bullet or
    // number and is repeated before \par.
    const QByteArray& markWords = formatWords(block.charFormatIndex());
    if (bullet) {
        // Levels outside 0 to 8 are clamped into the list table's nine levels.
        const int level = std::clamp(list->format().intProperty(ListLevel), 0, kMaxListLevel);
        m_out.put("{\\listtext\\pard\\plain");
        m_out.put(markWords);
        m_out.put(" \\u8226\\'95\\tab}");
        m_out.word("\\ls1\\ilvl", level);
        m_out.put("{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\u8226\\'95}}");
    }

    const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested before justify and right, so a mask holding several of them writes \qc.
    if (align & Qt::AlignHCenter)
        m_out.put("\\qc");
    else if (align & Qt::AlignJustify)
        m_out.put("\\qj");
    else if (align & Qt::AlignRight)
        m_out.put("\\qr");

    // Qt's own indentation steps (QTextBlockFormat::indent and a list's
    // indent) come on top of the margins; RTF has only the margins.
    int indentSteps = bf.indent();
    if (list)
        indentSteps += list->format().indent();
    // Example: a leftMargin of 10 px, block indent 1 and list indent 1 with an indentWidth of 40
    // px give 10 + 2 * 40 = 90 px, which is then converted to twips.
    const int left = twips(bf.leftMargin() + indentSteps * m_doc.indentWidth());
    const int right = twips(bf.rightMargin());
    int first = twips(bf.textIndent());
    // In a list, the block's text indent is replaced by BulletFirstLineIndent when that is set,
    // else by the negative default bullet indent.
    if (list)
        first = bf.hasProperty(BulletFirstLineIndent) ? bf.intProperty(BulletFirstLineIndent) : -kDefaultBulletIndent;
    // Zero values are left out because \pard already reset them to zero.
    if (left != 0)
        m_out.word("\\li", left);
    if (right != 0)
        m_out.word("\\ri", right);
    if (first != 0)
        m_out.word("\\fi", first);
    // No delimiting space: what follows starts with { or \, and after the
    // \pn group a space would be text.

    if (list && !bullet) {
        // A numbered list: its number becomes text.
        m_out.put('{');
        m_out.put(markWords);
        m_out.put(' ');
        text(list->itemText(block));
        m_out.put("\\tab}");
    }

    // Neighbouring fragments that write the same words share one group.
    QByteArray open;
    bool inRun = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QByteArray& words = formatWords(fragment.charFormatIndex());
        // Runs are compared by their cached control words, so fragments whose formats differ only
        // in properties not written here share one group.
        if (!inRun || words != open) {
            if (inRun)
                m_out.put('}');
            m_out.put('{');
            m_out.put(words);
            m_out.put(' ');
            open = words;
            inRun = true;
        }
        text(fragment.text());
    }
    if (inRun)
        m_out.put('}');
    m_out.put(markWords);
    m_out.put("\\par\n");
}

bool Writer::run()
{
    // First the formats, so that the font and colour tables are complete
    // before the header is written.
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        formatWords(block.charFormatIndex());
        if (const QTextList* list = block.textList(); list && isBulletStyle(list->format().style()))
            m_bullets = true;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formatWords(it.fragment().charFormatIndex());
    }
    header();
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
        paragraph(block);
    m_out.put("}\n");
    // The final flush writes what is left and reports whether every write succeeded.
    return m_out.flush();
}

} // namespace

bool write(const QTextDocument& doc, QIODevice& device, std::optional<QColor> background)
{
    return Writer(doc, background, device).run();
}

QByteArray write(const QTextDocument& doc, std::optional<QColor> background)
{
    QByteArray bytes;
    // The reservation assumes about one and a half bytes of RTF per character, plus room for the
    // header.
    bytes.reserve(static_cast<qsizetype>(doc.characterCount()) * 3 / 2 + 4096);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(doc, buffer, background);
    return bytes;
}

} // namespace rtf
