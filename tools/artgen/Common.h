#pragma once
// Shared tools of the artwork generator: a seeded random generator and
// noise, fonts loaded from fixed files, masks and their bevels, and the
// list of files that the generator writes.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace art {

// --- randomness ---------------------------------------------------------------

// SplitMix64: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double uniform(double lo, double hi);   // [lo, hi)
    int below(int n);                       // 0 .. n-1

private:
    std::uint64_t m_state;
};

// Hash of integer lattice coordinates to [0, 1).
double hash01(std::int64_t x, std::int64_t y, std::uint64_t seed);

// Smooth value noise in [0, 1) and its fractal sum (octaves halve in size).
double valueNoise(double x, double y, std::uint64_t seed);
double fractalNoise(double x, double y, int octaves, std::uint64_t seed);

// --- colours ------------------------------------------------------------------

QColor mix(const QColor& a, const QColor& b, double t);
QRgb mixRgb(QRgb a, QRgb b, double t);
int clamp255(double v);
double smoothstep(double e0, double e1, double x);

// --- fonts --------------------------------------------------------------------

// The font files the pictures use, loaded once from the system's
// fonts-dejavu-core, fonts-dejavu-extra and fonts-liberation packages.
// Nothing else is drawn from: useOnlyNamedFonts(), before the application
// object exists, gives the program a font configuration without the
// system's font folders, and loadFonts() throws when a file is missing or
// any other font is visible.
enum class Face {
    SansBold,        // DejaVu Sans Bold
    Sans,            // DejaVu Sans
    SansCondBold,    // DejaVu Sans Condensed Bold
    SerifBold,       // DejaVu Serif Bold
    SerifItalic,     // DejaVu Serif Italic
    SerifBoldItalic, // DejaVu Serif Bold Italic
    LibSansBold,     // Liberation Sans Bold
    LibSans,         // Liberation Sans
    LibSerifBold,    // Liberation Serif Bold
    LibSerifItalic,  // Liberation Serif Italic
    LibNarrowBold,   // Liberation Sans Narrow Bold
};
void useOnlyNamedFonts();
void loadFonts();
QFont font(Face face, double pixelSize);

// The outline of a text line, its baseline centred at `centre`.
QPainterPath textPath(const QString& text, const QFont& font, QPointF centre);
// Same, with the box of the glyphs centred at `centre`.
QPainterPath textPathBoxCentred(const QString& text, const QFont& font, QPointF centre);

// --- masks --------------------------------------------------------------------

// A mask is one byte a pixel, non-zero inside.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h, 0) {}
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && cells[static_cast<std::size_t>(y) * width + x];
    }
    void set(int x, int y, bool v)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            cells[static_cast<std::size_t>(y) * width + x] = v ? 1 : 0;
    }
    void fillRun(int y, int left, int right);  // [left, right)
    void clearRow(int y);
};

// A mask from a path filled without anti-aliasing.
Mask maskFromPath(const QPainterPath& path, int width, int height);

// Distance of each inside pixel to the nearest outside pixel (0 outside).
std::vector<float> distanceField(const Mask& mask);

// Height field of a mask: 1 deep inside, falling to 0 over `radius` pixels
// at the outline (smoothed distance to the outside).
std::vector<float> heightField(const Mask& mask, int radius);

// Lights a height field from the top left: positive on slopes facing the
// light, negative on those facing away; 0 on flat areas.
std::vector<float> emboss(const std::vector<float>& height, int width, int height_, double strength);

// Sets every pixel outside the mask to `key`, and nudges pixels inside that
// happen to have the key colour so that the outline stays exact.
void applyKey(QImage& image, const Mask& mask, QRgb key);

// The mask of the pixels that are not `key`.
Mask maskOfNonKey(const QImage& image, QRgb key);

// Soft glow: blurs the image's alpha (or luminance) by repeated box blurs.
QImage blurred(const QImage& image, int radius, int passes = 3);

// A fresh ARGB32 premultiplied picture filled with `fill`, with a fixed
// resolution so that the saved files do not depend on the screen.
QImage canvas(int width, int height, QColor fill = Qt::transparent);

// --- output -------------------------------------------------------------------

// Files written by the generator, by path relative to the output folder.
class Output {
public:
    void add(const QString& relativePath, const QByteArray& bytes);
    // Adds a picture to the resources under `name` as well.
    void addAsset(const QString& name, const QString& relativePath, const QByteArray& bytes);
    const std::map<QString, QByteArray>& files() const { return m_files; }
    const std::map<QString, QString>& assets() const { return m_assets; }

private:
    std::map<QString, QByteArray> m_files;
    std::map<QString, QString> m_assets;  // name -> relative path
};

QByteArray pngBytes(const QImage& image);
QByteArray jpegBytes(const QImage& image, int quality);
// 8 bits a pixel with the image's colour table (Format_Indexed8).
QByteArray bmp8Bytes(const QImage& indexed);

} // namespace art
