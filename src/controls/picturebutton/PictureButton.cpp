#include "controls/picturebutton/PictureButton.h"

#include "platform/forms/Events.h"
#include "platform/FailurePolicy.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"

#include "controls/picturebutton/PictureButtonAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

namespace {

// The poll for leaving that no leave event reports (milliseconds): four
// wake-ups a second while the pointer rests on a button. The window system
// reports leaving, another window sliding over the pointer included, with
// leave events, which are checked at once.
constexpr int kLeavePollMs = 250;

} // namespace

PictureButton::PictureButton(QWidget* container) : platform::Control<QWidget>(container)
{
    // The hidden box's design size: 1635 x 855 twips.
    m_hiddenBoxSize = QSize(int(std::lround(1635 / platform::twipsPerPixelX())),
                            int(std::lround(855 / platform::twipsPerPixelY())));
    m_image.setAutoRedraw(true, QSize(1, 1));
    m_image.setBackColor(platform::kButtonFaceColour);
    m_timer.setInterval(kLeavePollMs);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { handleTimerTick(); });
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    installPictureButtonAccessibility();
}

void PictureButton::setPicture(const platform::Picture& picture)
{
    m_picture = picture;
    Redraw();
    emit PropertyChanged(QStringLiteral("Picture"));
}

void PictureButton::setPictureHover(const platform::Picture& picture)
{
    m_pictureHover = picture;
    Redraw();
    emit PropertyChanged(QStringLiteral("PictureHover"));
}

void PictureButton::setPictureDown(const platform::Picture& picture)
{
    m_pictureDown = picture;
    Redraw();
    emit PropertyChanged(QStringLiteral("PictureDown"));
}

void PictureButton::InitProperties()
{
    m_picture = {};
    m_pictureHover = {};
    m_pictureDown = {};
}

void PictureButton::ReadProperties(const platform::PropertyBag& bag)
{
    // Reading draws nothing; the first drawing comes with the first resize.
    m_picture = bag.readPicture(QStringLiteral("Picture"));
    m_pictureHover = bag.readPicture(QStringLiteral("PictureHover"));
    m_pictureDown = bag.readPicture(QStringLiteral("PictureDown"));
}

void PictureButton::WriteProperties(platform::PropertyBag& bag) const
{
    bag.writePicture(QStringLiteral("Picture"), m_picture);
    bag.writePicture(QStringLiteral("PictureHover"), m_pictureHover);
    bag.writePicture(QStringLiteral("PictureDown"), m_pictureDown);
}

QImage PictureButton::shownImage() const
{
    return m_image.bitmap().image().copy(QRect(QPoint(0, 0), size()));
}

bool PictureButton::IsMouseOver() const
{
    return platform::WindowFromPoint(platform::GetCursorPos()).is(this);
}

void PictureButton::resizeTo(QSize wanted)
{
    // A change of size notifies at once, and the resize handler redraws;
    // setting the size it already has notifies nothing, which ends the nesting.
    if (wanted == size())
        return;
    resize(wanted);
    Redraw();
}

void PictureButton::Redraw()
{
    // Every step runs even when an earlier one failed.
    platform::ResumeNext steps;
    platform::Picture p;
    steps([&] { p = m_State == 1 ? m_pictureHover : m_State == 2 ? m_pictureDown : m_picture; });
    steps([&] {
        m_image.clear(size().expandedTo(QSize(1, 1)));
        update();
    });
    steps([&] {
        if (p.isNull())
            throw platform::RuntimeError(QStringLiteral("PaintPicture"), QStringLiteral("no picture"));
        QPainter painter(&m_image.bitmap().image());
        painter.drawImage(0, 0, p.image());
        update();
    });
    steps([&] {
        if (!p.isNull())
            m_hiddenBoxSize = p.size(); // an empty picture leaves the box's size
    });
    steps([&] { resizeTo(QSize(m_hiddenBoxSize.width(), height())); });
    steps([&] { resizeTo(QSize(width(), m_hiddenBoxSize.height())); });
}

void PictureButton::handleMouseMove(short button, short shift, float x, float y)
{
    emit MouseMove(button, shift, x, y);
    if (button >= 2)
        return;
    const bool over = IsMouseOver();
    if (!over) {
        m_Hovering = false;
        m_State = 0;
        Redraw();
        return;
    }
    if (button == 0) {
        if (m_Hovering)
            return; // already hovered: no redraw
        m_timer.start();
        m_Hovering = true;
        emit MouseEnter();
        m_State = 1;
        Redraw();
        return;
    }
    // The left button held over the control. Leaving m_Hovering false makes
    // the next plain move over it count as an entry again.
    m_Hovering = true;
    m_State = 2;
    Redraw();
    m_Hovering = false;
}

void PictureButton::handleMouseDown(short button, short shift, float x, float y)
{
    emit MouseDown(button, shift, x, y);
    if (button == 1) {
        m_State = 2;
        Redraw();
    }
}

void PictureButton::handleMouseUp(short button, short shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
    m_State = IsMouseOver() ? 1 : 0;
    Redraw();
}

void PictureButton::handleTimerTick()
{
    if (IsMouseOver())
        return;
    m_timer.stop();
    m_Hovering = false;
    emit MouseLeave();
    m_State = 0;
    Redraw();
}

void PictureButton::handleClick()
{
    emit Click();
}

void PictureButton::handleDblClick()
{
    emit DblClick();
}

void PictureButton::press()
{
    // Queued: what the click opens may be modal, and the tool that asked
    // waits for its answer until the request returns.
    QMetaObject::invokeMethod(
        this, [this] { platform::dispatchEvent(this, [this] { handleClick(); }); }, Qt::QueuedConnection);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_image.paint(p, size());
    if (hasFocus() && width() > 6 && height() > 6) {
        // Two pixels wide, dashes of black on white: one of the two stands
        // out from any picture, light or dark.
        const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(ring);
        QPen dashes(Qt::black, 2, Qt::CustomDashLine);
        dashes.setDashPattern({2, 2}); // in pen widths: 4 pixels on, 4 off
        p.setPen(dashes);
        p.drawRect(ring);
    }
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_image.ensureCovers(size());
    platform::dispatchEvent(this, [this] { Redraw(); });
}

namespace {

// The event's arguments in twips, the control's scale.
platform::MouseArgs argsOf(const QMouseEvent* e)
{
    return platform::mouseArgs(e, platform::twipsPerPixelX(), platform::twipsPerPixelY());
}

} // namespace

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    const platform::MouseArgs a = argsOf(e);
    if (e->button() == Qt::LeftButton) {
        m_pressedInside = true;
        m_doubleClicked = false;
    }
    platform::dispatchEvent(this, [&] { handleMouseDown(a.Button, a.Shift, a.X, a.Y); });
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click: a press, then the double click.
    const platform::MouseArgs a = argsOf(e);
    m_pressedInside = false;
    m_doubleClicked = true;
    platform::dispatchEvent(this, [&] { handleMouseDown(a.Button, a.Shift, a.X, a.Y); });
    if (e->button() == Qt::LeftButton)
        platform::dispatchEvent(this, [this] { handleDblClick(); });
}

void PictureButton::mouseMoveEvent(QMouseEvent* e)
{
    const platform::MouseArgs a = argsOf(e);
    platform::dispatchEvent(this, [&] { handleMouseMove(a.Button, a.Shift, a.X, a.Y); });
}

void PictureButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_timer.isActive())
        platform::dispatchEvent(this, [this] { handleTimerTick(); });
}

namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void PictureButton::keyPressEvent(QKeyEvent* e)
{
    if (!isPressKey(e->key()) || (e->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (e->isAutoRepeat() || m_keyHeld)
        return;
    m_keyHeld = e->key();
    platform::dispatchEvent(this, [this] {
        m_State = 2;
        Redraw();
    });
}

void PictureButton::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() != m_keyHeld || e->isAutoRepeat()) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    e->accept();
    m_keyHeld = 0;
    platform::dispatchEvent(this, [this] {
        m_State = IsMouseOver() ? 1 : 0;
        Redraw();
    });
    platform::dispatchEvent(this, [this] { handleClick(); });
}

void PictureButton::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void PictureButton::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (m_keyHeld) {
        // The focus left with the key still down: no click, as a mouse
        // released outside the button gives none.
        m_keyHeld = 0;
        platform::dispatchEvent(this, [this] {
            m_State = IsMouseOver() ? 1 : 0;
            Redraw();
        });
    }
    update();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    const platform::MouseArgs a = argsOf(e);
    const bool click = m_pressedInside && !m_doubleClicked && platform::completesClick(e, rect());
    if (e->button() == Qt::LeftButton)
        m_pressedInside = false;
    platform::dispatchEvent(this, [&] { handleMouseUp(a.Button, a.Shift, a.X, a.Y); });
    if (click)
        platform::dispatchEvent(this, [this] { handleClick(); });
}

} // namespace controls
