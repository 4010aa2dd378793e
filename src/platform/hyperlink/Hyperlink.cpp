/*
 * A hyperlink label widget that holds a caption, an address, a font and three colours, loaded and
 * saved through a property bag. It paints the caption in the fore or hover colour, plus a frame
 * while focused. Left-button clicks, Enter, Return and Space all lead to activate, which emits
 * Click and then opens the address. Setting the caption or font widens the widget to fit the text;
 * enter and leave events set the hover flag that shownColour reads, and focus changes only
 * repaint.
 */
#include "platform/hyperlink/Hyperlink.h"

#include <cmath>
#include "platform/hyperlink/HyperlinkAccessible.h"

#include "platform/forms/Events.h"
#include "platform/FailurePolicy.h"
#include "platform/hyperlink/WebAddress.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace platform {

namespace {

// These are the property names used in the bag.
const QString kCaption = QStringLiteral("caption");
const QString kUrl = QStringLiteral("url");
const QString kFont = QStringLiteral("font");
const QString kForeColor = QStringLiteral("forecolor");
const QString kBackColor = QStringLiteral("backcolor");
const QString kHoverColour = QStringLiteral("hovercolour");

QFont defaultFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setUnderline(true);
    return f;
}

// A stored value that does not convert to an unsigned integer yields the fallback; any other value
// goes through resolvedColor.
ColorRef colourOf(const PropertyBag& bag, const QString& name, ColorRef fallback)
{
    const QVariant v = bag.ReadProperty(name);
    bool ok = false;
    const uint c = v.toUInt(&ok);
    return ok ? resolvedColor(ColorRef(c)) : fallback;
}

} // namespace

Hyperlink::Hyperlink(QWidget* container) : Control<QWidget>(container)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true);
    installHyperlinkAccessibility();
    InitProperties();
}

void Hyperlink::InitProperties()
{
    // The setters are used so that the accessible name, tooltip and width follow the values.
    setCaption(QString());
    setUrl(QString());
    setLinkFont(defaultFont());
    m_foreColor = RGB(0, 0, 255);
    m_backColor = kButtonFaceColour;
    m_hoverColour = kDefaultHoverColour;
    update();
}

void Hyperlink::ReadProperties(const PropertyBag& bag)
{
    setCaption(bag.ReadProperty(kCaption).toString());
    setUrl(bag.ReadProperty(kUrl).toString());
    const QVariant f = bag.ReadProperty(kFont);
    // The stored font is used only when it is valid and converts to QFont; otherwise the default
    // font applies.
    setLinkFont(f.canConvert<QFont>() && f.isValid() ? f.value<QFont>() : defaultFont());
    m_foreColor = colourOf(bag, kForeColor, RGB(0, 0, 255));
    m_backColor = colourOf(bag, kBackColor, kButtonFaceColour);
    m_hoverColour = colourOf(bag, kHoverColour, kDefaultHoverColour);
    update();
}

void Hyperlink::WriteProperties(PropertyBag& bag) const
{
    // Each value is written with the same default that InitProperties and ReadProperties fall back
    // to.
    bag.WriteProperty(kCaption, m_caption, QString());
    bag.WriteProperty(kUrl, m_url, QString());
    bag.WriteProperty(kFont, font());
    bag.WriteProperty(kForeColor, uint(m_foreColor), uint(RGB(0, 0, 255)));
    bag.WriteProperty(kBackColor, uint(m_backColor), uint(kButtonFaceColour));
    bag.WriteProperty(kHoverColour, uint(m_hoverColour), uint(kDefaultHoverColour));
}

void Hyperlink::setCaption(const QString& caption)
{
    m_caption = caption;
    // A screen reader names the link by its words.
    setAccessibleName(caption);
    fitCaption();
    update();
}

void Hyperlink::setUrl(const QString& url)
{
    m_url = url;
    setToolTip(url);
    setAccessibleDescription(url);
}

void Hyperlink::setLinkFont(const QFont& f)
{
    setFont(f);
    fitCaption();
    update();
}

void Hyperlink::setForeColor(ColorRef color)
{
    m_foreColor = resolvedColor(color);
    update();
}

void Hyperlink::setBackColor(ColorRef color)
{
    m_backColor = resolvedColor(color);
    update();
}

void Hyperlink::fitCaption()
{
    // The text width gets 2 pixels more. The label only ever widens here, never narrows.
    const int needed = fontMetrics().horizontalAdvance(m_caption) + 2;
    if (needed > width())
        resize(needed, height());
}

void Hyperlink::Open()
{
    openWebAddress(m_url);
}

void Hyperlink::activate()
{
    // Click is emitted before Open, so its handlers run even when opening the address fails.
    dispatchEvent(this, [this] {
        emit Click();
        Open();
    });
}

void Hyperlink::setHovering(bool on)
{
    // The widget repaints only when the hover state actually changes.
    if (m_hovering == on)
        return;
    m_hovering = on;
    update();
}

QColor Hyperlink::focusMarkColour(const QColor& back)
{
    // Relative luminance and contrast ratio as WCAG 2 defines them.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * channel(back.redF()) + 0.7152 * channel(back.greenF()) + 0.0722 * channel(back.blueF());
    const double againstBlack = (l + 0.05) / 0.05;
    const double againstWhite = 1.05 / (l + 0.05);
    return againstBlack >= againstWhite ? QColor(Qt::black) : QColor(Qt::white);
}

void Hyperlink::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is filled first, then the caption is drawn over it.
    p.fillRect(rect(), toQColor(m_backColor));
    p.setFont(font());
    p.setPen(toQColor(shownColour()));
    p.drawText(rect(), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), m_caption);
    if (hasFocus()) {
        // Drawn whenever the link has the focus, also when it got it as its
        // window opened (the style's mark waits for a key). Two pixels of
        // black or white, whichever stands out more from the background:
        // at least 3:1 against any colour.
        const QColor back = toQColor(m_backColor);
        QPen pen(focusMarkColour(back), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Around the words, not the whole width the design gave the link.
        const int textWidth = QFontMetrics(font()).horizontalAdvance(m_caption) + 4;
        // The 1-pixel inset keeps the 2-pixel pen, centred on the rectangle's edge, inside the
        // widget.
        p.drawRect(QRectF(0, 0, std::min(width(), textWidth), height()).adjusted(1, 1, -1, -1));
    }
}

void Hyperlink::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void Hyperlink::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void Hyperlink::mousePressEvent(QMouseEvent* event)
{
    // Only a left-button press arms a click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Hyperlink::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs both an armed press and a release that completesClick accepts for the widget's
    // rectangle. The flag is cleared either way.
    const bool click = m_pressed && completesClick(event, rect());
    m_pressed = false;
    event->accept();
    if (click)
        activate();
}

void Hyperlink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding the key activates the link once.
        if (!event->isAutoRepeat())
            activate();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Hyperlink::focusInEvent(QFocusEvent* event)
{
    // The repaint shows or hides the focus frame.
    update();
    QWidget::focusInEvent(event);
}

void Hyperlink::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace platform
