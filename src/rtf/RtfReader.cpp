#include "rtf/RtfReader.h"

#include "rtf/FormatProperties.h"
#include "rtf/ReaderState.h"

namespace rtf {
namespace reading {

ReadResult Reader::run()
{
    // Undo recording is off while loading, and the caller's setting is restored at the end; the
    // whole load is one edit block.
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

        // Each text byte counts as one fallback unit, and each other token counts as one unit as a
        // whole; a brace ends the skip early. Example: a count of 1 followed by the text "xyz"
        // keeps "yz".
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

        // After \* the next word must name a destination the reader knows, or the whole group is
        // skipped; a \* followed directly by } only clears the flag.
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

    // At end of input a waiting surrogate half becomes U+FFFD, and text without a closing \par
    // still becomes a paragraph; an input with no paragraph at all still formats the document's
    // single block.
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
    // Past kMaxDepth only a counter grows, and popGroup uses it up first, so deeper groups share
    // the top state instead of growing the stack.
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflowDepth;
        return;
    }
    // The new group starts as a copy of its parent, so anything it changes vanishes at its closing
    // brace.
    const Group copy = m_stack.back();
    m_stack.push_back(copy);
}

void Reader::popGroup()
{
    // Flushed before the pop so that a lone high surrogate becomes U+FFFD in the destination it
    // was written in.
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
    // m_fontDepth is the stack size recorded at \f, so a font entry without a ';' ends when the
    // group that began it closes.
    if (closed.dest == Dest::FontTable && m_fontActive && depth == m_fontDepth)
        finishFontEntry();
    // A nested group that stays in its parent's destination does not end that destination.
    if (closed.dest != top().dest)
        endDestination(closed);
}

void Reader::skipGroup()
{
    // The tokenizer consumes the closing brace itself, so the group is popped here as if } had
    // been read.
    m_tokens.skipGroup();
    popGroup();
}

void Reader::beginDestination(Dest dest)
{
    Group& g = top();
    // Each destination resets the state it gathers, so leftovers from an earlier table never leak
    // into the next.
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
        // New fonts can change code pages and families, so the code-page cache and the cached
        // character formats are dropped.
        m_codePage = nullptr;
        m_formats.clear();
        break;
    case Dest::ColorTable:
        m_formats.clear();
        break;
    case Dest::List:
        // List level formats are stored under \listid; listLevelFormat reaches them through the
        // \ls number kept in m_listOverrides.
        m_listLevels.insert(m_listId, m_levels);
        break;
    case Dest::ListLevel:
        // At most kMaxListLevel + 1 levels are kept; further \listlevel groups are ignored.
        if (m_levels.size() <= kMaxListLevel)
            m_levels.push_back(m_levelFormat);
        break;
    case Dest::ListOverride:
        m_listOverrides.insert(m_overrideList, m_overrideId);
        break;
    case Dest::Pn:
        // The numbering kind is set inside the \pn group, whose state would vanish when it closes,
        // so it is copied out to the enclosing group.
        if (closed.para.pn != PnKind::None)
            top().para.pn = closed.para.pn;
        break;
    case Dest::BackColor:
        // The colour comes from whatever red, green and blue values were last set, each starting
        // at 0.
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
    // Tabs are removed, white space is trimmed and one trailing ';' is dropped before the entry is
    // stored under its \f number.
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
        // Escaped braces and backslashes go through emitBytes, so they are routed to the current
        // destination like any other text.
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
    // Like \ansi above, each code-page word also clears m_codePage, the cache that textCodePage
    // fills, so the next text is decoded with the new page.
    case Cmd::Mac: m_docCodePage = codePageForNumber(10000); m_codePage = nullptr; return;
    case Cmd::Pc: m_docCodePage = codePageForNumber(437); m_codePage = nullptr; return;
    case Cmd::Pca: m_docCodePage = codePageForNumber(850); m_codePage = nullptr; return;
    case Cmd::AnsiCpg:
        // An unknown \ansicpg number falls back to Windows-1252.
        if (const CodePage* cp = codePageForNumber(p))
            m_docCodePage = cp;
        else
            m_docCodePage = &windows1252();
        m_codePage = nullptr;
        return;
    case Cmd::Deff:
        // \deff changes which font kDefaultFont resolves to, so both the code-page cache and the
        // cached character formats are stale.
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
        // \list, \listlevel and \listoverride open a destination only inside their own parent
        // table; elsewhere they are ignored.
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
        // Outside the body these groups are skipped whole, so their text never reaches fonts or
        // tables.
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
        // Colour words count only inside the colour table or the background group. m_colorSet
        // marks the entry as given, so a bare ';' yields an invalid QColor. Example:
        // \red255\green0\blue0; stores QColor(255, 0, 0).
        if (dest == Dest::ColorTable || dest == Dest::BackColor) {
            const int v = std::clamp(p, 0, 255);
            (info.cmd == Cmd::Red ? m_red : info.cmd == Cmd::Green ? m_green : m_blue) = v;
            m_colorSet = true;
        }
        return;
    case Cmd::FontCharset:
        if (dest == Dest::FontTable && m_fontActive) {
            m_font.codePage = codePageForCharset(p);
            // Charset 2 marks a symbol font, which makes a one-character list text count as a
            // bullet.
            m_font.symbol = p == 2;
        }
        return;
    case Cmd::CodePage:
        if (dest == Dest::FontTable && m_fontActive) {
            // \cpg overrides the charset's page only when the number is known.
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
            // A new \f first finishes an entry that was never ended by ';'.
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

    // Words not taken above, including \f and \ls outside their tables, act as formatting in the
    // current group.
    bodyWord(info, t);
}

// Formatting and text words; they change the current group's state wherever
// they appear and produce text only where text is kept.
void Reader::bodyWord(const CmdInfo& info, const Token& t)
{
    Group& g = top();
    const int p = t.param;
    // A bare word or a nonzero parameter switches the property on; \b0 switches it off.
    const bool on = !t.hasParam || p != 0;

    switch (info.cmd) {
    case Cmd::Par:
        if (g.dest == Dest::Body) {
            // Flushed first so that a lone surrogate half lands in this paragraph rather than the
            // next.
            flushPendingSurrogate();
            endParagraph(g.para, g.ch);
        }
        break;
    case Cmd::SoftBreak:
        // Ends a paragraph only when text is pending, so repeated breaks make no empty paragraphs.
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
        // A bare \fs restores the default; zero or negative sizes are ignored. Example: \fs24
        // stores 24 half-points, which charFormat turns into 12 pt.
        if (!t.hasParam)
            g.ch.halfPoints = kDefaultHalfPoints;
        else if (p > 0)
            g.ch.halfPoints = std::clamp(p, kMinHalfPoints, kMaxHalfPoints);
        break;
    case Cmd::Font:
        if (t.hasParam)
            g.ch.font = p;
        break;
    // A bare \cf means no colour and a negative index becomes 0. \cb0 or a bare \cb means no
    // background.
    case Cmd::ForeColor: g.ch.fore = t.hasParam ? std::max(p, 0) : -1; break;
    case Cmd::BackColor: g.ch.back = t.hasParam && p > 0 ? p : -1; break;
    case Cmd::AlignLeft: g.para.align = ParaState::Left; break;
    case Cmd::AlignCenter: g.para.align = ParaState::Center; break;
    case Cmd::AlignRight: g.para.align = ParaState::Right; break;
    case Cmd::AlignJustify: g.para.align = ParaState::Justify; break;
    case Cmd::LeftIndent: g.para.left = clampIndent(p, 0); break;
    case Cmd::RightIndent: g.para.right = clampIndent(p, 0); break;
    // Only the first-line indent may go below zero, which gives a hanging indent.
    case Cmd::FirstIndent: g.para.first = clampIndent(p, -kMaxIndent); break;
    case Cmd::Ls: g.para.list = std::max(p, 0); break;
    case Cmd::Ilvl: g.para.level = std::clamp(p, 0, kMaxListLevel); break;
    // Numbering kinds count only inside a \pn group; endDestination copies them out to the
    // paragraph.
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
    // The code page is cached per resolved font and recomputed when the font changes or the cache
    // is cleared. An unknown font, or one without a page, uses the document page.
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
    // A new run starts only when the character state differs from the open run's. Its start is the
    // current text length, and closeRun fills in its length.
    if (!m_runOpen || !(g.ch == m_runState)) {
        closeRun();
        m_runOpen = true;
        m_runState = g.ch;
        m_runs.push_back(Run{m_text.size(), 0, g.ch});
    }
    // Records the paragraph state of the latest body text, which run uses for the final paragraph.
    m_lastPara = g.para;
}

void Reader::closeRun()
{
    if (!m_runOpen)
        return;
    m_runOpen = false;
    Run& run = m_runs.back();
    run.length = m_text.size() - run.start;
    // Zero-length runs are removed, so insertRuns never sees an empty run.
    if (run.length == 0)
        m_runs.pop_back();
}

namespace {

// Appends `bytes` decoded with `cp`, leaving out control characters.
void appendDecoded(const CodePage& cp, std::string_view bytes, QString& out)
{
    // The string grows by one unit per byte. Each decoded unit is written, but the pointer moves
    // on only for kept units, then the string shrinks to what was kept. Example: 3 bytes with one
    // dropped control end up as 2 units.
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
        // Side text counts as symbol text if any part of it came from a symbol font.
        m_sideSymbol = m_sideSymbol || textFontIsSymbol();
        break;
    case Dest::FontTable:
        if (m_fontActive) {
            // Font names are decoded with the entry's own code page when it has one.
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
        // At most 256 bytes are taken per call while the name is under 256, so the name stays
        // below 512 characters; the bytes are read as Latin-1, not through a code page.
        if (m_generator.size() < 256)
            m_generator.append(QLatin1String(bytes.data(), static_cast<qsizetype>(std::min<std::size_t>(bytes.size(), 256))));
        break;
    case Dest::ColorTable:
        // Only ';' matters here, since colour values arrive as words. Each ';' closes an entry and
        // resets the values for the next one.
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
    // A single UTF-16 unit is routed like emitBytes but without decoding; the colour table and
    // generator ignore it.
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
    // Dropped controls are filtered with the same test appendDecoded uses.
    if (isDroppedControl(c))
        return;
    // QTextDocument would turn a paragraph separator into a new paragraph.
    appendToSink(c == QChar::ParagraphSeparator ? char16_t(QChar::LineSeparator) : c);
}

void Reader::flushPendingSurrogate()
{
    // A high half still waiting when anything else arrives has no partner, so it becomes U+FFFD.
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
    // Negative 16-bit values wrap into the unsigned range. Example: -3913 becomes 61623 (0xF0B7);
    // values below -32768 or above 0x10FFFF become U+FFFD.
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

} // namespace reading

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
    reading::Reader reader(bytes, into);
    ReadResult result = reader.run();
    // The reader does not set isRtf itself; it is set here once the signature check has passed.
    result.isRtf = true;
    return result;
}

} // namespace rtf
