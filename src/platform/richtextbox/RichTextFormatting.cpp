/*
 * Reads and writes character and paragraph formatting over the selection. Readers walk either the
 * text fragments (forEachSelectedFormat) or the paragraphs (forEachSelectedBlock), and common
 * folds what they visit into one value, or nullopt once two differ, stopping the walk there.
 * SelCharSettings reads six settings in a single pass and compares each distinct format index
 * once. Character setters build a format that holds only the one property and merge it into the
 * selection; a nullopt, empty or zero argument returns before any change. The bullet setters
 * change their paragraphs inside one edit block, so a single undo reverts them.
 */
#include "platform/richtextbox/RichTextBox.h"

#include "platform/RuntimeError.h"
#include "rtf/FormatProperties.h"

#include <QTextBlock>
#include <QTextList>

#include <algorithm>
#include <iterator>
#include <optional>

// The formatting the box offers its window: characters (bold, fonts, colour)
// and paragraphs (alignment, bullets) over the selection.

namespace platform {
namespace {

// The largest size SetSelFontSize accepts; larger sizes, and negative ones, throw.
constexpr double kMaxPointSize = 1638;

} // namespace

// Visits the character format of every piece of text in the selection, or
// the caret's format when nothing is selected.
template <typename Visit>
void RichTextBox::forEachSelectedFormat(Visit visit) const
{
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    bool any = false;
    if (start < end) {
        // Blocks are taken from the one holding start while they begin before end, and fragments
        // wholly outside [start, end) are skipped. With a selection from 5 to 10, a fragment from
        // 0 to 5 is skipped and one from 8 to 12 is visited.
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.position() + f.length() <= start || f.position() >= end)
                    continue;
                any = true;
                // visit returns false to end the walk; common does so at the first difference.
                if (!visit(f.charFormat()))
                    return;
            }
        }
    }
    // With no selection, or none of its fragments visited, the caret's format stands in, so the
    // visitor sees at least one format.
    if (!any)
        visit(c.charFormat());
}

template <typename Visit>
void RichTextBox::forEachSelectedBlock(Visit visit) const
{
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    int end = c.selectionEnd();
    // A selection that stops at the very start of a paragraph does not take it in.
    if (end > start && document()->findBlock(end).position() == end)
        --end;
    // Blocks are visited while they start at or before end, so a bare caret visits its own
    // paragraph.
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        if (!visit(b))
            return;
    }
}

namespace {

// The common value of `get` over the visited formats or blocks; nullopt when
// they differ.
template <typename T, typename ForEach, typename Get>
std::optional<T> common(ForEach forEach, Get get)
{
    // value holds the first result and later ones are compared with it; nothing visited also gives
    // nullopt.
    std::optional<T> value;
    bool mixed = false;
    forEach([&](const auto& item) {
        const T v = get(item);
        if (!value)
            value = v;
        else if (*value != v)
            mixed = true;
        // Returning false ends the walk, since one difference already settles the result as mixed.
        return !mixed;
    });
    return mixed ? std::nullopt : value;
}

} // namespace

std::optional<bool> RichTextBox::charFlag(bool (QTextCharFormat::*get)() const) const
{
    // A pointer to a member getter lets one function serve italic, underline and strikeout.
    return common<bool>([this](auto visit) { forEachSelectedFormat(visit); },
                        [get](const QTextCharFormat& f) { return (f.*get)(); });
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat& format)
{
    // Only the properties set in format change; each piece of text keeps the rest of its own
    // formatting.
    mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelBold() const
{
    // Weights from DemiBold up count as bold, so semi-bold text reads as bold, while SetSelBold
    // writes Bold or Normal.
    return common<bool>([this](auto visit) { forEachSelectedFormat(visit); },
                        [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextBox::SetSelBold(std::optional<bool> on)
{
    if (!on)
        return;
    QTextCharFormat f;
    f.setFontWeight(*on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

void RichTextBox::setCharFlag(std::optional<bool> on, void (QTextCharFormat::*set)(bool))
{
    if (!on)
        return;
    QTextCharFormat f;
    (f.*set)(*on);
    mergeSelectionFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return charFlag(&QTextCharFormat::fontItalic);
}

void RichTextBox::SetSelItalic(std::optional<bool> on)
{
    setCharFlag(on, &QTextCharFormat::setFontItalic);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return charFlag(&QTextCharFormat::fontUnderline);
}

void RichTextBox::SetSelUnderline(std::optional<bool> on)
{
    setCharFlag(on, &QTextCharFormat::setFontUnderline);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return charFlag(&QTextCharFormat::fontStrikeOut);
}

void RichTextBox::SetSelStrikeThru(std::optional<bool> on)
{
    setCharFlag(on, &QTextCharFormat::setFontStrikeOut);
}

QString RichTextBox::SelFontName() const
{
    // Text with no family of its own shows in the document's default, so it compares equal to text
    // given that family; a mixed result becomes an empty string.
    const QString fallback = document()->defaultFont().family();
    return common<QString>([this](auto visit) { forEachSelectedFormat(visit); },
                           [&fallback](const QTextCharFormat& f) {
                               const QString family = f.fontFamilies().toStringList().value(0);
                               return family.isEmpty() ? fallback : family;
                           })
        .value_or(QString());
}

RichTextBox::CharSettings RichTextBox::SelCharSettings() const
{
    const QString fallbackFamily = document()->defaultFont().family();
    const double fallbackSize = document()->defaultFont().pointSizeF();
    // The six settings of one format, compared as a whole.
    struct Values {
        bool bold, italic, underline, strikeThru;
        QString family;
        double size;
    };
    auto valuesOf = [&](const QTextCharFormat& f) {
        const QString family = f.fontFamilies().toStringList().value(0);
        return Values{f.fontWeight() >= QFont::DemiBold, f.fontItalic(), f.fontUnderline(), f.fontStrikeOut(),
                      family.isEmpty() ? fallbackFamily : family,
                      f.fontPointSize() > 0 ? f.fontPointSize() : fallbackSize};
    };

    std::optional<Values> first;
    // One flag per setting, in the order bold, italic, underline, strikeThru, family, size. Each
    // flag is set for good once any format differs from the first.
    bool mixed[6] = {};
    // Returns false once every setting is mixed: nothing more can change.
    auto take = [&](const QTextCharFormat& f) {
        const Values v = valuesOf(f);
        if (!first) {
            first = v;
            return true;
        }
        mixed[0] |= v.bold != first->bold;
        mixed[1] |= v.italic != first->italic;
        mixed[2] |= v.underline != first->underline;
        mixed[3] |= v.strikeThru != first->strikeThru;
        mixed[4] |= v.family != first->family;
        mixed[5] |= v.size != first->size;
        // Once all six are mixed, later formats cannot change the result, so the walk stops.
        return !std::all_of(std::begin(mixed), std::end(mixed), [](bool m) { return m; });
    };

    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    if (start < end) {
        // Each distinct format once, by its index in the document: a long
        // text has many pieces but few formats.
        const QList<QTextFormat> all = document()->allFormats();
        // The indices already compared; a linear search is enough because a document has few
        // formats.
        std::vector<int> seen;
        // Neighbouring fragments often share a format, and last skips them without searching seen.
        int last = -1;
        bool more = true;
        for (QTextBlock b = document()->findBlock(start); more && b.isValid(); b = b.next()) {
            const int blockStart = b.position();
            if (blockStart >= end)
                break;
            // A fragment's position costs a walk through the document's
            // tree: asked only in the first and the last block.
            const bool whole = blockStart >= start && blockStart + b.length() <= end;
            for (auto it = b.begin(); more && !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!whole) {
                    const int at = f.position();
                    if (at + f.length() <= start || at >= end)
                        continue;
                }
                const int index = f.charFormatIndex();
                if (index == last)
                    continue;
                last = index;
                if (std::find(seen.begin(), seen.end(), index) != seen.end())
                    continue;
                seen.push_back(index);
                // An index outside allFormats is marked as seen but never compared.
                if (index >= 0 && index < all.size())
                    more = take(all.at(index).toCharFormat());
            }
        }
    }
    // With no selection, or no usable index, the caret's format is taken, so first is always set
    // before it is read below.
    if (!first)
        take(c.charFormat());

    CharSettings out;
    // A mixed flag gives nullopt, a mixed family an empty name and a mixed size 0, which are the
    // values the setters take as "no change".
    auto flag = [&](int n, bool v) { return mixed[n] ? std::nullopt : std::optional<bool>(v); };
    out.bold = flag(0, first->bold);
    out.italic = flag(1, first->italic);
    out.underline = flag(2, first->underline);
    out.strikeThru = flag(3, first->strikeThru);
    out.fontName = mixed[4] ? QString() : first->family;
    out.fontSize = mixed[5] ? 0.0 : first->size;
    return out;
}

int RichTextBox::TextLength() const
{
    // characterCount also counts the final paragraph separator, which Text lacks; an empty box has
    // a count of 1 and a length of 0.
    return document()->characterCount() - 1;
}

void RichTextBox::SetSelFontName(const QString& family)
{
    if (family.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeSelectionFormat(f);
}

double RichTextBox::SelFontSize() const
{
    const double fallback = document()->defaultFont().pointSizeF();
    return common<double>([this](auto visit) { forEachSelectedFormat(visit); },
                          [fallback](const QTextCharFormat& f) {
                              return f.fontPointSize() > 0 ? f.fontPointSize() : fallback;
                          })
        .value_or(0.0);
}

void RichTextBox::SetSelFontSize(double points)
{
    // Exactly 0 is the mixed value read back, and it changes nothing. NaN fails the range test
    // below and throws.
    if (points == 0)
        return;
    if (!(points > 0 && points <= kMaxPointSize)) {
        throw RuntimeError(QStringLiteral("SelFontSize"),
                           QStringLiteral("%1 is not a font size (it must be between 1 and 1638 points)").arg(points));
    }
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}

std::optional<QColor> RichTextBox::SelColor() const
{
    // Text with no foreground brush draws in the palette's text colour, so it reads as that colour
    // and equals text given it explicitly.
    const QColor automatic = palette().color(QPalette::Text);
    return common<QColor>([this](auto visit) { forEachSelectedFormat(visit); },
                          [&automatic](const QTextCharFormat& f) {
                              const QBrush b = f.foreground();
                              return b.style() == Qt::NoBrush ? automatic : b.color();
                          });
}

void RichTextBox::SetSelColor(std::optional<QColor> color)
{
    // An invalid colour is ignored here rather than thrown, as it is in SetBackColor.
    if (!color || !color->isValid())
        return;
    QTextCharFormat f;
    f.setForeground(*color);
    mergeSelectionFormat(f);
}

std::optional<int> RichTextBox::SelAlignment() const
{
    return common<int>([this](auto visit) { forEachSelectedBlock(visit); },
                       [](const QTextBlock& b) {
                           const Qt::Alignment a = b.blockFormat().alignment();
                           // The centre bit is tested first; any alignment without the centre or
                           // right bit, such as justify, reads as AlignLeft.
                           return (a & Qt::AlignHCenter) ? AlignCenter : (a & Qt::AlignRight) ? AlignRight : AlignLeft;
                       });
}

void RichTextBox::SetSelAlignment(std::optional<int> alignment)
{
    if (!alignment)
        return;
    // Values outside 0 to 2 throw; nullopt has already returned above.
    switch (*alignment) {
    case AlignLeft: setAlignment(Qt::AlignLeft); break;
    case AlignRight: setAlignment(Qt::AlignRight); break;
    case AlignCenter: setAlignment(Qt::AlignHCenter); break;
    default:
        throw RuntimeError(QStringLiteral("SelAlignment"),
                           QStringLiteral("%1 is not an alignment (0 left, 1 right, 2 centre)").arg(*alignment));
    }
}

std::optional<bool> RichTextBox::SelBullet() const
{
    return common<bool>([this](auto visit) { forEachSelectedBlock(visit); },
                        [](const QTextBlock& b) {
                            const QTextList* list = b.textList();
                            // A paragraph in a list whose style isBulletStyle rejects reads as
                            // false, like a paragraph in no list.
                            return list && rtf::isBulletStyle(list->format().style());
                        });
}

void RichTextBox::SetSelBullet(std::optional<bool> on)
{
    if (!on)
        return;
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    // The paragraphs are collected first, so the list changes below do not change which paragraphs
    // are visited.
    std::vector<QTextBlock> blocks;
    forEachSelectedBlock([&](const QTextBlock& b) {
        blocks.push_back(b);
        return true;
    });
    // The default bullet indent, converted from twips to pixels with rtf::kTwipsPerPixel.
    const double hang = rtf::kDefaultBulletIndent / rtf::kTwipsPerPixel;
    for (const QTextBlock& b : blocks) {
        QTextList* list = b.textList();
        const bool bullet = list && rtf::isBulletStyle(list->format().style());
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        if (*on && !bullet) {
            // The paragraph leaves any non-bullet list first; its format is read again because
            // removal changes it.
            if (list)
                list->remove(b);
            // The text moves right by the hanging indent to make room for the bullet.
            f = b.blockFormat();
            // The first-line indent is folded into the margin before the hang is added: a margin
            // of 10, an indent of 5 and a hang of 15 give a margin of 30 and an indent of 0.
            f.setLeftMargin(f.leftMargin() + f.textIndent() + hang);
            f.setTextIndent(0);
            // Stored in twips and negated, so that turning bullets off can restore it as a
            // first-line outdent.
            f.setProperty(rtf::BulletFirstLineIndent, -rtf::kDefaultBulletIndent);
            // A paragraph right after a bulleted one joins that list, so consecutive bullets share
            // one list.
            QTextList* neighbour = b.previous().textList();
            if (neighbour && rtf::isBulletStyle(neighbour->format().style())) {
                f.setObjectIndex(neighbour->objectIndex());
                c.setBlockFormat(f);
            } else {
                // The paragraph is detached from any list object before createList makes a new
                // disc list at level 0.
                f.setObjectIndex(-1);
                c.setBlockFormat(f);
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(0);
                lf.setProperty(rtf::ListLevel, 0);
                c.createList(lf);
            }
        } else if (!*on && list) {
            list->remove(b);
            // The hanging indent stays, as a first-line outdent, until
            // ResetBulletIndent.
            f = b.blockFormat();
            if (f.hasProperty(rtf::BulletFirstLineIndent)) {
                // The stored twips are divided by rtf::kTwipsPerPixel; at 15 twips per pixel, -360
                // becomes an outdent of -24 pixels.
                f.setTextIndent(f.intProperty(rtf::BulletFirstLineIndent) / rtf::kTwipsPerPixel);
                f.clearProperty(rtf::BulletFirstLineIndent);
            }
            // The block no longer points at the list it left.
            f.setObjectIndex(-1);
            c.setBlockFormat(f);
        }
    }
    edit.endEditBlock();
}

void RichTextBox::ResetBulletIndent()
{
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    std::vector<QTextBlock> blocks;
    forEachSelectedBlock([&](const QTextBlock& b) {
        blocks.push_back(b);
        return true;
    });
    for (const QTextBlock& b : blocks) {
        const QTextList* list = b.textList();
        // Paragraphs that are still bullets keep their hang.
        if (list && rtf::isBulletStyle(list->format().style()))
            continue;
        QTextBlockFormat f = b.blockFormat();
        // Only paragraphs with a first-line outdent or a leftover bullet marker change.
        if (f.textIndent() >= 0 && !f.hasProperty(rtf::BulletFirstLineIndent))
            continue;
        // A negative first-line indent is folded into the margin, never below 0: a margin of 24
        // and an indent of -24 give 0 and 0, and a margin of 10 with an indent of -24 also gives a
        // margin of 0.
        f.setLeftMargin(std::max(0.0, f.leftMargin() + std::min(0.0, f.textIndent())));
        // A positive first-line indent is kept as it is.
        f.setTextIndent(std::max(0.0, f.textIndent()));
        f.clearProperty(rtf::BulletFirstLineIndent);
        QTextCursor(b).setBlockFormat(f);
    }
    edit.endEditBlock();
}

} // namespace platform
