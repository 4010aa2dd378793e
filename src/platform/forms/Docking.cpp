/*
 * Pins a bar to the top or bottom edge of its parent. The constructor filters the parent's events
 * and places the bar once, and every parent resize or alignment change places it again at the
 * parent's full width.
 */
#include "platform/forms/Docking.h"

#include "platform/forms/Control.h"

#include <QEvent>
#include <QWidget>

namespace platform {

EdgeDock::EdgeDock(QWidget& bar, BarAlign align)
    : QObject(&bar), m_bar(bar), m_align(align)
{
    if (QWidget* container = bar.parentWidget())
        container->installEventFilter(this);
    place();
}

void EdgeDock::setAlign(BarAlign align)
{
    m_align = align;
    place();
}

void EdgeDock::place()
{
    QWidget* container = m_bar.parentWidget();
    if (!container || m_align == vbAlignNone)
        return;
    const int height = m_bar.height();
    // At the bottom, a 400-pixel-high container and a 30-pixel bar give a top of 370.
    const int top = m_align == vbAlignTop ? clientTopOffset(container) : container->height() - height;
    m_bar.setGeometry(0, top, container->width(), height);
}

bool EdgeDock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar.parentWidget() && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
