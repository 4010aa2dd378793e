/*
 * Keeps the backing image that a form's drawing goes to, and paints either it or the plain
 * background. The image only grows, through ensureCovers, which keeps what is drawn and fills any
 * new area with the back colour. The picture is always drawn at the top-left corner. With
 * AutoRedraw off, paint ignores the image and draws the back colour and picture directly.
 */
#include "platform/forms/PersistentImage.h"

#include "platform/window/ScreenGeometry.h"

#include <QPainter>

namespace platform {

void PersistentImage::setAutoRedraw(bool on, QSize size)
{
    m_autoRedraw = on;
    if (on)
        ensureCovers(size);
}

void PersistentImage::setPicture(const Picture& picture, QSize size)
{
    m_picture = picture;
    if (m_autoRedraw && !picture.isNull()) {
        // The image is grown to fit the picture as well; for example, a 300x200 window with a
        // 400x100 picture gives 400x200.
        ensureCovers(size.expandedTo(picture.size()));
        QPainter p(&m_image.image());
        p.drawImage(0, 0, picture.image());
    }
}

void PersistentImage::clear(QSize size)
{
    ensureCovers(size);
    m_image.image().fill(toArgb(m_backColor));
    if (!m_picture.isNull()) {
        QPainter p(&m_image.image());
        p.drawImage(0, 0, m_picture.image());
    }
}

void PersistentImage::ensureCovers(QSize wanted)
{
    // Never shrinks: an image already at least as large in both directions is left alone.
    if (!m_image.isNull() && m_image.width() >= wanted.width() && m_image.height() >= wanted.height())
        return;
    // Each dimension takes the larger of wanted and current; for example, current 500x100 and
    // wanted 300x400 give 500x400. The floor of 1x1 means an empty size still yields an image.
    const QSize size = wanted.expandedTo(QSize(m_image.width(), m_image.height())).expandedTo(QSize(1, 1));
    QImage grown(size, m_translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    grown.fill(toArgb(m_backColor));
    {
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source); // see-through pixels stay so
        if (!m_image.isNull())
            p.drawImage(0, 0, m_image.image());
        else if (!m_picture.isNull())
            p.drawImage(0, 0, m_picture.image());
    }
    // First creation goes through Bitmap::fromImage; later growth assigns into the existing image,
    // so the Bitmap object itself stays the same.
    if (m_image.isNull()) {
        m_image = Bitmap::fromImage(grown); // in the bitmap's own format
        if (m_translucent)
            m_image.image().reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        m_image.image() = grown;
    }
}

void PersistentImage::setTranslucent()
{
    m_translucent = true;
    // 32-bit pixels either way, opaque ones alike: the image changes its
    // format in place, so device contexts over it stay valid.
    if (!m_image.isNull())
        m_image.image().reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

void PersistentImage::clearToTransparent(QSize size)
{
    // Opaque images are left unchanged.
    if (!m_translucent)
        return;
    ensureCovers(size);
    m_image.image().fill(Qt::transparent);
}

void PersistentImage::paint(QPainter& p, QSize size, const QRect& dirty) const
{
    // Only with AutoRedraw on does the kept image stand for the window's contents.
    if (m_autoRedraw && !m_image.isNull()) {
        p.drawImage(0, 0, m_image.image());
        const double ratio = p.device() ? p.device()->devicePixelRatio() : 1.0;
        if (ratio != 1.0 && !dirty.isEmpty()) {
            // One logical pixel more on each side: the device pixels at the
            // edge of the dirty area belong to its neighbours.
            const QRect area = dirty.adjusted(-1, -1, 1, 1).intersected(m_image.image().rect());
            const QImage fine = m_image.deviceImage(area, ratio);
            if (!fine.isNull()) {
                const QRect span = deviceSpan(area, ratio);
                p.drawImage(QPointF(span.x() / ratio, span.y() / ratio), fine);
            }
        }
        return;
    }
    p.fillRect(QRect(QPoint(0, 0), size), toQColor(m_backColor));
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture.image());
}

} // namespace platform
