#include "rtf/FormatProperties.h"
#include "rtf/ReaderState.h"

#include <QTextBlockFormat>

// What the reader has read becomes the document: a paragraph's runs with
// their character formats, its block format, and the lists its bullets and
// numbers belong to.

namespace rtf::reading {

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

} // namespace rtf::reading
