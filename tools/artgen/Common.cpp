/*
 * Implements the generator's shared tools: a SplitMix64 generator and lattice-hash value noise for
 * reproducible randomness, colour blending helpers, a font setup that limits Qt to a fixed list of
 * font files, binary masks with a distance field, height field and emboss built on one another,
 * key-colour cutouts, a premultiplied blur, and an Output registry with PNG, JPEG and hand-written
 * 8-bit BMP encoders. useOnlyNamedFonts has to run before the application object exists; loadFonts
 * then runs once, and font() calls it on every use. Masks flow from maskFromPath into
 * distanceField, heightField and emboss, while applyKey and maskOfNonKey convert between a mask
 * and a keyed picture.
 */
#include "Common.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace art {

// --- randomness ---------------------------------------------------------------

std::uint64_t Rng::next()
{
    // Adds the fixed increment to the state and scrambles the sum with two xor-shift-multiply
    // rounds and a final xor-shift; only the state decides the sequence, so equal seeds give equal
    // pictures.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Keeps the top 53 bits and scales them by 2^-53, so the result is a multiple of 2^-53 from 0
    // up to but never reaching 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::uniform(double lo, double hi)
{
    // Example: lo 2, hi 6 and uniform() 0.25 give 3; hi itself is never returned because uniform()
    // stays below 1.
    return lo + (hi - lo) * uniform();
}

int Rng::below(int n)
{
    // The remainder of 64 random bits, so n must be positive; the result runs from 0 to n-1.
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

double hash01(std::int64_t x, std::int64_t y, std::uint64_t seed)
{
    // Mixes seed, x and y in turn, each multiplied by its own odd constant and followed by a
    // shift-xor, so neighbouring lattice points and different seeds give unrelated values; the
    // last line maps the top 53 bits to [0, 1) as uniform() does.
    std::uint64_t h = seed * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(x) * 0xC2B2AE3D27D4EB4FULL;
    h = (h ^ (h >> 31)) * 0x165667B19E3779F9ULL;
    h ^= static_cast<std::uint64_t>(y) * 0x27D4EB2F165667C5ULL;
    h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double valueNoise(double x, double y, std::uint64_t seed)
{
    // floor rather than truncation keeps negative coordinates in the right cell: x = -0.5 lies in
    // cell -1 with fraction 0.5.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    double tx = x - fx;
    double ty = y - fy;
    // The cubic fade 3t²-2t³ has zero slope at both cell edges, so the noise has no creases along
    // lattice lines; t = 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, seed);
    const double b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed);
    const double d = hash01(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corner hashes: top edge a to b, bottom edge c to d, then between
    // the two by ty; at a lattice point the result is that point's hash.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fractalNoise(double x, double y, int octaves, std::uint64_t seed)
{
    double sum = 0;
    double weight = 0;
    double amp = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave doubles the frequency, halves the amplitude and shifts the seed, so the
        // octaves are not scaled copies of one another.
        sum += amp * valueNoise(x, y, seed + static_cast<std::uint64_t>(i) * 7919);
        weight += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
    }
    // Dividing by the weight sum keeps the result in the range of one octave; three octaves weigh
    // 1 + 0.5 + 0.25 = 1.75.
    return sum / weight;
}

// --- colours ------------------------------------------------------------------

QColor mix(const QColor& a, const QColor& b, double t)
{
    // t outside [0, 1] is clamped, so a mix never overshoots either colour; alpha is blended like
    // the other channels.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QRgb mixRgb(QRgb a, QRgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Works on 8-bit channels and rounds through clamp255; red 100 towards 200 at t 0.25 gives
    // 125.
    auto ch = [t](int x, int y) { return clamp255(x + (y - x) * t); };
    return qRgba(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)),
                 ch(qAlpha(a), qAlpha(b)));
}

int clamp255(double v)
{
    // Values outside 0..255 are clamped first, then lround rounds halves away from zero, so 127.5
    // becomes 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

double smoothstep(double e0, double e1, double x)
{
    // Example: e0 0, e1 10 and x 5 give t 0.5 and a result of 0.5; x at or beyond either edge
    // gives exactly 0 or 1.
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// --- fonts --------------------------------------------------------------------

namespace {

// Ties each Face to the file that provides it and to the weight and style that font() requests for
// it.
struct FaceFile {
    Face face;
    const char* path;
    QFont::Weight weight;
    QFont::Style style;
};

const FaceFile kFaceFiles[] = {
    {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", QFont::Bold, QFont::StyleNormal},
    {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", QFont::Normal, QFont::StyleNormal},
    {Face::SansCondBold, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", QFont::Bold,
     QFont::StyleNormal},
    {Face::SerifBold, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", QFont::Bold, QFont::StyleNormal},
    {Face::SerifItalic, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf", QFont::Normal,
     QFont::StyleItalic},
    {Face::SerifBoldItalic, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", QFont::Bold,
     QFont::StyleItalic},
    {Face::LibSansBold, "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", QFont::Bold,
     QFont::StyleNormal},
    {Face::LibSans, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", QFont::Normal,
     QFont::StyleNormal},
    {Face::LibSerifBold, "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf", QFont::Bold,
     QFont::StyleNormal},
    {Face::LibSerifItalic, "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf", QFont::Normal,
     QFont::StyleItalic},
    {Face::LibNarrowBold, "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", QFont::Bold,
     QFont::StyleNormal},
};

// Face to the family name reported by its loaded file; empty until loadFonts fills it, and that
// emptiness is how loadFonts knows whether it has run.
std::map<Face, QString>& families()
{
    static std::map<Face, QString> map;
    return map;
}

} // namespace

void useOnlyNamedFonts()
{
    // Held for the life of the program: fontconfig reads the file when the
    // application starts and keeps its cache beside it.
    static QTemporaryDir folder;
    // Without the folder there is nowhere to put the configuration, so the program stops rather
    // than fall back to the system's fonts.
    if (!folder.isValid())
        throw std::runtime_error("cannot make a folder for the font configuration");
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    // The configuration names only a cache folder and no font folders, so the only fonts left to
    // find are those added with addApplicationFont.
    const QByteArray text = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n"
                            "  <cachedir>" + QFile::encodeName(folder.filePath(QStringLiteral("cache"))) + "</cachedir>\n"
                            "</fontconfig>\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + config.toStdString());
    file.close();
    // fontconfig reads this variable when it starts, which is why the call has to come before the
    // application object is made.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
}

void loadFonts()
{
    // Runs once: later calls, including the one inside every font() call, return at once.
    if (!families().empty())
        return;
    QStringList loaded;
    for (const FaceFile& f : kFaceFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f.path));
        // A failed add gives a negative id; both that and a file without a family end in the same
        // error naming the file.
        const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (names.isEmpty())
            throw std::runtime_error(std::string("cannot load font ") + f.path);
        // The first family name stands for the face; all names go into loaded so that the
        // visibility check below accepts them.
        families()[f.face] = names.front();
        loaded << names;
    }
    // Any other family would compete with the named files for a name (the
    // Liberation 2 files of fonts-liberation2 did, and won). Fontconfig's
    // three generic names are always listed; they lead to the files above.
    QStringList others;
    for (const QString& family : QFontDatabase::families()) {
        if (!loaded.contains(family) && family != QLatin1String("Serif") && family != QLatin1String("Sans Serif")
            && family != QLatin1String("Monospace"))
            others << family;
    }
    if (!others.isEmpty())
        throw std::runtime_error("fonts besides the named files are visible: " + others.join(QStringLiteral(", ")).toStdString());
}

QFont font(Face face, double pixelSize)
{
    // Loads the files on first use, so callers need no set-up beyond useOnlyNamedFonts.
    loadFonts();
    const FaceFile* file = nullptr;
    for (const FaceFile& f : kFaceFiles)
        if (f.face == face)
            file = &f;
    // at() throws if the face has no registered family.
    QFont result(families().at(face));
    // Only the condensed face asks for a narrower stretch, on top of the weight and style set
    // below.
    if (face == Face::SansCondBold)
        result.setStretch(QFont::SemiCondensed);
    // Pixel sizes are whole: 10.5 rounds to 11, and anything below 0.5 still gives 1.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    result.setWeight(file->weight);
    result.setStyle(file->style);
    // No hinting, no subpixel colour fringes and no glyphs borrowed from other fonts keep the
    // outlines the same wherever the generator runs.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    result.setKerning(true);
    return result;
}

QPainterPath textPath(const QString& text, const QFont& f, QPointF centre)
{
    QPainterPath path;
    // addText starts the baseline at the origin; shifting by half the advance centres the line by
    // its spacing, not by its ink.
    path.addText(0, 0, f, text);
    const double advance = QFontMetricsF(f).horizontalAdvance(text);
    path.translate(centre.x() - advance / 2.0, centre.y());
    return path;
}

QPainterPath textPathBoxCentred(const QString& text, const QFont& f, QPointF centre)
{
    QPainterPath path;
    path.addText(0, 0, f, text);
    // Uses the ink bounds, so vertical centring ignores ascent and descent and a line of capitals
    // sits exactly mid-height.
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

// --- masks --------------------------------------------------------------------

void Mask::fillRun(int y, int left, int right)
{
    // Rows outside the mask are ignored and the run is clipped to the columns; left at or past
    // right fills nothing.
    if (y < 0 || y >= height)
        return;
    left = std::max(left, 0);
    right = std::min(right, width);
    for (int x = left; x < right; ++x)
        cells[static_cast<std::size_t>(y) * width + x] = 1;
}

void Mask::clearRow(int y)
{
    if (y < 0 || y >= height)
        return;
    std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * width, width, 0);
}

Mask maskFromPath(const QPainterPath& path, int width, int height)
{
    // Starts transparent and fills the path white without anti-aliasing, so each pixel is fully in
    // or out and the alpha test below only separates 0 from 255.
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(path, QColor(255, 255, 255));
    }
    Mask mask(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < width; ++x)
            mask.cells[static_cast<std::size_t>(y) * width + x] = qAlpha(line[x]) > 127 ? 1 : 0;
    }
    return mask;
}

namespace {

// A running-mean blur along rows or columns: prefix sums per line make each output cost the same
// whatever the radius.
void boxBlur1D(std::vector<float>& v, int width, int height, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    std::vector<float> out(v.size());
    const int n = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<double> prefix(static_cast<std::size_t>(n) + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            // Maps position i on line l to the flat index, walking along a row when horizontal and
            // down a column otherwise.
            return horizontal ? static_cast<std::size_t>(l) * width + i : static_cast<std::size_t>(i) * width + l;
        };
        prefix[0] = 0;
        for (int i = 0; i < n; ++i)
            prefix[i + 1] = prefix[i] + v[idx(i)];
        for (int i = 0; i < n; ++i) {
            // The window is clipped to the line but always divided by the full width 2r+1; with
            // radius 1 the first pixel becomes (v0 + v1) / 3.
            const int a = std::max(0, i - radius);
            const int b = std::min(n, i + radius + 1);
            // Outside the picture counts as zero.
            out[idx(i)] = static_cast<float>((prefix[b] - prefix[a]) / (2 * radius + 1));
        }
    }
    v.swap(out);
}

} // namespace

// Two-pass chamfer distance: a forward scan takes the left, upper and upper-diagonal neighbours, a
// backward scan the right, lower and lower-diagonal ones, with steps of 1 and √2.
std::vector<float> distanceField(const Mask& mask)
{
    const int w = mask.width;
    const int h = mask.height;
    const float big = 1e6f;
    std::vector<float> d(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d[static_cast<std::size_t>(y) * w + x] = mask.at(x, y) ? big : 0.f;
    const float diag = 1.41421356f;
    auto at = [&](int x, int y) -> float {
        // Pixels beyond the picture count as outside, so a shape touching the border slopes down
        // to it.
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0.f;
        return d[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& c = d[static_cast<std::size_t>(y) * w + x];
            // Outside pixels are skipped; an inside pixel next to the outside ends at 1.
            if (c == 0.f)
                continue;
            c = std::min({c, at(x - 1, y) + 1, at(x, y - 1) + 1, at(x - 1, y - 1) + diag, at(x + 1, y - 1) + diag});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& c = d[static_cast<std::size_t>(y) * w + x];
            if (c == 0.f)
                continue;
            c = std::min({c, at(x + 1, y) + 1, at(x, y + 1) + 1, at(x + 1, y + 1) + diag, at(x - 1, y + 1) + diag});
        }
    return d;
}

std::vector<float> heightField(const Mask& mask, int radius)
{
    const int w = mask.width;
    const int h = mask.height;
    std::vector<float> d = distanceField(mask);
    for (float& c : d) {
        // Maps the distance onto a quarter circle: with radius 6, a pixel at distance 1 gets t
        // 0.083, u 0.917 and height 0.40, one at 3.5 gets 0.87, and from 6.5 on the height is 1.
        const float t = std::min(1.f, (c - 0.5f) / static_cast<float>(radius));
        const float u = 1.f - std::max(0.f, t);
        c = c == 0.f ? 0.f : std::sqrt(std::max(0.f, 1.f - u * u));  // a rounded edge
    }
    // A blur of a third of the radius, at least one pixel, softens the steps of the chamfer
    // distance; radius 6 gives 2.
    const int blur = std::max(1, radius / 3);
    boxBlur1D(d, w, h, blur, true);
    boxBlur1D(d, w, h, blur, false);
    return d;
}

std::vector<float> emboss(const std::vector<float>& hf, int w, int h, double strength)
{
    std::vector<float> out(hf.size(), 0.f);
    auto at = [&](int x, int y) {
        // Edges are clamped, so the gradient at the border repeats the border pixel instead of
        // assuming zero outside.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return hf[static_cast<std::size_t>(y) * w + x];
    };
    // The light direction is a unit vector towards the top left.
    const double lx = -0.7071;
    const double ly = -0.7071;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Central differences; gx 0.2 with gy 0 gives 0.2 × 0.7071 ≈ 0.141 times strength.
            const double gx = (at(x + 1, y) - at(x - 1, y)) * 0.5;
            const double gy = (at(x, y + 1) - at(x, y - 1)) * 0.5;
            // A slope rising towards the light faces it.
            out[static_cast<std::size_t>(y) * w + x] = static_cast<float>(-(gx * lx + gy * ly) * strength);
        }
    return out;
}

void applyKey(QImage& image, const Mask& mask, QRgb key)
{
    // Pixels outside the mask become the key; pixels inside are made opaque.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!mask.at(x, y)) {
                line[x] = key;
                continue;
            }
            QRgb c = line[x] | 0xFF000000u;
            // Only RGB is compared, as in maskOfNonKey, so an inside pixel of the key colour has
            // its blue moved by one (down from 255, up otherwise) and the mask survives the round
            // trip.
            if ((c & 0xFFFFFF) == (key & 0xFFFFFF))
                c = qRgb(qRed(c), qGreen(c), qBlue(c) < 255 ? qBlue(c) + 1 : qBlue(c) - 1);
            line[x] = c;
        }
    }
}

Mask maskOfNonKey(const QImage& image, QRgb key)
{
    // After the conversion only the RGB channels are compared.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    Mask mask(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            mask.set(x, y, (line[x] & 0xFFFFFF) != (key & 0xFFFFFF));
    }
    return mask;
}

QImage blurred(const QImage& image, int radius, int passes)
{
    // Blurring premultiplied channels keeps colour from bleeding out of transparent areas.
    QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width();
    const int h = src.height();
    std::array<std::vector<float>, 4> ch;
    for (auto& c : ch)
        c.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            ch[0][i] = qAlpha(line[x]);
            ch[1][i] = qRed(line[x]);
            ch[2][i] = qGreen(line[x]);
            ch[3][i] = qBlue(line[x]);
        }
    }
    // Repeated horizontal and vertical box passes on each of the four channels approach a smooth
    // bell-shaped blur.
    for (auto& c : ch)
        for (int p = 0; p < passes; ++p) {
            boxBlur1D(c, w, h, radius, true);
            boxBlur1D(c, w, h, radius, false);
        }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const int a = clamp255(ch[0][i]);
            // Colour channels are capped at alpha so the output stays valid premultiplied data
            // after rounding.
            line[x] = qRgba(std::min(a, clamp255(ch[1][i])), std::min(a, clamp255(ch[2][i])),
                            std::min(a, clamp255(ch[3][i])), a);
        }
    }
    return out;
}

QImage canvas(int width, int height, QColor fill)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    // The same fixed resolution is set again when files are written.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(fill);
    return img;
}

// --- output -------------------------------------------------------------------

void Output::add(const QString& relativePath, const QByteArray& bytes)
{
    // A path may be added only once; a second add throws instead of overwriting.
    if (m_files.count(relativePath))
        throw std::runtime_error("file written twice: " + relativePath.toStdString());
    m_files[relativePath] = bytes;
}

void Output::addAsset(const QString& name, const QString& relativePath, const QByteArray& bytes)
{
    // The name is checked before the file is added, and add throws on a taken path before the name
    // is recorded, so a failed call leaves both maps unchanged.
    if (m_assets.count(name))
        throw std::runtime_error("asset named twice: " + name.toStdString());
    add(relativePath, bytes);
    m_assets[name] = relativePath;
}

namespace {

QByteArray write(const QImage& image, const char* format, int quality)
{
    // The fixed resolution goes on a copy, leaving the caller's image as it was.
    QImage copy = image;
    copy.setDotsPerMeterX(3780);
    copy.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's default, which is how pngBytes calls it.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(copy))
        throw std::runtime_error("cannot write " + std::string(format) + ": " + writer.errorString().toStdString());
    return bytes;
}

void put16(QByteArray& b, quint16 v)
{
    // Little-endian: 0x1234 is written as 0x34 then 0x12; put32 does the same over four bytes.
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray pngBytes(const QImage& image)
{
    QImage img = image;
    // Premultiplied pixels are converted to straight alpha first; other formats are written as
    // they are.
    if (img.format() == QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32);
    return write(img, "png", -1);
}

QByteArray jpegBytes(const QImage& image, int quality)
{
    // RGB32 drops alpha before encoding.
    return write(image.convertToFormat(QImage::Format_RGB32), "jpeg", quality);
}

QByteArray bmp8Bytes(const QImage& indexed)
{
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > 256)
        throw std::runtime_error("bmp8Bytes needs an 8-bit indexed picture");
    const int w = indexed.width();
    const int h = indexed.height();
    // Each row is padded to a multiple of 4 bytes: width 65 gives 68.
    const int row = (w + 3) / 4 * 4;
    // A 14-byte file header, a 40-byte information header and a palette of 256 four-byte entries;
    // the pixels start right after them.
    const quint32 offset = 14 + 40 + 256 * 4;
    QByteArray b;
    b.append("BM");
    put32(b, offset + static_cast<quint32>(row * h));
    put16(b, 0);
    put16(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<quint32>(w));
    // A positive height means rows are stored bottom-up, which the loop below follows.
    put32(b, static_cast<quint32>(h));
    put16(b, 1);
    put16(b, 8);
    // No compression; the image size field is the padded row length times the height.
    put32(b, 0);
    put32(b, static_cast<quint32>(row * h));
    put32(b, 3780);
    put32(b, 3780);
    // The palette always has 256 entries; those past the image's colour table are written as zero.
    put32(b, 256);
    put32(b, 0);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        // Each palette entry is blue, green, red and a zero byte.
        b.append(static_cast<char>(qBlue(c)));
        b.append(static_cast<char>(qGreen(c)));
        b.append(static_cast<char>(qRed(c)));
        b.append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = indexed.constScanLine(y);
        // The row's index bytes followed by its padding.
        b.append(reinterpret_cast<const char*>(line), w);
        b.append(QByteArray(row - w, '\0'));
    }
    return b;
}

} // namespace art
