#pragma once
// The RTF reader inside: the state a group carries, the paragraph being read
// and the reader itself. RtfReader.cpp reads the tokens; RtfDocumentBuilding.cpp
// turns what was read into the document's blocks, lists and formats.

#include "rtf/CodePages.h"
#include "rtf/RtfCommands.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfTokenizer.h"

#include <QHash>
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

namespace rtf::reading {

// Groups nested deeper than this share the state of the deepest one; real
// documents stay far below it.
inline constexpr std::size_t kMaxDepth = 1024;
inline constexpr int kDefaultFont = INT_MIN; // "the \deff font" before the table is known
inline constexpr int kDefaultHalfPoints = 24;
inline constexpr int kMinHalfPoints = 2;
inline constexpr int kMaxHalfPoints = 3276; // 1638 pt, the largest size Word accepts
inline constexpr int kMaxIndent = 31680;    // twips: 22 inches
inline constexpr int kMaxUnicodeSkip = 10;
inline constexpr int kMaxListLevel = 8;
inline constexpr int kLevelFormatBullet = 23; // \levelnfc23
inline constexpr int kLevelFormatNone = 255;
inline constexpr char16_t kReplacement = 0xFFFD;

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
inline bool isBulletCharacter(char16_t c)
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

inline int clampIndent(int twips, int low)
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

} // namespace rtf::reading
