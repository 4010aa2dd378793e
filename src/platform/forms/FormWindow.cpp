/*
 * The top-level widget behind a Form. Setters for the image, back colour and picture go to the
 * PersistentImage and then schedule a repaint, and paintEvent hands the exposed area back to it.
 * Toolkit events become calls on the Form's handlers through dispatchEvent, with mouse positions
 * scaled by the form's units per pixel. The outer size seen at the last Resize is kept, so a later
 * move that only changes the frame still raises Resize. Closing is passed to the form, and work
 * started by native events waits for the event loop.
 */
#include "platform/forms/FormWindow.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/FailurePolicy.h"
#include "platform/forms/Form.h"
#include "platform/window/FrameExtents.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

FormWindow::FormWindow(Form& form) : QWidget(nullptr), m_form(form)
{
    // Closing must not delete the widget: its lifetime follows the form, which closeEvent hands
    // the close to.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Moves arrive with no button held, so Form_MouseMove also runs while the pointer only hovers.
    setMouseTracking(true);
    setObjectName(form.name());
    // Called for every window; the header allows repeated registration.
    installFormWindowAccessibility();
}

void FormWindow::setAutoRedraw(bool on)
{
    // Turning AutoRedraw on grows the image to the current size at once, so drawing done right
    // afterwards is kept.
    m_persistent.setAutoRedraw(on, size());
    update();
}

void FormWindow::setBackColor(ColorRef color)
{
    m_persistent.setBackColor(color);
    update();
}

void FormWindow::setPicture(const Picture& picture)
{
    m_persistent.setPicture(picture, size());
    update();
}

void FormWindow::clearImage()
{
    m_persistent.clear(size());
    update();
}

void FormWindow::setTranslucent()
{
    // No repaint is scheduled here: this is meant to run before the window is first shown.
    setAttribute(Qt::WA_TranslucentBackground);
    m_persistent.setTranslucent();
}

void FormWindow::clearToTransparent()
{
    m_persistent.clearToTransparent(size());
    update();
}

void FormWindow::resizeInside(QSize size)
{
    resize(size);
    dropScaledSizeSteps(this);
    // This is the same growth resizeEvent does, done now because a hidden window gets no resize
    // event until it is shown.
    if (m_persistent.autoRedraw())
        m_persistent.ensureCovers(this->size());
}

QMargins FormWindow::frame() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins drawn(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // Before framing, frameGeometry equals geometry, so all four margins are zero and the
    // announced frame is used. For example, outer (0,0)-(809,629) around inner (4,24)-(803,623)
    // gives left 4, top 24, right 6 and bottom 6.
    return drawn.isNull() ? m_expectedFrame : drawn;
}

int FormWindow::clientTop() const
{
    // A missing or hidden bar takes no room, so the inside then starts at 0.
    return m_menuBar && !m_menuBar->isHidden() ? m_menuBar->sizeHint().height() : 0;
}

void FormWindow::setMenuBarWidget(QWidget* bar)
{
    m_menuBar = bar;
    // The bar spans the full width at the top; resizeEvent keeps it in step from then on.
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    bar->show();
}

void FormWindow::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    m_persistent.paint(p, size(), event->rect());
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    // ensureCovers only grows the image, so shrinking the window keeps drawing beyond the new
    // edge.
    if (m_persistent.autoRedraw())
        m_persistent.ensureCovers(size());
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    QWidget::resizeEvent(event);
    // This is recorded after the base handler so that moveEvent compares against the outer size
    // this Resize reported.
    m_frameSizeAtResize = outerSize();
    dispatchEvent(this, [this] { m_form.Form_Resize(); });
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window manager that frames the window changes its outer size (Width,
    // Height) without resizing the inside; that is a resize all the same.
    if (outerSize() != m_frameSizeAtResize) {
        m_frameSizeAtResize = outerSize();
        // A frame change seen here is reported to the form before Resize runs.
        m_form.frameDrawn();
        dispatchEvent(this, [this] { m_form.Form_Resize(); });
    }
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    // A Click needs this flag: a release whose press this window did not get raises no Click.
    m_pressed = true;
    MouseArgs a = mouseArgs(event, m_form.unitsPerPixelX(), m_form.unitsPerPixelY());
    dispatchEvent(this, [&] { m_form.Form_MouseDown(a); });
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    MouseArgs a = mouseArgs(event, m_form.unitsPerPixelX(), m_form.unitsPerPixelY());
    dispatchEvent(this, [&] { m_form.Form_MouseMove(a); });
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    MouseArgs a = mouseArgs(event, m_form.unitsPerPixelX(), m_form.unitsPerPixelY());
    // Whether it is a click is decided before MouseUp runs, and Click is raised after it, so Click
    // always follows MouseUp.
    const bool click = m_pressed && completesClick(event, rect());
    m_pressed = false;
    dispatchEvent(this, [&] { m_form.Form_MouseUp(a); });
    if (click)
        dispatchEvent(this, [&] { m_form.Form_Click(); });
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the window system unloads the form, which destroys the
    // window itself afterwards.
    event->ignore();
    dispatchEvent(this, [this] { m_form.windowClosedByUser(); });
}

void FormWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only hides the program makes itself reach the form; hides that come from the window system
    // do not.
    if (!event->spontaneous())
        m_form.windowHidden();
}

void FormWindow::showEvent(QShowEvent* event)
{
    // Shown, not yet mapped: the toolkit may have rewritten the window
    // manager hints since they were set.
    if (m_fixedDialog && !event->spontaneous())
        declareFixedDialogFunctions(this);
    if (!event->spontaneous())
        dropScaledSizeSteps(this);
    QWidget::showEvent(event);
    if (m_accessibleRole == WindowRole::Alert && !event->spontaneous())
        announceAlert(this);
}

bool FormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // On map of a frameless window, the shadow declaration waits for the event loop; the pointer
    // check skips it if the window is gone by then.
    if (eventType == "xcb_generic_event_t" && isMapped(message) && (windowFlags() & Qt::FramelessWindowHint)) {
        QPointer<FormWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                declareNoCompositorShadow(self);
        });
    }
    if (eventType == "xcb_generic_event_t" && isFrameExtentsChange(message)) {
        // Not inside the toolkit's own event handling: resizing there would
        // reach the window system before the toolkit is done with the event.
        QPointer<FormWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->m_form.frameDrawn();
        });
    }
    // Native events are never consumed here; the toolkit still handles each one.
    return QWidget::nativeEvent(eventType, message, result);
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes on both gaining and losing activation; only gaining raises Activate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        dispatchEvent(this, [this] { m_form.Form_Activate(); });
}

} // namespace platform
