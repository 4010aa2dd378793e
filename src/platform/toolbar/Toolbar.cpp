/*
 * Draws its buttons itself rather than using button widgets. layoutButtons gives each visible
 * button a pixel rectangle and gives a hidden one a null rectangle; paintEvent and hit testing
 * work only from those rectangles. The mouse side tracks m_hover and m_pressed, and the keyboard
 * side tracks m_current (a 1-based button number, 0 for none) and m_keyHeld (the key being held, 0
 * for none). A click comes from a left release on the pressed button or from releasing the held
 * key, and is emitted as ButtonClick through dispatchEvent. Only visible, enabled default-style
 * buttons are hit, focused or clicked; the bar's height follows the image size.
 */
#include "platform/toolbar/Toolbar.h"

#include "platform/forms/Events.h"
#include "platform/FailurePolicy.h"

#include "platform/toolbar/ToolbarAccessible.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolTip>

#include <cmath>

namespace platform {

namespace {

// Pixels around a picture inside a push button, and around the row of
// buttons inside the bar; a 16 x 16 picture gives the usual 23 x 22 button
// in a bar 24 pixels (360 twips) high.
constexpr int kButtonPadX = 7;
constexpr int kButtonPadY = 6;
constexpr int kBarMarginX = 2;
constexpr int kBarMarginY = 1;
constexpr int kSeparatorWidth = 8;

} // namespace

// Mouse tracking lets hover follow the pointer with no button down; TabFocus means only the
// keyboard gives the bar focus. fitButtonHeight runs while m_dock is still null, so it does not
// try to place the bar.
Toolbar::Toolbar(QWidget* container, BarAlign align)
    : Control<QWidget>(container)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
    installToolbarAccessibility();
    fitButtonHeight();
    m_dock = new EdgeDock(*this, align);
}

Toolbar::~Toolbar() = default;

void Toolbar::setImageList(const ImageList& images)
{
    // Every button is checked before anything changes, so a rejected list leaves the bar as it
    // was.
    for (const auto& b : m_buttons) {
        if (b->m_image > images.Count())
            throw RuntimeError(QStringLiteral("Toolbar"),
                               QStringLiteral("button \"%1\" shows picture %2, which the new image list lacks")
                                   .arg(b->m_key)
                                   .arg(b->m_image));
    }
    m_images = images;
    // The new picture size changes the button size, so the height is refitted before the layout.
    fitButtonHeight();
    layoutButtons();
}

ToolbarButton& Toolbar::addButton(const ToolbarButtonDesign& design)
{
    if (!design.key.isEmpty()) {
        for (const auto& b : m_buttons) {
            if (b->m_key == design.key)
                throw RuntimeError(QStringLiteral("Toolbar"),
                                   QStringLiteral("another button already has the key \"%1\"").arg(design.key));
        }
    }
    // Picture 0 means no picture; any other number must already be in the list.
    if (design.image < 0 || design.image > m_images.Count())
        throw RuntimeError(QStringLiteral("Toolbar"),
                           QStringLiteral("the image list has no picture number %1").arg(design.image));
    auto button = std::unique_ptr<ToolbarButton>(new ToolbarButton(*this, ButtonCount() + 1, design));
    if (design.style == tbrPlaceholder)
        button->setWidth(design.width);
    m_buttons.push_back(std::move(button));
    layoutButtons();
    return *m_buttons.back();
}

ToolbarButton& Toolbar::addSeparator()
{
    // A separator is an ordinary button entry of separator style, so it takes a number and can be
    // looked up like any button.
    ToolbarButtonDesign separator;
    separator.style = tbrSeparator;
    return addButton(separator);
}

ToolbarButton& Toolbar::Buttons(int index)
{
    return const_cast<ToolbarButton&>(std::as_const(*this).Buttons(index));
}

const ToolbarButton& Toolbar::Buttons(int index) const
{
    // With 4 buttons, index 0 or 5 throws.
    if (index < 1 || index > ButtonCount())
        throw RuntimeError(QStringLiteral("Toolbar"),
                           QStringLiteral("there is no button number %1 (the toolbar has %2)").arg(index).arg(ButtonCount()));
    return *m_buttons[std::size_t(index - 1)];
}

ToolbarButton& Toolbar::Buttons(const QString& key)
{
    return const_cast<ToolbarButton&>(std::as_const(*this).Buttons(key));
}

const ToolbarButton& Toolbar::Buttons(const QString& key) const
{
    // An empty key never matches, so it always ends in the throw.
    if (!key.isEmpty()) {
        for (const auto& b : m_buttons) {
            if (b->m_key == key)
                return *b;
        }
    }
    throw RuntimeError(QStringLiteral("Toolbar"), QStringLiteral("there is no button with the key \"%1\"").arg(key));
}

QSize Toolbar::buttonPixelSize() const
{
    // A 16 x 16 picture gives a 23 x 22 button.
    return {m_images.ImageWidth() + kButtonPadX, m_images.ImageHeight() + kButtonPadY};
}

void Toolbar::placeControlAfter(QWidget& control, int index, double gap)
{
    if (control.parentWidget() != this)
        throw RuntimeError(QStringLiteral("Toolbar"), QStringLiteral("the control is not inside the toolbar"));
    if (!std::isfinite(gap))
        throw RuntimeError(QStringLiteral("Toolbar"), QStringLiteral("the gap is not a number"));
    // Buttons throws for a bad index. A hidden button has a null rectangle, so the control then
    // starts at the bar margin.
    const QRect after = Buttons(index).m_rect;
    const int left = after.isNull() ? kBarMarginX : after.right() + 1;
    // The gap is in twips: a button ending at pixel 45 with a 120-twip gap at 15 units per pixel
    // puts the control at x = 46 + 8 = 54.
    const int x = left + int(std::lround(gap / unitsPerPixelX(this)));
    // The control is centred vertically, with the top clamped to 0 when the control is taller than
    // the bar.
    control.move(x, std::max(0, (height() - control.height()) / 2));
}

QSize Toolbar::sizeHint() const
{
    int right = kBarMarginX;
    for (const auto& b : m_buttons) {
        if (!b->m_rect.isNull())
            right = b->m_rect.right() + 1;
    }
    // Only the width is hinted; the height stays at the current height.
    return {right + kBarMarginX, height()};
}

void Toolbar::buttonChanged(bool geometry)
{
    if (geometry)
        layoutButtons();
    update();
}

void Toolbar::layoutButtons()
{
    const QSize size = buttonPixelSize();
    // Buttons touch with no gap. With a 16 x 16 list, two buttons and a separator start at x = 2,
    // 25 and 48, and the separator ends at 56.
    int x = kBarMarginX;
    for (const auto& b : m_buttons) {
        if (!b->m_visible) {
            b->m_rect = QRect();
            continue;
        }
        int w = size.width();
        if (b->m_style == tbrSeparator)
            w = kSeparatorWidth;
        else if (b->m_style == tbrPlaceholder)
            w = b->m_placeholderWidth;
        b->m_rect = QRect(x, kBarMarginY, w, size.height());
        x += w;
    }
    // A hovered button that has just been hidden stops being the hover button.
    if (m_hover && m_hover->m_rect.isNull())
        m_hover = nullptr;
    updateGeometry();
    update();
}

ToolbarButton* Toolbar::buttonAt(QPoint pos) const
{
    for (const auto& b : m_buttons) {
        // Separators and placeholders are never hit, and a hidden button's null rectangle contains
        // no point.
        if (b->m_style == tbrDefault && b->m_rect.contains(pos))
            return b.get();
    }
    return nullptr;
}

void Toolbar::setHover(ToolbarButton* button)
{
    if (m_hover == button)
        return;
    m_hover = button;
    update();
}

bool Toolbar::event(QEvent* event)
{
    // Controls inside the bar: the pointer entering one has left the buttons.
    if (event->type() == QEvent::ChildAdded) {
        // The filter lets eventFilter clear the hover when the pointer enters a control placed on
        // the bar.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ToolbarButton* b = buttonAt(help->pos());
        if (b && !b->m_toolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), b->m_toolTipText, this, b->m_rect);
        else
            QToolTip::hideText();
        // The tooltip event is always consumed, and the tip is hidden when there is no button or
        // the button has no tooltip text.
        return true;
    }
    return Control<QWidget>::event(event);
}

void Toolbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyle* s = style();
    for (const auto& b : m_buttons) {
        if (b->m_rect.isNull())
            continue;
        if (b->m_style == tbrSeparator) {
            QStyleOption opt;
            opt.initFrom(this);
            opt.rect = b->m_rect;
            opt.state |= QStyle::State_Horizontal;
            s->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opt, &p, this);
            continue;
        }
        // Placeholders draw nothing; they only reserve room for controls placed over them.
        if (b->m_style != tbrDefault)
            continue;

        QStyleOptionToolButton opt;
        opt.initFrom(this);
        opt.rect = b->m_rect;
        opt.toolButtonStyle = Qt::ToolButtonIconOnly;
        opt.subControls = QStyle::SC_ToolButton;
        opt.features = QStyleOptionToolButton::None;
        opt.iconSize = QSize(m_images.ImageWidth(), m_images.ImageHeight());
        // Picture 0 gives a button with no icon.
        if (b->m_image > 0)
            opt.icon = QIcon(QPixmap::fromImage(m_images.ListImage(b->m_image)));
        // Flat: no edge at rest, raised under the pointer, sunken while held
        // down by the mouse or latched by its Value.
        opt.state = QStyle::State_AutoRaise;
        // A button is drawn disabled when either it or the whole bar is disabled.
        if (isEnabled() && b->m_enabled)
            opt.state |= QStyle::State_Enabled;
        else
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
        // A disabled button never looks hovered.
        const bool hovered = b.get() == m_hover && (opt.state & QStyle::State_Enabled);
        const bool current = hasFocus() && b->m_index == m_current;
        // A button looks held down while the mouse holds it with the pointer still over it, or
        // while the focused bar's current button has its key held.
        const bool held = (b.get() == m_pressed && hovered) || (current && m_keyHeld);
        if (hovered)
            opt.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        if (held) {
            opt.state |= QStyle::State_Sunken;
            opt.activeSubControls = QStyle::SC_ToolButton;
        }
        // A latched Value shows as On independently of hover and press.
        if (b->m_value == tbrPressed)
            opt.state |= QStyle::State_On;
        if (current)
            opt.state |= QStyle::State_Raised;
        s->drawComplexControl(QStyle::CC_ToolButton, &opt, &p, this);
        if (current) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame sits 2 pixels inside the button.
            focus.rect = b->m_rect.adjusted(2, 2, -2, -2);
            s->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
}

bool Toolbar::usable(const ToolbarButton& b) const
{
    return b.m_style == tbrDefault && b.m_visible && b.m_enabled;
}

ToolbarButton* Toolbar::currentButton() const
{
    // Returns null both when m_current is out of range and when it names a button that has since
    // become unusable, so callers treat either as no current button.
    if (m_current < 1 || m_current > int(m_buttons.size()))
        return nullptr;
    ToolbarButton* b = m_buttons[size_t(m_current - 1)].get();
    return usable(*b) ? b : nullptr;
}

void Toolbar::setCurrent(ToolbarButton* button)
{
    // No button is stored as 0. Moving clears m_keyHeld, so a key pressed on one button never
    // clicks another.
    const int index = button ? button->m_index : 0;
    if (index == m_current)
        return;
    m_current = index;
    m_keyHeld = 0;
    update();
    // Only a focused bar announces the change; focusInEvent announces the button when the focus
    // arrives.
    if (button && hasFocus())
        announceToolbarFocus(this, *button);
}

// Moves the keyboard's button to the next usable one in the direction of
// `step` (+1 or -1), from the current one or, with `fromEnd`, from before the
// first or after the last; it stays put when there is none.
void Toolbar::moveCurrent(int step, bool fromEnd)
{
    const int n = int(m_buttons.size());
    // From the end the search starts just outside the list, so with n = 5 Home tries 1, 2 and
    // onwards and End tries 5, 4 and back.
    const int start = fromEnd ? (step > 0 ? 0 : n + 1) : m_current;
    for (int i = start + step; i >= 1 && i <= n; i += step) {
        if (usable(*m_buttons[size_t(i - 1)])) {
            setCurrent(m_buttons[size_t(i - 1)].get());
            return;
        }
    }
}

void Toolbar::clickButton(ToolbarButton& b)
{
    // Buttons of another bar and unusable buttons are ignored.
    if (&b.m_owner != this || !usable(b))
        return;
    dispatchEvent(this, [&] { emit ButtonClick(b); });
}

void Toolbar::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Removing the keypad flag makes the keypad's Enter and arrow keys count as plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = !mods;
    // Ctrl+Tab, which leaves a text that types tabs, leaves the toolbar too:
    // the keyboard user goes back the way they came.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab)
        && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        // Ctrl+Tab goes forward; with Shift held, or arriving as Backtab, it goes back.
        focusNextPrevChild(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    // Any other modified key is left to the base class.
    if (!plain) {
        Control<QWidget>::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Left: moveCurrent(-1); break;
    case Qt::Key_Right: moveCurrent(1); break;
    case Qt::Key_Home: moveCurrent(1, true); break;
    case Qt::Key_End: moveCurrent(-1, true); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is recorded so that only its release clicks. Auto-repeat is ignored, and so is a
        // second key while one is held.
        if (!event->isAutoRepeat() && !m_keyHeld && currentButton()) {
            m_keyHeld = key;
            update();
        }
        break;
    default:
        Control<QWidget>::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Toolbar::keyReleaseEvent(QKeyEvent* event)
{
    // Releases of other keys and auto-repeated releases pass on.
    if (event->isAutoRepeat() || event->key() != m_keyHeld) {
        Control<QWidget>::keyReleaseEvent(event);
        return;
    }
    event->accept();
    m_keyHeld = 0;
    update();
    // The click happens on release, and only if the current button is still usable then.
    if (ToolbarButton* b = currentButton())
        clickButton(*b);
}

void Toolbar::focusInEvent(QFocusEvent* event)
{
    Control<QWidget>::focusInEvent(event);
    // Arriving with no usable current button, the bar moves to the first usable one, if there is
    // one.
    if (!currentButton()) {
        m_current = 0;
        moveCurrent(1, true);
    }
    update();
    // After the toolkit has told assistive tools that the bar took the
    // focus, which it does once this handler has run: the button comes last
    // and is what a screen reader reads.
    QMetaObject::invokeMethod(this, [this] {
        if (hasFocus())
            if (ToolbarButton* b = currentButton())
                announceToolbarFocus(this, *b);
    }, Qt::QueuedConnection);
}

void Toolbar::focusOutEvent(QFocusEvent* event)
{
    Control<QWidget>::focusOutEvent(event);
    m_keyHeld = 0; // left with the key down: no click
    update();
}

void Toolbar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Control<QWidget>::mousePressEvent(event);
        return;
    }
    // A press away from any button or on a disabled one sets no m_pressed, so its release clicks
    // nothing.
    ToolbarButton* b = buttonAt(event->position().toPoint());
    if (b && b->m_enabled) {
        m_pressed = b;
        setHover(b);
        update();
    }
}

void Toolbar::mouseMoveEvent(QMouseEvent* event)
{
    ToolbarButton* under = buttonAt(event->position().toPoint());
    // While a button is held, only that one follows the pointer.
    if (m_pressed && under != m_pressed)
        under = nullptr;
    setHover(under);
}

void Toolbar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Control<QWidget>::mouseReleaseEvent(event);
        return;
    }
    ToolbarButton* b = m_pressed;
    m_pressed = nullptr;
    update();
    // completesClick decides from the release and the pressed button's rectangle; a button
    // disabled while held does not click.
    if (b && b->m_enabled && completesClick(event, b->m_rect))
        dispatchEvent(this, [&] { emit ButtonClick(*b); });
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a control on the bar clears the hover.
    if (event->type() == QEvent::Enter && watched->parent() == this)
        setHover(nullptr);
    return Control<QWidget>::eventFilter(watched, event);
}

void Toolbar::leaveEvent(QEvent* event)
{
    setHover(nullptr);
    Control<QWidget>::leaveEvent(event);
}

// The bar is at least as high as its buttons; a window may make it higher.
void Toolbar::fitButtonHeight()
{
    // A 16 x 16 list gives 22 + 2 = 24 pixels.
    const int least = buttonPixelSize().height() + 2 * kBarMarginY;
    setMinimumHeight(least);
    if (height() != least)
        resize(width(), least);
    // The new height can move a bar kept at the bottom, so the dock places it again.
    if (m_dock)
        m_dock->place();
}

void Toolbar::resizeEvent(QResizeEvent* event)
{
    Control<QWidget>::resizeEvent(event);
    if (m_dock)
        m_dock->place(); // a new height moves a bar kept to the bottom
    update();
}

void Toolbar::showEvent(QShowEvent* event)
{
    Control<QWidget>::showEvent(event);
    // Placing on show puts the bar at its edge once it is visible.
    if (m_dock)
        m_dock->place();
}

} // namespace platform
