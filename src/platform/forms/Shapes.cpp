/*
 * Draws lines and shape outlines as translucent child widgets that ignore the mouse. A line
 * converts its end points to container pixels once, sizes itself to their box plus the pen width,
 * and paints relative to its own position. A shape outlines its own rectangle.
 */
#include "platform/forms/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QPoint pixelsOf(const QWidget* container, double x, double y)
{
    // Scale units are divided by units per pixel and rounded, and y is then shifted by
    // clientTopOffset.
    return {int(std::lround(x / unitsPerPixelX(container))),
            int(std::lround(y / unitsPerPixelY(container) + clientTopOffset(container)))};
}

} // namespace

LineControl::LineControl(QWidget* container, double x1, double y1, double x2, double y2, ColorRef color, int width)
    : QWidget(container), m_color(resolvedColor(color)), m_width(std::max(1, width))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    const QPoint a = pixelsOf(container, x1, y1);
    const QPoint b = pixelsOf(container, x2, y2);
    // The box is grown by the width on every side so a thick pen is not clipped: (10,10)–(30,10)
    // at width 2 gives a box from (8,8) to (32,12).
    const QRect box = QRect(a, b).normalized().adjusted(-m_width, -m_width, m_width, m_width);
    setGeometry(box);
    m_from = a;
    m_to = b;
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(toQColor(m_color), m_width, Qt::SolidLine, Qt::FlatCap));
    // The ends are kept in container pixels, so subtracting pos() puts them in widget coordinates.
    p.drawLine(m_from - pos(), m_to - pos());
}

ShapeControl::ShapeControl(QWidget* container, ShapeKind kind) : Control<QWidget>(container), m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ShapeControl::setBorderColor(ColorRef color)
{
    m_border = resolvedColor(color);
    update();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(toQColor(m_border), 1));
    p.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the one-pixel antialiased pen lies on pixel centres inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == ShapeKind::RoundedRectangle) {
        // The corners are quarter ellipses a sixth of the shorter side across.
        const double radius = std::min(r.width(), r.height()) / 6;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

} // namespace platform
