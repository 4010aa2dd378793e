/*
 * Holds drawing helpers shared across the art tools. Procedural textures (brushed metal, night
 * sky) are computed pixel by pixel from seeded noise and blended with mixRgb. lightBevel lights an
 * image through a mask's height field. The painter helpers draw wells, plates, screws, the logo,
 * sparkles, glows, stars and clouds. Each painter helper wraps its changes in save/restore, so the
 * caller's pen, brush, transform and render hints come back unchanged. Helpers that take a seed
 * pass it to the noise functions or to Rng, and several offset it (seed + 11, + 23 …) so each
 * noise layer uses its own stream.
 */
#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace art {

// The tone t mixes dark (t = 0) toward light (t = 1). The noise terms are centred by subtracting
// 0.5 and added to a sheen-based base.
QImage brushedMetal(int width, int height, std::uint64_t seed, const QColor& dark, const QColor& light)
{
    QImage img = canvas(width, height);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double rowTone = valueNoise(y * 0.37, 3.5, seed) - 0.5;
        for (int x = 0; x < width; ++x) {
            // x is divided by 160 while y is multiplied by 0.9, so this noise changes slowly along
            // a row and quickly between rows, giving horizontal streaks.
            const double streak = fractalNoise(x / 160.0, y * 0.9, 3, seed + 11) - 0.5;
            const double fine = valueNoise(x / 9.0, y * 1.9, seed + 23) - 0.5;
            const double grain = hash01(x, y, seed + 37) - 0.5;
            // A broad sheen sweeping across the plate.
            const double sheen = 0.5 + 0.5 * std::cos((x - 0.35 * width + 0.6 * y) / (0.55 * width) * 3.14159);
            // For example, width 200 at y = 0: sheen peaks at x = 70 (cos 0 = 1) and drops to 0 at
            // x = 180, so the base moves between 0.72 and 0.50 before the noise is added.
            double t = 0.50 + 0.22 * sheen + 0.30 * streak + 0.10 * fine + 0.06 * grain + 0.10 * rowTone;
            // The clamp keeps extreme noise sums from pushing the mix weight outside the two
            // colours.
            t = std::clamp(t, 0.0, 1.0);
            line[x] = mixRgb(dark.rgba(), light.rgba(), t);
        }
    }
    return img;
}

void lightBevel(QImage& image, const Mask& mask, int radius, double strength)
{
    // The height field and lighting are computed on mask's grid. The loop indexes them with
    // mask.width, so the mask must be at least as large as image.
    const std::vector<float> hf = heightField(mask, radius);
    const std::vector<float> light = emboss(hf, mask.width, mask.height, strength);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!mask.at(x, y))
                continue;
            // The offset is computed in std::size_t so y·width cannot overflow int on large
            // images.
            const float l = light[static_cast<std::size_t>(y) * mask.width + x];
            const QRgb c = line[x];
            // Positive light pulls toward white and negative toward black; the pixel's own alpha
            // is kept.
            const QRgb target = l > 0 ? qRgba(255, 255, 255, qAlpha(c)) : qRgba(0, 0, 0, qAlpha(c));
            // The weight is capped at 0.85, so even a steep slope keeps 15 % of the original
            // colour.
            line[x] = mixRgb(c, target, std::min(0.85, std::abs(static_cast<double>(l))));
        }
    }
}

// Draws a recess: a light lip offset down-right, then a shadow offset up-left, then the fill.
void drawWell(QPainter& p, const QRectF& r, double radius, const QColor& fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // light lip below and right, shadow above and left
    p.setBrush(QColor(255, 255, 255, 120));
    // The light shape reaches 2 px past the right and bottom edges and the shadow reaches 2 px
    // past the left and top. The fill, at ±1, covers the rest, leaving a 1 px dark band at
    // top-left and a 1 px light band at bottom-right.
    p.drawRoundedRect(r.adjusted(-1, -1, 2, 2), radius + 1.5, radius + 1.5);
    p.setBrush(QColor(0, 0, 0, 130));
    p.drawRoundedRect(r.adjusted(-2, -2, 1, 1), radius + 1.5, radius + 1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.darker(130));
    g.setColorAt(0.25, fill);
    g.setColorAt(1, fill.lighter(115));
    p.setBrush(g);
    // The fill is darker at the top, reaching the plain colour at 25 % of the height and lighter
    // at the bottom, so it reads as sunk in.
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), radius, radius);
    p.restore();
}

// The gradient spans the shape's bounding box from top to bottom, so it fits any outline. The rim
// pen is centred on the path, so half its width lies outside the shape.
void drawPlate(QPainter& p, const QPainterPath& shape, const QColor& top, const QColor& bottom, const QColor& rim,
               double rimWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF b = shape.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(rim, rimWidth));
    p.setBrush(g);
    p.drawPath(shape);
    p.restore();
}

void drawScrew(QPainter& p, QPointF c, double r, double angle)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The drop shadow is shifted 0.6 right and 0.9 down and is 0.6 larger, so it shows mostly
    // below and right of the head.
    p.drawEllipse(c + QPointF(0.6, 0.9), r + 0.6, r + 0.6);
    QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.4), r * 1.6);
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(0.5, QColor(170, 176, 186));
    g.setColorAt(1, QColor(92, 98, 110));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(QColor(60, 64, 74), std::max(1.0, r * 0.28), Qt::SolidLine, Qt::RoundCap));
    // The slot spans 1.3·r across the head, turned by angle degrees about c. The pen is never
    // thinner than 1 px, so small screws keep a visible slot.
    p.drawLine(QPointF(-r * 0.65, 0), QPointF(r * 0.65, 0));
    p.restore();
}

// The crescent radius is 0.42·size, and the crescent centre mc is nudged slightly left of and
// below c. For size 29 that is r ≈ 12.2 with mc at c + (−1.16, 0.58).
void drawLogo(QPainter& p, QPointF c, double size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double r = size * 0.42;
    const QPointF mc = c + QPointF(-size * 0.04, size * 0.02);
    QPainterPath disc;
    disc.addEllipse(mc, r, r);
    QPainterPath bite;
    // The bite circle sits up and right of the disc and is 0.86 as wide, so subtracting it leaves
    // a crescent opening to the upper right.
    bite.addEllipse(mc + QPointF(r * 0.52, -r * 0.30), r * 0.86, r * 0.86);
    const QPainterPath crescent = disc.subtracted(bite);

    // soft halo
    QRadialGradient halo(mc, r * 1.45);
    halo.setColorAt(0, QColor(255, 236, 170, 90));
    halo.setColorAt(0.7, QColor(255, 220, 140, 30));
    halo.setColorAt(1, QColor(255, 220, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(mc, r * 1.45, r * 1.45);

    QLinearGradient g(mc + QPointF(-r, -r), mc + QPointF(r * 0.4, r));
    g.setColorAt(0, QColor(255, 246, 200));
    g.setColorAt(0.45, QColor(244, 204, 96));
    g.setColorAt(1, QColor(190, 128, 40));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 76, 20), std::max(0.8, size * 0.018)));
    p.drawPath(crescent);

    // the sleeping eye on the crescent's broad middle: a lid line with lashes
    const QPointF eye = mc + QPointF(-r * 0.52, r * 0.12);
    const double ew = r * 0.34;
    p.setPen(QPen(QColor(92, 52, 16), std::max(1.0, size * 0.032), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath lid;
    lid.moveTo(eye + QPointF(-ew, -ew * 0.15));
    lid.quadTo(eye + QPointF(0, ew * 0.75), eye + QPointF(ew, -ew * 0.15));
    p.drawPath(lid);
    p.setPen(QPen(QColor(92, 52, 16), std::max(0.8, size * 0.022), Qt::SolidLine, Qt::RoundCap));
    // The three lashes hang from points a quarter of the eye width either side of the middle and
    // at the middle (t = 0.18, 0.5, 0.82). The lift term t(1 − t) puts the middle root lowest.
    for (int i = -1; i <= 1; ++i) {
        const double t = 0.5 + i * 0.32;
        const QPointF a = eye + QPointF(-ew + 2 * ew * t, -ew * 0.15 + ew * 0.9 * t * (1 - t) * 2 * 0.75);
        // Each lash drops 0.42·ew and slants outward by i·0.22·ew, so the outer lashes splay away
        // from the middle one.
        const QPointF d(i * ew * 0.22, ew * 0.42);
        p.drawLine(a, a + d);
    }
    // a star beside the crescent's horns
    drawSparkle(p, mc + QPointF(r * 0.62, r * 0.28), r * 0.3, QColor(255, 246, 210));
    drawSparkle(p, mc + QPointF(r * 0.95, -r * 0.55), r * 0.16, QColor(255, 246, 210));
    p.restore();
}

// A four-pointed star: each side is a quadratic curve through a control point w/2 = 0.11·r from
// the centre, which pulls the sides inward into thin points.
void drawSparkle(QPainter& p, QPointF c, double r, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath star;
    const double w = r * 0.22;
    star.moveTo(c + QPointF(0, -r));
    star.quadTo(c + QPointF(w * 0.5, -w * 0.5), c + QPointF(r, 0));
    star.quadTo(c + QPointF(w * 0.5, w * 0.5), c + QPointF(0, r));
    star.quadTo(c + QPointF(-w * 0.5, w * 0.5), c + QPointF(-r, 0));
    star.quadTo(c + QPointF(-w * 0.5, -w * 0.5), c + QPointF(0, -r));
    QRadialGradient g(c, r);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.4, colour);
    QColor edge = colour;
    edge.setAlpha(200);
    g.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(star);
    p.restore();
}

// size should match the target device. The glow is drawn on its own transparent layer, blurred and
// then composited over the whole device.
void drawGlow(QPainter& p, const QPainterPath& path, const QColor& glow, int radius, QSize size)
{
    QImage layer = canvas(size.width(), size.height());
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing, true);
        // Copying the caller's transform puts the glow exactly where the caller's drawing of path
        // lands.
        lp.setTransform(p.transform());
        lp.setPen(QPen(glow, radius * 0.6));
        lp.setBrush(glow);
        lp.drawPath(path);
    }
    // The pen of 0.6·radius widens the shape before blurring, so the blur spreads from a slightly
    // fattened outline.
    const QImage soft = blurred(layer, radius, 3);
    p.save();
    // The blurred layer is already in device pixels, so it is drawn at the origin with no
    // transform.
    p.resetTransform();
    p.drawImage(0, 0, soft);
    p.restore();
}

// The colour runs top→mid over the upper 60 % of the height and mid→low below. The two nebula
// tints and a small dither are layered on top.
QImage nightSky(int width, int height, std::uint64_t seed)
{
    QImage img = canvas(width, height);
    const QColor top(8, 12, 40);
    const QColor mid(30, 26, 86);
    const QColor low(78, 46, 120);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = static_cast<double>(y) / height;
        // For example, v = 0.3 mixes top and mid at 0.5, and v = 0.8 mixes mid and low at 0.5.
        const QColor base = v < 0.6 ? mix(top, mid, v / 0.6) : mix(mid, low, (v - 0.6) / 0.4);
        for (int x = 0; x < width; ++x) {
            const double n1 = fractalNoise(x / 120.0, y / 90.0, 5, seed);
            const double n2 = fractalNoise(x / 60.0 + 7, y / 60.0 + 3, 4, seed + 5);
            // Only noise above 0.42 adds magenta. The excess is rescaled over 0.58 and raised to
            // 1.6 so the nebula fades in softly. The blue layer uses threshold 0.5 and power 2, so
            // it is sparser.
            const double neb = std::pow(std::max(0.0, n1 - 0.42) / 0.58, 1.6);
            const double neb2 = std::pow(std::max(0.0, n2 - 0.5) / 0.5, 2.0);
            QRgb c = base.rgba();
            c = mixRgb(c, qRgb(170, 80, 170), neb * 0.75);
            c = mixRgb(c, qRgb(90, 140, 230), neb2 * 0.55);
            // The same offset in ±1.5 goes to all three channels, breaking up banding in the slow
            // gradient without shifting the hue.
            const double g = (hash01(x, y, seed + 9) - 0.5) * 3.0;  // dither
            line[x] = qRgb(clamp255(qRed(c) + g), clamp255(qGreen(c) + g), clamp255(qBlue(c) + g));
        }
    }
    return img;
}

// Each star consumes random values in a fixed order: x, y, size, tint, alpha. Reordering them
// changes every star's layout for a given seed.
void drawStars(QPainter& p, const QRectF& area, int count, std::uint64_t seed, double maxRadius)
{
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(area.left() + rng.uniform() * area.width(), area.top() + rng.uniform() * area.height());
        const double u = rng.uniform();
        // u^6 makes most stars tiny: u = 0.5 adds only 1.6 % of maxRadius to the 0.35 base.
        const double r = 0.35 + std::pow(u, 6.0) * maxRadius;
        const int tint = rng.below(3);
        QColor col = tint == 0 ? QColor(255, 255, 255) : tint == 1 ? QColor(200, 220, 255) : QColor(255, 236, 200);
        col.setAlphaF(static_cast<float>(0.45 + 0.55 * rng.uniform()));
        // Big stars become sparkles. With maxRadius 2 that needs u^6 > 0.375, about u > 0.85. When
        // 0.55·maxRadius is below the 0.35 base, every star is a sparkle.
        if (r > maxRadius * 0.55) {
            drawSparkle(p, c, r * 2.6, col);
            continue;
        }
        // Small stars are discs that fade to transparent at 2.2·r, so they read as soft points
        // instead of hard dots.
        QRadialGradient g(c, r * 2.2);
        g.setColorAt(0, col);
        QColor t = col;
        t.setAlpha(0);
        g.setColorAt(1, t);
        p.setBrush(g);
        p.drawEllipse(c, r * 2.2, r * 2.2);
    }
    p.restore();
}

void drawCloud(QPainter& p, QPointF base, double scale, const QColor& light, const QColor& shade, std::uint64_t seed)
{
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // billows: big round puffs on top of a long flat body
    QPainterPath cloud;
    // The flat body spans 1.5·scale wide and 0.3·scale tall, centred horizontally on base.
    cloud.addRoundedRect(QRectF(base.x() - scale * 0.75, base.y() - scale * 0.16, scale * 1.5, scale * 0.3),
                         scale * 0.15, scale * 0.15);
    const int puffs = 5;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        // The five puffs sit at t = 0.1, 0.3 … 0.9. The sine makes the middle puff largest: about
        // 0.25–0.29·scale against about 0.16–0.20·scale at the ends. Each puff is drawn 1.15 times
        // as wide as it is tall.
        const double r = scale * (0.12 + 0.13 * std::sin(t * 3.14159) + 0.04 * rng.uniform());
        const QPointF c = base + QPointF((t - 0.5) * scale * 1.2 + rng.uniform(-0.04, 0.04) * scale, -scale * 0.12);
        cloud.addEllipse(c, r * 1.15, r);
    }
    // With WindingFill, overlapping puffs and the body fill as one union instead of the odd-even
    // holes that QPainterPath uses by default.
    cloud.setFillRule(Qt::WindingFill);
    const QRectF b = cloud.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, light);
    g.setColorAt(1, shade);
    p.setBrush(g);
    p.drawPath(cloud);
    p.restore();
}

} // namespace art
