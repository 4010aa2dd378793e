/*
 * Captures a control's mouse events with an event filter. Each press, move and release becomes
 * MouseArgs, using the scale the callback gives at that moment, and is re-emitted as a signal. A
 * release that completes a click also emits Click.
 */
#include "platform/forms/MouseEvents.h"

#include "platform/forms/Control.h"
#include "platform/FailurePolicy.h"

#include <QMouseEvent>
#include <QPointer>

namespace platform {

MouseEvents::MouseEvents(QWidget& control, Scale scale) : m_control(control), m_scale(std::move(scale))
{
    control.setMouseTracking(true);
    control.installEventFilter(this);
}

QPointF screenTwipsPerPixel()
{
    return {unitsPerPixelX(nullptr), unitsPerPixelY(nullptr)};
}

bool MouseEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_control)
        return false;
    // A pointer to the signal lets all three event types share one conversion and dispatch path.
    void (MouseEvents::*signal)(MouseArgs&) = nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress: signal = &MouseEvents::MouseDown; break;
    case QEvent::MouseMove: signal = &MouseEvents::MouseMove; break;
    case QEvent::MouseButtonRelease: signal = &MouseEvents::MouseUp; break;
    default: return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF scale = m_scale();
    MouseArgs a = mouseArgs(mouse, scale.x(), scale.y());
    // A handler may unload the window, and this control with it.
    const QPointer<QWidget> control(&m_control);
    dispatchEvent(&m_control, [&] { (this->*signal)(a); });
    // The guarded pointer is checked again because the handler above may have destroyed the
    // control.
    if (control && event->type() == QEvent::MouseButtonRelease && completesClick(mouse, control->rect()))
        dispatchEvent(control, [this] { emit Click(); });
    // True for every mouse type handled, so the event goes no further.
    return true;
}

} // namespace platform
