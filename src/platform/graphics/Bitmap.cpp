/*
 * Holds a bitmap as a shared QImage, either 32-bit colour or 1-bit monochrome, with per-pixel
 * access and a raw byte export. A colour bitmap also carries a Detail: device pixels captured at a
 * device pixel ratio, plus, for each logical pixel, the colour those device pixels stood for when
 * captured. deviceImage uses a captured device pixel only while its logical pixel still has that
 * colour. Drawing over an area therefore drops its detail without the detail being erased.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/window/ScreenGeometry.h"

#include <cmath>
#include <cstring>

namespace platform {

struct Bitmap::Detail {
    double ratio = 1;
    QImage device; // RGB32, the device pixels of the whole bitmap at `ratio`
    QImage base;   // ARGB32, per logical pixel: the colour the detail stands
                   // for, opaque where there is detail
};

Bitmap Bitmap::colour(int width, int height)
{
    Bitmap b;
    // Negative sizes become 0, and the bitmap starts opaque black.
    b.m_image = std::make_shared<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    b.m_image->fill(0xFF000000u);
    b.m_detail = std::make_shared<Detail>();
    return b;
}

Bitmap Bitmap::monochrome(int width, int height)
{
    Bitmap b;
    b.m_mono = true;
    b.m_image = std::make_shared<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_Mono);
    // Index 0 is black and 1 is white, so filling with 0 starts the bitmap all black.
    b.m_image->setColorTable({0xFF000000u, 0xFFFFFFFFu});
    b.m_image->fill(0);
    return b;
}

Bitmap Bitmap::fromImage(const QImage& image)
{
    Bitmap b;
    b.m_image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
    b.m_detail = std::make_shared<Detail>();
    return b;
}

ColorRef Bitmap::pixel(int x, int y) const
{
    // Reads outside the bitmap give 0, and writes outside it do nothing.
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

void Bitmap::setDeviceDetail(const QRect& logicalArea, const QImage& device)
{
    if (!m_image || !m_detail || m_mono)
        return;
    // The ratio is taken from the device image itself, so the caller sets it there.
    const double ratio = device.devicePixelRatio();
    const QRect area = logicalArea.intersected(QRect(0, 0, width(), height()));
    if (area.isEmpty())
        return;
    Detail& d = *m_detail;
    const QSize deviceSize(deviceEdge(width(), ratio), deviceEdge(height(), ratio));
    // A new ratio or size discards all earlier detail; base starts fully transparent, which
    // matches no pixel.
    if (d.ratio != ratio || d.device.size() != deviceSize || d.base.size() != m_image->size()) {
        d.ratio = ratio;
        d.device = QImage(deviceSize, QImage::Format_RGB32);
        d.device.fill(0xFF000000u);
        d.base = QImage(m_image->size(), QImage::Format_ARGB32);
        d.base.fill(0u);
    }
    const QRect span = deviceSpan(area, ratio);
    // Where the clipped area begins within `device`, which covers the unclipped logicalArea.
    const QPoint from = span.topLeft() - deviceSpan(logicalArea, ratio).topLeft();
    const QImage src = device.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < span.height(); ++y) {
        const int sy = from.y() + y;
        // Rows outside the source or the stored device image are skipped.
        if (sy < 0 || sy >= src.height() || span.y() + y >= d.device.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(d.device.scanLine(span.y() + y));
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        for (int x = 0; x < span.width(); ++x) {
            const int sx = from.x() + x;
            if (sx >= 0 && sx < src.width() && span.x() + x < d.device.width())
                out[span.x() + x] = in[sx];
        }
    }
    // What the detail stands for is the colour the bitmap holds there now.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(m_image->constScanLine(y));
        auto* base = reinterpret_cast<QRgb*>(d.base.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            base[x] = now[x] | 0xFF000000u;
    }
}

QImage Bitmap::deviceImage(const QRect& logicalArea, double ratio) const
{
    // Returns a null image when there is no detail, the bitmap is monochrome, or the ratio differs
    // from the captured one by more than 1e-9.
    if (!m_image || !m_detail || m_mono || m_detail->base.isNull() || std::abs(m_detail->ratio - ratio) > 1e-9)
        return {};
    const Detail& d = *m_detail;
    const QRect span = deviceSpan(logicalArea, ratio);
    QImage out(span.size(), QImage::Format_RGB32);
    out.fill(0xFF000000u);
    for (int y = 0; y < span.height(); ++y) {
        const int dy = span.y() + y;
        const int ly = logicalPixelOf(dy, ratio);
        if (dy < 0 || ly < 0 || ly >= height())
            continue;
        const auto* now = reinterpret_cast<const QRgb*>(m_image->constScanLine(ly));
        const bool baseRow = ly < d.base.height();
        const auto* base = baseRow ? reinterpret_cast<const QRgb*>(d.base.constScanLine(ly)) : nullptr;
        const auto* fine = dy < d.device.height() ? reinterpret_cast<const QRgb*>(d.device.constScanLine(dy)) : nullptr;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < span.width(); ++x) {
            const int dx = span.x() + x;
            const int lx = logicalPixelOf(dx, ratio);
            if (dx < 0 || lx < 0 || lx >= width())
                continue;
            const QRgb colour = now[lx] | 0xFF000000u;
            // Base pixels never captured are transparent, while colour always has full alpha, so
            // they never match. A pixel redrawn in another colour stops matching too and shows the
            // plain colour.
            const bool detailed = base && fine && lx < d.base.width() && dx < d.device.width() && base[lx] == colour;
            line[x] = detailed ? fine[dx] : colour;
        }
    }
    out.setDevicePixelRatio(ratio);
    return out;
}

const QImage& Bitmap::image() const
{
    // A null bitmap gives a shared empty image.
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
    // Monochrome rows are padded to whole 16-bit words: a 20-pixel row is 4 bytes, of which 3 come
    // from the image and the last is 0. Colour rows take 4 bytes per pixel.
    const qsizetype stride = m_mono ? ((w + 15) / 16) * 2 : qsizetype(w) * 4;
    const qsizetype total = stride * h;
    // At most `count` bytes are returned, and a smaller count cuts the data off mid-row.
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
                // Each pixel is written as blue, green, red and a zero byte, with its alpha
                // dropped.
                const uchar px[4] = {uchar(p & 0xFF), uchar((p >> 8) & 0xFF), uchar((p >> 16) & 0xFF), 0};
                for (int k = 0; k < 4 && at < out.size(); ++k)
                    dst[at++] = px[k];
            }
        }
    }
    return out;
}

} // namespace platform
