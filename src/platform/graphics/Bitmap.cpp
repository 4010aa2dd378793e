#include "Bitmap.h"

#include <cstring>

namespace platform {

Bitmap Bitmap::colour(int width, int height)
{
    Bitmap b;
    b.m_image = std::make_shared<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    b.m_image->fill(0xFF000000u);
    return b;
}

Bitmap Bitmap::monochrome(int width, int height)
{
    Bitmap b;
    b.m_mono = true;
    b.m_image = std::make_shared<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_Mono);
    b.m_image->setColorTable({0xFF000000u, 0xFFFFFFFFu});
    b.m_image->fill(0);
    return b;
}

Bitmap Bitmap::fromImage(const QImage& image)
{
    Bitmap b;
    b.m_image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
    return b;
}

ColorRef Bitmap::pixel(int x, int y) const
{
    if (!contains(x, y))
        return 0;
    if (m_mono)
        return m_image->pixelIndex(x, y) ? 1 : 0;
    return fromArgb(reinterpret_cast<const quint32*>(m_image->constScanLine(y))[x]);
}

void Bitmap::setPixel(int x, int y, ColorRef value)
{
    if (!contains(x, y))
        return;
    if (m_mono)
        m_image->setPixel(x, y, value ? 1 : 0);
    else
        reinterpret_cast<quint32*>(m_image->scanLine(y))[x] = toArgb(value);
}

const QImage& Bitmap::image() const
{
    static const QImage none;
    return m_image ? *m_image : none;
}

QImage& Bitmap::image()
{
    static QImage none;
    return m_image ? *m_image : none;
}

QByteArray Bitmap::bits(qsizetype count) const
{
    QByteArray out;
    if (!m_image || count <= 0)
        return out;
    const int w = width();
    const int h = height();
    const qsizetype stride = m_mono ? ((w + 15) / 16) * 2 : qsizetype(w) * 4;
    const qsizetype total = stride * h;
    out.resize(std::min(count, total));
    auto* dst = reinterpret_cast<uchar*>(out.data());
    qsizetype at = 0;
    for (int y = 0; y < h && at < out.size(); ++y) {
        if (m_mono) {
            const uchar* src = m_image->constScanLine(y); // Format_Mono: MSB first
            for (qsizetype i = 0; i < stride && at < out.size(); ++i)
                dst[at++] = i < (w + 7) / 8 ? src[i] : 0;
        } else {
            const auto* src = reinterpret_cast<const quint32*>(m_image->constScanLine(y));
            for (int x = 0; x < w && at < out.size(); ++x) {
                const quint32 p = src[x];
                const uchar px[4] = {uchar(p & 0xFF), uchar((p >> 8) & 0xFF), uchar((p >> 16) & 0xFF), 0};
                for (int k = 0; k < 4 && at < out.size(); ++k)
                    dst[at++] = px[k];
            }
        }
    }
    return out;
}

} // namespace platform
