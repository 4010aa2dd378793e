/*
 * Implements the box's plain members on top of QTextEdit: text and selection counted in
 * characters, colours and font, sizes converted between twips and pixels, a top bar laid out above
 * the viewport, and an overlay painted after the text. The cursor and selection signals both lead
 * to checkSelectionChange, which emits SelChange only when the anchor or position differs from the
 * pair it last recorded. While m_replacing is set it stays silent, and contentReplaced then
 * records the new pair and emits once. The textChanged handler marks the data as changed except
 * while m_loading is set.
 */
#include "platform/richtextbox/RichTextBox.h"

#include "platform/richtextbox/RichTextAccess.h"
#include "platform/RuntimeError.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// The box itself: its text and selection, its size and colours, and the bar
// above its text. Formatting, files, printing and input have files of their
// own (RichText*.cpp).

namespace platform {
namespace {

constexpr double kTwipsPerInch = 1440;

// QTextCursor::selectedText puts U+2029 between paragraphs and U+2028 at line breaks, and keeps
// non-breaking spaces; these become '\n' and ' ' so that SelText reads like Text.
QString plainText(QString s)
{
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QChar::LineSeparator, u'\n');
    s.replace(QChar::Nbsp, u' ');
    return s;
}

// Rounds to the nearest pixel: at 15 twips per pixel, 1440 twips give 96 pixels and 20 twips give
// 1 (1.33 rounded).
int toPixels(int twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setUndoRedoEnabled(true);
    giveRichTextAccess(this);
    // textChanged follows the document that LoadFile swaps in.
    connect(this, &QTextEdit::textChanged, this, [this] {
        // A load sets m_loading, so the textChanged that setDocument causes does not count as an
        // edit.
        if (!m_loading)
            m_dataChanged = true;
    });
    // A click can fire both signals; the comparison in checkSelectionChange keeps it to one
    // SelChange.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::checkSelectionChange);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::checkSelectionChange);
}

void RichTextBox::checkSelectionChange()
{
    // During SetText and load the cursor signals are ignored, and contentReplaced emits once
    // afterwards.
    if (m_replacing)
        return;
    const QTextCursor c = textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    emit SelChange();
}

// New content under the caret is a new selection even where the caret's
// position is the same number as before: its formatting is the new text's.
void RichTextBox::contentReplaced()
{
    const QTextCursor c = textCursor();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    emit SelChange();
}

QString RichTextBox::Text() const
{
    return toPlainText();
}

// The new text takes the box's default font and nothing else: what the
// caret had before does not carry over (QTextEdit::setPlainText would give
// all of it the caret's old formatting).
void RichTextBox::SetText(const QString& text)
{
    {
        // The rollback clears m_replacing when the block ends, even if a call throws, so it is
        // false again before contentReplaced emits.
        const QScopedValueRollback replacing(m_replacing, true);
        document()->setPlainText(text);
        // A fresh cursor at the start replaces the old caret and its formatting; the empty char
        // format then leaves only the document default.
        setTextCursor(QTextCursor(document()));
        setCurrentCharFormat(QTextCharFormat());
    }
    contentReplaced();
}

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::SetSelStart(int start)
{
    if (start < 0)
        throw RuntimeError(QStringLiteral("SelStart"), QStringLiteral("a position cannot be negative"));
    QTextCursor c = textCursor();
    // characterCount includes the document's final paragraph separator, so the last caret position
    // is characterCount - 1. For example, with "abc" the count is 4, and a start of 10 becomes 3.
    c.setPosition(std::min(start, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::SetSelLength(int length)
{
    if (length < 0)
        throw RuntimeError(QStringLiteral("SelLength"), QStringLiteral("a length cannot be negative"));
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // The sum is widened to 64 bits, so a length near INT_MAX cannot overflow before it is clamped
    // to the end of the text.
    const int end = static_cast<int>(std::min<qint64>(qint64(start) + length, document()->characterCount() - 1));
    // The anchor goes to the selection's start and the end is moved, so the selection always runs
    // forward from its start, whichever way it was made.
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    return plainText(textCursor().selectedText());
}

void RichTextBox::SetSelText(const QString& text)
{
    // insertText turns '\n' into paragraph breaks, so "a\r\nb" gives two paragraphs, not an empty
    // one between them.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    QTextCursor c = textCursor();
    c.insertText(normalized);
    // The edited copy is written back so that the caret ends after the inserted text.
    setTextCursor(c);
}

QColor RichTextBox::BackColor() const
{
    return palette().color(QPalette::Base);
}

void RichTextBox::SetBackColor(const QColor& color)
{
    if (!color.isValid())
        throw RuntimeError(QStringLiteral("BackColor"), QStringLiteral("not a valid colour"));
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QFont RichTextBox::Font() const
{
    return document()->defaultFont();
}

void RichTextBox::SetFont(const QFont& font)
{
    // Both the widget font and the document default are set; Font reads the document default.
    setFont(font);
    document()->setDefaultFont(font);
}

void RichTextBox::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

double RichTextBox::twipsPerPixelX() const
{
    // At 96 logical DPI this is 15 twips per pixel.
    return kTwipsPerInch / logicalDpiX();
}

double RichTextBox::twipsPerPixelY() const
{
    return kTwipsPerInch / logicalDpiY();
}

int RichTextBox::Width() const
{
    // For example, 200 pixels at 15 twips per pixel give 3000 twips.
    return static_cast<int>(std::lround(width() * twipsPerPixelX()));
}

void RichTextBox::SetWidth(int twips)
{
    if (twips < 0)
        throw RuntimeError(QStringLiteral("Width"), QStringLiteral("a width cannot be negative (%1 twips)").arg(twips));
    resize(toPixels(twips, twipsPerPixelX()), height());
}

int RichTextBox::Height() const
{
    return static_cast<int>(std::lround(height() * twipsPerPixelY()));
}

void RichTextBox::SetHeight(int twips)
{
    if (twips < 0)
        throw RuntimeError(QStringLiteral("Height"), QStringLiteral("a height cannot be negative (%1 twips)").arg(twips));
    resize(width(), toPixels(twips, twipsPerPixelY()));
}

void RichTextBox::SetTopBar(QWidget* bar)
{
    // Only the filter is removed; the old bar stays a child of the box.
    if (m_topBar)
        m_topBar->removeEventFilter(this);
    m_topBar = bar;
    if (bar) {
        // The filter lets Show, Hide and layout changes on the bar re-place it.
        bar->setParent(this);
        bar->installEventFilter(this);
    }
    placeTopBar();
}

// The bar spans the inside of the frame at the top; the text's viewport
// starts below it.
void RichTextBox::placeTopBar()
{
    int height = 0;
    // With no bar, or a hidden one, the height stays 0 and the viewport takes the whole inside
    // back.
    if (m_topBar && !m_topBar->isHidden()) {
        const QRect inside = contentsRect();
        // Height-for-width comes first, so a bar whose text wraps gets its wrapped height at the
        // box's inside width.
        height = m_topBar->hasHeightForWidth() ? m_topBar->heightForWidth(inside.width())
                                               : m_topBar->sizeHint().height();
        // The clamp keeps the bar from covering more than the inside of the frame.
        height = std::clamp(height, 0, inside.height());
        m_topBar->setGeometry(inside.x(), inside.y(), inside.width(), height);
        // The bar is raised above the viewport, which is also a child of the box.
        m_topBar->raise();
    }
    setViewportMargins(0, height, 0, 0);
}

bool RichTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_topBar) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest: placeTopBar(); break;
        default: break;
        }
    }
    return QTextEdit::eventFilter(watched, event);
}

void RichTextBox::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the viewport first; the bar is then fitted to the new contentsRect.
    QTextEdit::resizeEvent(event);
    if (m_topBar)
        placeTopBar();
}

void RichTextBox::SetOverlay(Overlay overlay)
{
    m_overlay = std::move(overlay);
    // Repaints at once, so a new or cleared overlay shows without waiting for an edit.
    viewport()->update();
}

void RichTextBox::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (!m_overlay)
        return;
    // The document's origin on the viewport, as QTextEdit paints it.
    const QScrollBar* h = horizontalScrollBar();
    // In right-to-left layout the scroll value counts from the other side: with a maximum of 300
    // and a value of 100, the document is shifted by 200.
    const QPointF origin(-(isRightToLeft() ? h->maximum() - h->value() : h->value()), -verticalScrollBar()->value());
    QPainter painter(viewport());
    painter.translate(origin);
    // The exposed rectangle gets the opposite shift, so it is in document coordinates like the
    // painter.
    m_overlay(painter, QRectF(event->rect()).translated(-origin));
}

} // namespace platform
