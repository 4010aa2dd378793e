#include "rtf/RtfReader.h"

#include "rtf/CodePages.h"
#include "rtf/FormatProperties.h"
#include "rtf/RtfTokenizer.h"

#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rtf {
namespace {

// Groups nested deeper than this share the state of the deepest one; real
// documents stay far below it.
constexpr std::size_t kMaxDepth = 1024;
constexpr int kDefaultFont = INT_MIN; // "the \deff font" before the table is known
constexpr int kDefaultHalfPoints = 24;
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276; // 1638 pt, the largest size Word accepts
constexpr int kMaxIndent = 31680;    // twips: 22 inches
constexpr int kMaxUnicodeSkip = 10;
constexpr int kMaxListLevel = 8;
constexpr int kLevelFormatBullet = 23; // \levelnfc23
constexpr int kLevelFormatNone = 255;
constexpr char16_t kReplacement = 0xFFFD;

enum class Dest : unsigned char {
    Body,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ListText, // text a reader shows in place of a list's bullet or number
    PnText,   // the same for the older \pn paragraph numbering
    Pn,
    BackColor,
    Generator,
};

enum class Cmd : unsigned char {
    Unknown,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ListId,
    LevelNfc,
    Ls,
    Ilvl,
    ListText,
    PnText,
    Pn,
    PnBullet,
    PnNumbered,
    PnNone,
    SkipDestination,
    BodyDestination,
    BackColorDestination,
    GeneratorDestination,
    Red,
    Green,
    Blue,
    FontCharset,
    CodePage,
    Par,
    SoftBreak, // \sect, \page, \row: end the paragraph when it holds text
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Font,
    ForeColor,
    BackColor,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    Unicode,
    UnicodeSkip,
    Char, // inserts CmdInfo::ch
};

struct CmdInfo {
    Cmd cmd = Cmd::Unknown;
    char16_t ch = 0;
};

// Destinations that may follow \* and that we handle; any other word after
// \* makes the whole group ignorable.
bool isKnownDestination(Cmd cmd)
{
    switch (cmd) {
    case Cmd::FontTable:
    case Cmd::ColorTable:
    case Cmd::ListTable:
    case Cmd::ListOverrideTable:
    case Cmd::ListText:
    case Cmd::PnText:
    case Cmd::Pn:
    case Cmd::SkipDestination:
    case Cmd::BodyDestination:
    case Cmd::BackColorDestination:
    case Cmd::GeneratorDestination:
        return true;
    default:
        return false;
    }
}

const std::unordered_map<std::string_view, CmdInfo>& commandTable()
{
    static const std::unordered_map<std::string_view, CmdInfo> table = [] {
        std::unordered_map<std::string_view, CmdInfo> t;
        auto add = [&t](std::string_view word, Cmd cmd, char16_t ch = 0) { t.emplace(word, CmdInfo{cmd, ch}); };
        add("ansi", Cmd::Ansi);
        add("mac", Cmd::Mac);
        add("pc", Cmd::Pc);
        add("pca", Cmd::Pca);
        add("ansicpg", Cmd::AnsiCpg);
        add("deff", Cmd::Deff);
        add("fonttbl", Cmd::FontTable);
        add("colortbl", Cmd::ColorTable);
        add("listtable", Cmd::ListTable);
        add("list", Cmd::List);
        add("listlevel", Cmd::ListLevel);
        add("listoverridetable", Cmd::ListOverrideTable);
        add("listoverride", Cmd::ListOverride);
        add("listid", Cmd::ListId);
        add("levelnfc", Cmd::LevelNfc);
        add("ls", Cmd::Ls);
        add("ilvl", Cmd::Ilvl);
        add("listtext", Cmd::ListText);
        add("pntext", Cmd::PnText);
        add("pn", Cmd::Pn);
        add("pnlvlblt", Cmd::PnBullet);
        add("pnlvlbody", Cmd::PnNumbered);
        add("pnlvl", Cmd::PnNumbered);
        add("pnlvlcont", Cmd::PnNone);
        add("red", Cmd::Red);
        add("green", Cmd::Green);
        add("blue", Cmd::Blue);
        add("fcharset", Cmd::FontCharset);
        add("cpg", Cmd::CodePage);
        add(kBackColorWord, Cmd::BackColorDestination);
        add("generator", Cmd::GeneratorDestination);

        // Groups whose content is not document text. Some of them name
        // files or links (\template, \fldinst, \nextfile, \objdata); they
        // are skipped unread.
        for (std::string_view word : {
                 "stylesheet", "info", "pict", "object", "objdata", "result", "header", "headerl", "headerr",
                 "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
                 "atnauthor", "atndate", "atnref", "comment", "fldinst", "filetbl", "revtbl", "rsidtbl",
                 "shp", "shpinst", "shppict", "nonshppict", "shptxt", "shprslt", "sp", "sn", "sv", "do",
                 "template", "xe", "tc", "tcn", "txe", "rxe", "bkmkstart", "bkmkend", "docvar", "userprops",
                 "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn", "pgdsctbl", "themedata",
                 "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "mmathPr",
                 "pnseclvl", "falt", "panose", "fname", "leveltext", "levelnumbers", "listname",
                 "listpicture", "pntxta", "pntxtb", "nextfile", "keywords", "title", "subject", "author",
                 "operator", "doccomm", "company", "private", "htmltag", "mhtmltag", "blipuid",
                 "picprop", "fchars", "lchars", "background", "protusertbl", "wgrffmtfilter",
                 "passwordhash", "datafield", "formfield", "ud"}) {
            add(word, Cmd::SkipDestination);
        }
        add("field", Cmd::BodyDestination);
        add("fldrslt", Cmd::BodyDestination);

        add("par", Cmd::Par);
        add("sect", Cmd::SoftBreak);
        add("page", Cmd::SoftBreak);
        add("row", Cmd::SoftBreak);
        add("nestrow", Cmd::SoftBreak);
        add("pard", Cmd::Pard);
        add("plain", Cmd::Plain);
        add("b", Cmd::Bold);
        add("i", Cmd::Italic);
        for (std::string_view word :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
            add(word, Cmd::Underline);
        }
        add("ulnone", Cmd::UnderlineNone);
        add("strike", Cmd::Strike);
        add("striked", Cmd::Strike);
        add("fs", Cmd::FontSize);
        add("f", Cmd::Font);
        add("cf", Cmd::ForeColor);
        add("cb", Cmd::BackColor);
        add("highlight", Cmd::BackColor);
        add("chcbpat", Cmd::BackColor);
        add("ql", Cmd::AlignLeft);
        add("qc", Cmd::AlignCenter);
        add("qr", Cmd::AlignRight);
        add("qj", Cmd::AlignJustify);
        add("qd", Cmd::AlignJustify);
        add("li", Cmd::LeftIndent);
        add("ri", Cmd::RightIndent);
        add("fi", Cmd::FirstIndent);
        add("u", Cmd::Unicode);
        add("uc", Cmd::UnicodeSkip);

        add("tab", Cmd::Char, u'\t');
        add("cell", Cmd::Char, u'\t');
        add("nestcell", Cmd::Char, u'\t');
        add("line", Cmd::Char, 0x2028); // QTextDocument's line break within a paragraph
        add("emdash", Cmd::Char, 0x2014);
        add("endash", Cmd::Char, 0x2013);
        add("bullet", Cmd::Char, 0x2022);
        add("lquote", Cmd::Char, 0x2018);
        add("rquote", Cmd::Char, 0x2019);
        add("ldblquote", Cmd::Char, 0x201C);
        add("rdblquote", Cmd::Char, 0x201D);
        add("emspace", Cmd::Char, 0x2003);
        add("enspace", Cmd::Char, 0x2002);
        add("qmspace", Cmd::Char, 0x2005);
        add("zwj", Cmd::Char, 0x200D);
        add("zwnj", Cmd::Char, 0x200C);
        add("zwbo", Cmd::Char, 0x200B);
        add("ltrmark", Cmd::Char, 0x200E);
        add("rtlmark", Cmd::Char, 0x200F);
        return t;
    }();
    return table;
}

CmdInfo lookup(std::string_view word)
{
    const auto& table = commandTable();
    const auto it = table.find(word);
    return it == table.end() ? CmdInfo{} : it->second;
}

constexpr bool isHighSurrogate(int c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool isLowSurrogate(int c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Control characters other than tab are not text, nor is the stand-in for
// an embedded object we do not read.
constexpr bool isDroppedControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7F || c == QChar::ObjectReplacementCharacter;
}

// Characters that converters put in front of a paragraph as its bullet.
bool isBulletCharacter(char16_t c)
{
    switch (c) {
    case 0x2022: // bullet
    case 0x00B7: // middle dot (Symbol's bullet read as Latin-1)
    case 0x2023: case 0x2043: case 0x2219: case 0x25AA: case 0x25AB: case 0x25A0: case 0x25A1:
    case 0x25CF: case 0x25CB: case 0x25E6: case 0x25C6: case 0x25C7: case 0x2666: case 0x27A2:
    case 0x27A4: case 0x2713: case 0x2714: case 0x2605: case 0x2606: case 0x2013: case 0x2014:
    case u'-': case u'*': case u'o':
        return true;
    default:
        return c >= 0xF000 && c <= 0xF0FF; // a symbol font's glyph in the private use area
    }
}

int clampIndent(int twips, int low)
{
    return std::clamp(twips, low, kMaxIndent);
}

struct CharState {
    int font = kDefaultFont;
    int halfPoints = kDefaultHalfPoints;
    int fore = -1; // colour table index; -1 = automatic
    int back = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const CharState&) const = default;
};

struct CharStateHash {
    std::size_t operator()(const CharState& s) const noexcept
    {
        std::size_t h = std::hash<int>()(s.font);
        h = h * 31 + std::hash<int>()(s.halfPoints);
        h = h * 31 + std::hash<int>()(s.fore);
        h = h * 31 + std::hash<int>()(s.back);
        h = h * 31 + (s.bold | s.italic << 1 | s.underline << 2 | s.strike << 3);
        return h;
    }
};

enum class PnKind : unsigned char { None, Bullet, Numbered };

struct ParaState {
    enum Align : unsigned char { Left, Right, Center, Justify };
    Align align = Left;
    int left = 0; // twips
    int right = 0;
    int first = 0;
    int list = 0; // \lsN; 0 = none
    int level = 0;
    PnKind pn = PnKind::None;
};

struct Group {
    CharState ch;
    ParaState para;
    int unicodeSkip = 1;
    Dest dest = Dest::Body;
};

struct Run {
    qsizetype start;
    qsizetype length;
    CharState state;
};

struct FontInfo {
    QString name;
    const CodePage* codePage = nullptr;
    bool symbol = false;
};

class Reader {
public:
    Reader(QByteArrayView bytes, QTextDocument& doc)
        : m_tokens(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())))
        , m_doc(doc)
        , m_cursor(&doc)
    {
        m_stack.reserve(64);
        m_stack.emplace_back();
    }

    ReadResult run();

private:
    Group& top() { return m_stack.back(); }

    void pushGroup();
    void popGroup();
    void skipGroup();
    void endDestination(const Group& closed);
    void controlWord(const Token& t);
    void controlSymbol(unsigned char c);
    void bodyWord(const CmdInfo& info, const Token& t);
    void beginDestination(Dest dest);

    // Text sinks: the current destination decides where text goes.
    void emitBytes(std::string_view bytes);
    void emitChar(char16_t c);
    void appendToSink(char16_t c);
    void emitUnicode(int value);
    void flushPendingSurrogate();
    const CodePage& textCodePage();
    bool textFontIsSymbol();
    void beginBodyText();
    void closeRun();
    void endParagraph(const ParaState& para, const CharState& mark);
    void insertRuns(qsizetype skipPrefix, const QString& prefix, const CharState& mark);

    const QTextCharFormat& charFormat(const CharState& state);
    QString fontFamily(int font) const;
    int listLevelFormat(int list, int level) const;
    void finishFontEntry();

    Tokenizer m_tokens;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    ReadResult m_result;

    std::vector<Group> m_stack;
    std::size_t m_overflowDepth = 0; // groups beyond kMaxDepth, still open
    int m_skipCount = 0;             // fallback characters after \uN still to skip
    bool m_starPending = false;
    char16_t m_pendingHigh = 0;

    // Document-wide settings.
    const CodePage* m_docCodePage = &windows1252();
    int m_defaultFont = 0;
    QHash<int, FontInfo> m_fonts;
    std::vector<QColor> m_colors; // invalid = automatic
    std::unordered_map<CharState, QTextCharFormat, CharStateHash> m_formats;
    int m_codePageFont = kDefaultFont;
    const CodePage* m_codePage = nullptr; // for m_codePageFont; null = recompute

    // Font table entry being read.
    bool m_fontActive = false;
    std::size_t m_fontDepth = 0;
    int m_fontNumber = 0;
    FontInfo m_font;

    // Our own files need none of the guesses made for other writers' files.
    QString m_generator;
    bool m_writtenByUs = false;

    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // List table: \lsN -> \listid -> level formats.
    QHash<int, std::vector<int>> m_listLevels;
    QHash<int, int> m_listOverrides;
    std::vector<int> m_levels;
    int m_listId = 0;
    int m_levelFormat = 0;
    int m_overrideList = 0;
    int m_overrideId = 0;

    // The paragraph being read.
    QString m_text;
    std::vector<Run> m_runs;
    bool m_runOpen = false;
    CharState m_runState;
    ParaState m_lastPara; // paragraph settings when text last arrived
    QString m_sideText;   // from \listtext or \pntext
    bool m_sideSymbol = false;

    // The document being built.
    int m_blocks = 0;
    std::array<QTextList*, kMaxListLevel + 1> m_lists {};
};

ReadResult Reader::run()
{
    const bool undo = m_doc.isUndoRedoEnabled();
    m_doc.setUndoRedoEnabled(false);
    m_doc.clear();
    m_cursor = QTextCursor(&m_doc);
    m_cursor.beginEditBlock();
    m_text.reserve(1024);

    for (;;) {
        Token t = m_tokens.next();
        if (t.kind == Token::Kind::End)
            break;

        if (m_skipCount > 0) {
            if (t.kind == Token::Kind::GroupStart || t.kind == Token::Kind::GroupEnd) {
                m_skipCount = 0;
            } else if (t.kind == Token::Kind::Text) {
                const auto n = std::min<std::size_t>(static_cast<std::size_t>(m_skipCount), t.text.size());
                m_skipCount -= static_cast<int>(n);
                t.text.remove_prefix(n);
                if (t.text.empty())
                    continue;
            } else {
                --m_skipCount;
                continue;
            }
        }

        if (m_starPending) {
            m_starPending = false;
            const bool known = t.kind == Token::Kind::ControlWord && isKnownDestination(lookup(t.text).cmd);
            if (!known && t.kind != Token::Kind::GroupEnd) {
                skipGroup();
                continue;
            }
        }

        switch (t.kind) {
        case Token::Kind::GroupStart: pushGroup(); break;
        case Token::Kind::GroupEnd: popGroup(); break;
        case Token::Kind::ControlWord: controlWord(t); break;
        case Token::Kind::ControlSymbol: controlSymbol(t.byte); break;
        case Token::Kind::HexByte: {
            const char b = static_cast<char>(t.byte);
            emitBytes(std::string_view(&b, 1));
            break;
        }
        case Token::Kind::Text: emitBytes(t.text); break;
        case Token::Kind::Binary: break;
        case Token::Kind::End: break;
        }
    }

    flushPendingSurrogate();
    closeRun();
    if (!m_text.isEmpty() || m_blocks == 0)
        endParagraph(m_lastPara, top().ch);

    m_cursor.endEditBlock();
    m_doc.setUndoRedoEnabled(undo);
    return m_result;
}

void Reader::pushGroup()
{
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflowDepth;
        return;
    }
    const Group copy = m_stack.back();
    m_stack.push_back(copy);
}

void Reader::popGroup()
{
    flushPendingSurrogate();
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.size() <= 1)
        return; // a closing brace too many
    const std::size_t depth = m_stack.size();
    const Group closed = m_stack.back();
    m_stack.pop_back();
    if (closed.dest == Dest::FontTable && m_fontActive && depth == m_fontDepth)
        finishFontEntry();
    if (closed.dest != top().dest)
        endDestination(closed);
}

void Reader::skipGroup()
{
    m_tokens.skipGroup();
    popGroup();
}

void Reader::beginDestination(Dest dest)
{
    Group& g = top();
    g.dest = dest;
    switch (dest) {
    case Dest::List:
        m_levels.clear();
        m_listId = 0;
        break;
    case Dest::ListLevel:
        m_levelFormat = 0;
        break;
    case Dest::ListOverride:
        m_overrideList = 0;
        m_overrideId = 0;
        break;
    case Dest::BackColor:
        m_red = m_green = m_blue = 0;
        break;
    case Dest::Generator:
        m_generator.clear();
        break;
    case Dest::ColorTable:
        m_colors.clear();
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
        break;
    default:
        break;
    }
}

void Reader::endDestination(const Group& closed)
{
    switch (closed.dest) {
    case Dest::FontTable:
        if (m_fontActive)
            finishFontEntry();
        m_codePage = nullptr;
        m_formats.clear();
        break;
    case Dest::ColorTable:
        m_formats.clear();
        break;
    case Dest::List:
        m_listLevels.insert(m_listId, m_levels);
        break;
    case Dest::ListLevel:
        if (m_levels.size() <= kMaxListLevel)
            m_levels.push_back(m_levelFormat);
        break;
    case Dest::ListOverride:
        m_listOverrides.insert(m_overrideList, m_overrideId);
        break;
    case Dest::Pn:
        if (closed.para.pn != PnKind::None)
            top().para.pn = closed.para.pn;
        break;
    case Dest::BackColor:
        m_result.background = QColor(m_red, m_green, m_blue);
        break;
    case Dest::Generator:
        m_writtenByUs = m_generator.startsWith(QLatin1String(kGeneratorName));
        break;
    default:
        break;
    }
}

void Reader::finishFontEntry()
{
    m_fontActive = false;
    QString name = m_font.name;
    name.remove(u'\t');
    name = name.trimmed();
    if (name.endsWith(u';'))
        name.chop(1);
    m_font.name = name.trimmed();
    m_fonts.insert(m_fontNumber, m_font);
}

void Reader::controlSymbol(unsigned char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}': {
        const char b = static_cast<char>(c);
        emitBytes(std::string_view(&b, 1));
        break;
    }
    case '~': emitChar(0x00A0); break;
    case '-': emitChar(0x00AD); break;
    case '_': emitChar(0x2011); break;
    case '*': m_starPending = true; break;
    default: break; // \| \: and unknown symbols mean nothing here
    }
}

void Reader::controlWord(const Token& t)
{
    const CmdInfo info = lookup(t.text);
    const Dest dest = top().dest;
    const int p = t.param;

    switch (info.cmd) {
    // Document settings.
    case Cmd::Ansi: m_docCodePage = &windows1252(); m_codePage = nullptr; return;
    case Cmd::Mac: m_docCodePage = codePageForNumber(10000); m_codePage = nullptr; return;
    case Cmd::Pc: m_docCodePage = codePageForNumber(437); m_codePage = nullptr; return;
    case Cmd::Pca: m_docCodePage = codePageForNumber(850); m_codePage = nullptr; return;
    case Cmd::AnsiCpg:
        if (const CodePage* cp = codePageForNumber(p))
            m_docCodePage = cp;
        else
            m_docCodePage = &windows1252();
        m_codePage = nullptr;
        return;
    case Cmd::Deff:
        m_defaultFont = p;
        m_codePage = nullptr;
        m_formats.clear();
        return;

    // Destinations.
    case Cmd::FontTable: beginDestination(Dest::FontTable); return;
    case Cmd::ColorTable: beginDestination(Dest::ColorTable); return;
    case Cmd::ListTable: beginDestination(Dest::ListTable); return;
    case Cmd::ListOverrideTable: beginDestination(Dest::ListOverrideTable); return;
    case Cmd::List:
        if (dest == Dest::ListTable)
            beginDestination(Dest::List);
        return;
    case Cmd::ListLevel:
        if (dest == Dest::List)
            beginDestination(Dest::ListLevel);
        return;
    case Cmd::ListOverride:
        if (dest == Dest::ListOverrideTable)
            beginDestination(Dest::ListOverride);
        return;
    // Bullet text and old-style numbering belong to body paragraphs only.
    case Cmd::ListText:
    case Cmd::PnText:
    case Cmd::Pn:
        if (dest != Dest::Body)
            skipGroup();
        else
            beginDestination(info.cmd == Cmd::ListText ? Dest::ListText
                             : info.cmd == Cmd::PnText ? Dest::PnText
                                                       : Dest::Pn);
        return;
    case Cmd::BackColorDestination: beginDestination(Dest::BackColor); return;
    case Cmd::GeneratorDestination: beginDestination(Dest::Generator); return;
    case Cmd::SkipDestination: skipGroup(); return;
    case Cmd::BodyDestination: return; // \field, \fldrslt: their text is ours

    // Tables inside destinations.
    case Cmd::Red:
    case Cmd::Green:
    case Cmd::Blue:
        if (dest == Dest::ColorTable || dest == Dest::BackColor) {
            const int v = std::clamp(p, 0, 255);
            (info.cmd == Cmd::Red ? m_red : info.cmd == Cmd::Green ? m_green : m_blue) = v;
            m_colorSet = true;
        }
        return;
    case Cmd::FontCharset:
        if (dest == Dest::FontTable && m_fontActive) {
            m_font.codePage = codePageForCharset(p);
            m_font.symbol = p == 2;
        }
        return;
    case Cmd::CodePage:
        if (dest == Dest::FontTable && m_fontActive) {
            if (const CodePage* cp = codePageForNumber(p))
                m_font.codePage = cp;
        }
        return;
    case Cmd::ListId:
        if (dest == Dest::List)
            m_listId = p;
        else if (dest == Dest::ListOverride)
            m_overrideId = p;
        return;
    case Cmd::LevelNfc:
        if (dest == Dest::ListLevel)
            m_levelFormat = p;
        return;
    case Cmd::Font:
        if (dest == Dest::FontTable) {
            if (m_fontActive)
                finishFontEntry();
            m_fontActive = true;
            m_fontDepth = m_stack.size();
            m_fontNumber = p;
            m_font = FontInfo{};
            return;
        }
        break;
    case Cmd::Ls:
        if (dest == Dest::ListOverride) {
            m_overrideList = p;
            return;
        }
        break;
    default:
        break;
    }

    bodyWord(info, t);
}

// Formatting and text words; they change the current group's state wherever
// they appear and produce text only where text is kept.
void Reader::bodyWord(const CmdInfo& info, const Token& t)
{
    Group& g = top();
    const int p = t.param;
    const bool on = !t.hasParam || p != 0;

    switch (info.cmd) {
    case Cmd::Par:
        if (g.dest == Dest::Body) {
            flushPendingSurrogate();
            endParagraph(g.para, g.ch);
        }
        break;
    case Cmd::SoftBreak:
        if (g.dest == Dest::Body && !m_text.isEmpty()) {
            flushPendingSurrogate();
            endParagraph(g.para, g.ch);
        }
        break;
    case Cmd::Pard: g.para = ParaState{}; break;
    case Cmd::Plain: g.ch = CharState{}; break;
    case Cmd::Bold: g.ch.bold = on; break;
    case Cmd::Italic: g.ch.italic = on; break;
    case Cmd::Underline: g.ch.underline = on; break;
    case Cmd::UnderlineNone: g.ch.underline = false; break;
    case Cmd::Strike: g.ch.strike = on; break;
    case Cmd::FontSize:
        if (!t.hasParam)
            g.ch.halfPoints = kDefaultHalfPoints;
        else if (p > 0)
            g.ch.halfPoints = std::clamp(p, kMinHalfPoints, kMaxHalfPoints);
        break;
    case Cmd::Font:
        if (t.hasParam)
            g.ch.font = p;
        break;
    case Cmd::ForeColor: g.ch.fore = t.hasParam ? std::max(p, 0) : -1; break;
    case Cmd::BackColor: g.ch.back = t.hasParam && p > 0 ? p : -1; break;
    case Cmd::AlignLeft: g.para.align = ParaState::Left; break;
    case Cmd::AlignCenter: g.para.align = ParaState::Center; break;
    case Cmd::AlignRight: g.para.align = ParaState::Right; break;
    case Cmd::AlignJustify: g.para.align = ParaState::Justify; break;
    case Cmd::LeftIndent: g.para.left = clampIndent(p, 0); break;
    case Cmd::RightIndent: g.para.right = clampIndent(p, 0); break;
    case Cmd::FirstIndent: g.para.first = clampIndent(p, -kMaxIndent); break;
    case Cmd::Ls: g.para.list = std::max(p, 0); break;
    case Cmd::Ilvl: g.para.level = std::clamp(p, 0, kMaxListLevel); break;
    case Cmd::PnBullet:
        if (g.dest == Dest::Pn)
            g.para.pn = PnKind::Bullet;
        break;
    case Cmd::PnNumbered:
        if (g.dest == Dest::Pn)
            g.para.pn = PnKind::Numbered;
        break;
    case Cmd::PnNone:
        if (g.dest == Dest::Pn)
            g.para.pn = PnKind::None;
        break;
    case Cmd::Unicode:
        emitUnicode(p);
        m_skipCount = g.unicodeSkip;
        break;
    case Cmd::UnicodeSkip: g.unicodeSkip = std::clamp(p, 0, kMaxUnicodeSkip); break;
    case Cmd::Char: emitChar(info.ch); break;
    default: break;
    }
}

const CodePage& Reader::textCodePage()
{
    const int font = top().ch.font == kDefaultFont ? m_defaultFont : top().ch.font;
    if (!m_codePage || font != m_codePageFont) {
        m_codePageFont = font;
        const auto it = m_fonts.constFind(font);
        m_codePage = it != m_fonts.cend() && it->codePage ? it->codePage : m_docCodePage;
    }
    return *m_codePage;
}

bool Reader::textFontIsSymbol()
{
    const int font = top().ch.font == kDefaultFont ? m_defaultFont : top().ch.font;
    const auto it = m_fonts.constFind(font);
    return it != m_fonts.cend() && it->symbol;
}

void Reader::beginBodyText()
{
    const Group& g = top();
    if (!m_runOpen || !(g.ch == m_runState)) {
        closeRun();
        m_runOpen = true;
        m_runState = g.ch;
        m_runs.push_back(Run{m_text.size(), 0, g.ch});
    }
    m_lastPara = g.para;
}

void Reader::closeRun()
{
    if (!m_runOpen)
        return;
    m_runOpen = false;
    Run& run = m_runs.back();
    run.length = m_text.size() - run.start;
    if (run.length == 0)
        m_runs.pop_back();
}

namespace {

// Appends `bytes` decoded with `cp`, leaving out control characters.
void appendDecoded(const CodePage& cp, std::string_view bytes, QString& out)
{
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(bytes.size()));
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    char16_t* const begin = dst;
    for (const char byte : bytes) {
        const char16_t c = cp.toUnicode(static_cast<unsigned char>(byte));
        *dst = c;
        dst += !isDroppedControl(c);
    }
    out.resize(start + (dst - begin));
}

} // namespace

void Reader::emitBytes(std::string_view bytes)
{
    flushPendingSurrogate();
    switch (top().dest) {
    case Dest::Body:
        beginBodyText();
        appendDecoded(textCodePage(), bytes, m_text);
        break;
    case Dest::ListText:
    case Dest::PnText:
        appendDecoded(textCodePage(), bytes, m_sideText);
        m_sideSymbol = m_sideSymbol || textFontIsSymbol();
        break;
    case Dest::FontTable:
        if (m_fontActive) {
            appendDecoded(m_font.codePage ? *m_font.codePage : *m_docCodePage, bytes, m_font.name);
            // A ';' ends the entry; anything after it up to the next \f is noise.
            const qsizetype semicolon = m_font.name.indexOf(u';');
            if (semicolon >= 0) {
                m_font.name.truncate(semicolon);
                finishFontEntry();
            }
        }
        break;
    case Dest::Generator:
        if (m_generator.size() < 256)
            m_generator.append(QLatin1String(bytes.data(), static_cast<qsizetype>(std::min<std::size_t>(bytes.size(), 256))));
        break;
    case Dest::ColorTable:
        for (const char c : bytes) {
            if (c != ';')
                continue;
            m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        break;
    default:
        break;
    }
}

void Reader::appendToSink(char16_t c)
{
    switch (top().dest) {
    case Dest::Body:
        beginBodyText();
        m_text.append(QChar(c));
        break;
    case Dest::ListText:
    case Dest::PnText:
        m_sideText.append(QChar(c));
        break;
    case Dest::FontTable:
        if (m_fontActive)
            m_font.name.append(QChar(c));
        break;
    default:
        break;
    }
}

void Reader::emitChar(char16_t c)
{
    flushPendingSurrogate();
    if (isDroppedControl(c))
        return;
    // QTextDocument would turn a paragraph separator into a new paragraph.
    appendToSink(c == QChar::ParagraphSeparator ? char16_t(QChar::LineSeparator) : c);
}

void Reader::flushPendingSurrogate()
{
    if (m_pendingHigh == 0)
        return;
    m_pendingHigh = 0;
    appendToSink(kReplacement);
}

// \uN: N is a signed 16-bit value in most writers (negative for code units
// above 0x7FFF); some write code points above 0xFFFF directly. Surrogate
// halves arrive as two \u words and must pair up; a lone half becomes U+FFFD.
void Reader::emitUnicode(int value)
{
    if (value < 0 && value >= -32768)
        value += 65536;
    if (value < 0 || value > 0x10FFFF) {
        emitChar(kReplacement);
    } else if (isHighSurrogate(value)) {
        flushPendingSurrogate();
        m_pendingHigh = static_cast<char16_t>(value);
    } else if (isLowSurrogate(value)) {
        if (m_pendingHigh == 0) {
            appendToSink(kReplacement);
            return;
        }
        appendToSink(m_pendingHigh);
        appendToSink(static_cast<char16_t>(value));
        m_pendingHigh = 0;
    } else if (value > 0xFFFF) {
        flushPendingSurrogate();
        appendToSink(QChar::highSurrogate(static_cast<char32_t>(value)));
        appendToSink(QChar::lowSurrogate(static_cast<char32_t>(value)));
    } else {
        emitChar(static_cast<char16_t>(value));
    }
}

QString Reader::fontFamily(int font) const
{
    if (font == kDefaultFont)
        font = m_defaultFont;
    auto it = m_fonts.constFind(font);
    if (it == m_fonts.cend())
        it = m_fonts.constFind(m_defaultFont);
    return it == m_fonts.cend() ? QString() : it->name;
}

const QTextCharFormat& Reader::charFormat(const CharState& state)
{
    const auto it = m_formats.find(state);
    if (it != m_formats.end())
        return it->second;

    QTextCharFormat f;
    const QString family = fontFamily(state.font);
    if (!family.isEmpty())
        f.setFontFamilies(QStringList{family});
    f.setFontPointSize(state.halfPoints / 2.0);
    if (state.bold)
        f.setFontWeight(QFont::Bold);
    if (state.italic)
        f.setFontItalic(true);
    if (state.underline)
        f.setFontUnderline(true);
    if (state.strike)
        f.setFontStrikeOut(true);
    auto color = [this](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < m_colors.size() ? m_colors[index] : QColor();
    };
    if (const QColor fore = color(state.fore); fore.isValid())
        f.setForeground(fore);
    if (const QColor back = color(state.back); back.isValid())
        f.setBackground(back);
    return m_formats.emplace(state, f).first->second;
}

// \levelnfc of a paragraph's list level; -1 when the list table does not say.
int Reader::listLevelFormat(int list, int level) const
{
    const auto id = m_listOverrides.constFind(list);
    if (id == m_listOverrides.cend())
        return -1;
    const auto levels = m_listLevels.constFind(*id);
    if (levels == m_listLevels.cend() || levels->empty())
        return -1;
    const std::size_t i = std::min(static_cast<std::size_t>(level), levels->size() - 1);
    return (*levels)[i];
}

void Reader::endParagraph(const ParaState& para, const CharState& mark)
{
    closeRun();

    // Which of the three bullet spellings, if any, this paragraph uses. The
    // list text is what a reader without list support shows; it becomes
    // text only for numbered lists, since we draw bullets ourselves.
    const QString side = m_sideText.trimmed();
    const bool sideIsBullet = side.size() == 1 && (m_sideSymbol || isBulletCharacter(side.front().unicode()));
    bool bullet = false;
    bool keepSide = false;
    if (para.list > 0) {
        const int format = listLevelFormat(para.list, para.level);
        if (format == kLevelFormatBullet || (format < 0 && (side.isEmpty() || sideIsBullet)))
            bullet = true;
        else if (format != kLevelFormatNone)
            keepSide = true;
    } else if (para.pn == PnKind::Bullet) {
        bullet = true;
    } else if (para.pn == PnKind::Numbered) {
        keepSide = true;
    } else if (!side.isEmpty()) {
        bullet = sideIsBullet;
        keepSide = !bullet;
    }

    // A bullet character and a tab at the start of a hanging paragraph: a
    // converter's flattened bullet, or one that would show twice next to ours.
    // We write bullets as lists, so in our own files such text is text.
    qsizetype literal = 0;
    if (!m_writtenByUs && !keepSide && (bullet || para.first < 0) && !m_text.isEmpty() && isBulletCharacter(m_text.front().unicode())
        && m_text.front() != u'-' && m_text.front() != u'*' && m_text.front() != u'o') {
        qsizetype i = 1;
        while (i < m_text.size() && m_text.at(i) == u' ')
            ++i;
        if (i < m_text.size() && m_text.at(i) == u'\t') {
            literal = i + 1;
            bullet = true;
        }
    }

    QTextBlockFormat block;
    switch (para.align) {
    case ParaState::Right: block.setAlignment(Qt::AlignRight); break;
    case ParaState::Center: block.setAlignment(Qt::AlignHCenter); break;
    case ParaState::Justify: block.setAlignment(Qt::AlignJustify); break;
    case ParaState::Left: break;
    }
    if (para.left != 0)
        block.setLeftMargin(para.left / kTwipsPerPixel);
    if (para.right != 0)
        block.setRightMargin(para.right / kTwipsPerPixel);
    if (bullet)
        block.setProperty(BulletFirstLineIndent, para.first);
    else if (para.first != 0)
        block.setTextIndent(para.first / kTwipsPerPixel);

    const int level = std::clamp(para.level, 0, kMaxListLevel);
    QTextList* list = nullptr;
    if (bullet) {
        list = m_lists[level];
        if (list)
            block.setObjectIndex(list->objectIndex());
    } else {
        m_lists.fill(nullptr);
    }

    const QTextCharFormat& markFormat = charFormat(mark);
    if (m_blocks == 0) {
        m_cursor.setBlockFormat(block);
        m_cursor.setBlockCharFormat(markFormat);
    } else {
        m_cursor.insertBlock(block, markFormat);
    }
    ++m_blocks;

    if (bullet && !list) {
        QTextListFormat format;
        format.setStyle(bulletStyleForLevel(level));
        format.setIndent(0);
        format.setProperty(ListLevel, level);
        m_lists[level] = m_cursor.createList(format);
    }

    insertRuns(literal, keepSide ? m_sideText : QString(), mark);

    m_text.resize(0);
    m_runs.clear();
    m_sideText.resize(0);
    m_sideSymbol = false;
}

void Reader::insertRuns(qsizetype skipPrefix, const QString& prefix, const CharState& mark)
{
    if (!prefix.isEmpty())
        m_cursor.insertText(prefix, charFormat(m_runs.empty() ? mark : m_runs.front().state));
    for (const Run& run : m_runs) {
        qsizetype start = run.start;
        qsizetype length = run.length;
        if (skipPrefix > 0) {
            const qsizetype cut = std::min(skipPrefix, length);
            start += cut;
            length -= cut;
            skipPrefix -= cut;
            if (length == 0)
                continue;
        }
        m_cursor.insertText(m_text.mid(start, length), charFormat(run.state));
    }
}

} // namespace

bool looksLikeRtf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

ReadResult read(QByteArrayView bytes, QTextDocument& into)
{
    if (!looksLikeRtf(bytes))
        return {};
    Reader reader(bytes, into);
    ReadResult result = reader.run();
    result.isRtf = true;
    return result;
}

} // namespace rtf
