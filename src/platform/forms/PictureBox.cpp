/*
 * Keeps a picture box's PersistentImage in step with the widget. setPicture, Cls and setBackColor
 * change the image and repaint, and paintEvent draws it at the widget's size. hDC and resizeEvent
 * grow it to cover the widget, and asking for hDC turns AutoRedraw on, so drawing through it
 * persists.
 */
#include "platform/forms/PictureBox.h"

#include "platform/FailurePolicy.h"
#include "platform/window/Screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* container, ScaleMode scale, bool autoSize, bool autoRedraw)
    : Control<QWidget>(container), m_scale(scale), m_autoSize(autoSize),
      m_mouse(*this, [this] { return QPointF(scaleX(), scaleY()); })
{
    connect(&m_mouse, &MouseEvents::Click, this, &PictureBox::Click);
    // The image only grows, so starting it at 1×1 lets resizeEvent grow it to the box's real size.
    m_image.setAutoRedraw(autoRedraw, QSize(1, 1));
}

void PictureBox::setPicture(const Picture& picture)
{
    // Resizing first means the image is handed the new size.
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
    m_image.setPicture(picture, size());
    update();
}

Picture PictureBox::Image() const
{
    if (!m_image.autoRedraw() || m_image.bitmap().isNull())
        return m_image.picture();
    // A deep copy, so later drawing does not change the returned picture.
    return Picture::fromImage(m_image.bitmap().image().copy());
}

DeviceContext PictureBox::hDC()
{
    if (!m_image.autoRedraw())
        m_image.setAutoRedraw(true, size());
    m_image.ensureCovers(size());
    return DeviceContext::onBitmap(m_image.bitmap());
}

void PictureBox::Cls()
{
    m_image.clear(size());
    update();
}

void PictureBox::setBackColor(ColorRef color)
{
    m_image.setBackColor(color);
    update();
}

double PictureBox::scaleX() const
{
    // If twipsPerPixelX() returns 15, a 100-pixel-wide box has a ScaleWidth of 1500.
    return m_scale == ScaleMode::Pixels ? 1.0 : twipsPerPixelX();
}

double PictureBox::scaleY() const
{
    return m_scale == ScaleMode::Pixels ? 1.0 : twipsPerPixelY();
}

double PictureBox::ScaleWidth() const
{
    return width() * scaleX();
}

double PictureBox::ScaleHeight() const
{
    return height() * scaleY();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_image.paint(p, size());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    if (m_image.autoRedraw())
        m_image.ensureCovers(size());
    QWidget::resizeEvent(event);
}

} // namespace platform
