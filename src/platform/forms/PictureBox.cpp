#include "platform/forms/PictureBox.h"

#include "platform/FailurePolicy.h"
#include "platform/window/Screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* container, ScaleMode scale, bool autoSize, bool autoRedraw)
    : Control<QWidget>(container), m_scale(scale), m_autoSize(autoSize)
{
    m_image.setAutoRedraw(autoRedraw, QSize(1, 1));
    setMouseTracking(true);
}

void PictureBox::setPicture(const Picture& picture)
{
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
    m_image.setPicture(picture, size());
    update();
}

Picture PictureBox::Image() const
{
    if (!m_image.autoRedraw() || m_image.bitmap().isNull())
        return m_image.picture();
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

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    MouseArgs a = mouseArgs(e, scaleX(), scaleY());
    dispatchEvent(this, [&] { emit MouseDown(a); });
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    MouseArgs a = mouseArgs(e, scaleX(), scaleY());
    dispatchEvent(this, [&] { emit MouseMove(a); });
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    MouseArgs a = mouseArgs(e, scaleX(), scaleY());
    dispatchEvent(this, [&] { emit MouseUp(a); });
    if (completesClick(e, rect()))
        dispatchEvent(this, [this] { emit Click(); });
}

} // namespace platform
