#pragma once
// Drawing helpers shared by the pictures: brushed metal, bevels, wells,
// screws, the Dream Dictionary logo, glowing text and the night sky.

#include "Common.h"

#include <QBrush>
#include <QPainter>

namespace art {

// Palette of the product.
namespace palette {
inline const QColor kNavy(18, 30, 66);
inline const QColor kDeepBlue(28, 58, 128);
inline const QColor kBlue(52, 104, 196);
inline const QColor kSkyBlue(120, 170, 235);
inline const QColor kGold(236, 196, 92);
inline const QColor kPaleGold(255, 236, 170);
inline const QColor kWell(24, 34, 56);         // inside of the button slots
inline const QColor kPanel(236, 240, 246);     // the light panels
} // namespace palette

// Horizontally brushed metal between `dark` and `light`.
QImage brushedMetal(int width, int height, std::uint64_t seed, const QColor& dark, const QColor& light);

// Lights the inside of `mask` as a raised, rounded edge of `radius` pixels.
void lightBevel(QImage& image, const Mask& mask, int radius, double strength);

// A sunken slot: shadow above and left, a light lip below and right.
void drawWell(QPainter& p, const QRectF& r, double radius, const QColor& fill);

// A raised rounded plate with a metallic gradient and a fine rim.
void drawPlate(QPainter& p, const QPainterPath& shape, const QColor& top, const QColor& bottom,
               const QColor& rim, double rimWidth);

// A slotted screw head.
void drawScrew(QPainter& p, QPointF centre, double radius, double angle);

// The logo: a golden crescent moon with a sleeping eye and a little star,
// fitting a square of side `size` centred at `centre`.
void drawLogo(QPainter& p, QPointF centre, double size);

// Paints a path with a soft glow of `glow` around it.
void drawGlow(QPainter& p, const QPainterPath& path, const QColor& glow, int radius, QSize canvasSize);

// A night sky: gradient, soft nebula clouds, and no stars (drawStars adds
// those).
QImage nightSky(int width, int height, std::uint64_t seed);
void drawStars(QPainter& p, const QRectF& area, int count, std::uint64_t seed, double maxRadius);
// One four-pointed sparkle.
void drawSparkle(QPainter& p, QPointF centre, double radius, const QColor& colour);

// A soft cloud bank built from overlapping circles.
void drawCloud(QPainter& p, QPointF base, double scale, const QColor& light, const QColor& shade,
               std::uint64_t seed);

} // namespace art
