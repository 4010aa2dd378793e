// The program's pictures: sizes, formats, key colours, the three windows'
// shape data, and that the generator still draws exactly what is committed.

#include "assets/AssetIndex.h"
#include "shape/ShapeData.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

// Image plug-ins (JPEG) are found through the application object.
class QtEnvironment : public testing::Environment {
public:
    // SetUp runs once before the first test and creates the application object. argc and argv are
    // static because QCoreApplication keeps references to them for its whole lifetime, and locals
    // would dangle once SetUp returns.
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "unit_artwork";
        static char* argv[] = {name, nullptr};
        m_app = new QCoreApplication(argc, argv);
    }
    // The application is deleted only after every test has run, so image loading through it stays
    // available throughout.
    void TearDown() override { delete m_app; }

private:
    QCoreApplication* m_app = nullptr;
};
// Registering at namespace scope makes the registration happen during static initialisation,
// before main runs the tests. gtest takes ownership of the environment; kQt is kept only so the
// call has somewhere to go.
const auto* const kQt = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Views the array's bytes without copying them, so the span is valid only while b lives and is not
// modified.
std::span<const std::uint8_t> span(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// Reads a little-endian 32-bit value at byte offset at, as bitmap headers store them; bytes 36 00
// 00 00 give 54. The top byte is widened to uint32 before the shift by 24 so that a byte of 0x80
// or more does not shift into the sign bit of int. The caller must keep at + 3 inside b.
std::uint32_t u32(const QByteArray& b, int at)
{
    const auto* d = reinterpret_cast<const unsigned char*>(b.constData());
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// The 16-bit counterpart of u32, used for the bits-per-pixel field at offset 28.
std::uint16_t u16(const QByteArray& b, int at)
{
    const auto* d = reinterpret_cast<const unsigned char*>(b.constData());
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

// Builds the reference outline independently of the carrier. It makes a row-major mask holding 1
// for each pixel whose RGB differs from the key (alpha is masked off on both sides) and hands it
// to shape::bandsFromMask. The decoded carrier must equal this result exactly.
shape::Rects regionOfNonKey(const QImage& image, QRgb key)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> cells;
    // The product is taken in size_t so that width times height is not computed in int.
    cells.reserve(static_cast<std::size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            cells.push_back((img.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF));
    return shape::bandsFromMask(img.width(), img.height(), cells);
}

// --- the three shaped windows --------------------------------------------------

struct Band {
    // Rows and columns are half-open. For the donation window, the run {113, 114} covers x = 113
    // only: (113, 7) is listed as inside and (114, 7) as outside.
    std::int32_t top, bottom;
    // The (left, right) runs expected for this top, in the order the decoded rectangles list them.
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
};

struct WindowCase {
    const char* name;
    const char* window;
    QRgb key;
    // The byte size of the hidden region blob. The test requires it to equal 32 + 16 × the blob's
    // rectangle count and feeds it to carrierWidth and decodeCarrier.
    std::size_t regionBytes;
    std::size_t rects;
    std::size_t bands;
    // An upper bound on how many rectangles share one top, not an exact count.
    std::size_t maxRuns;
    shape::Rect box;
    // A few bands checked exactly, including the first rows where rounded corners narrow the
    // outline and the last rows.
    std::vector<Band> tellingBands;
    std::vector<std::pair<int, int>> inside;
    std::vector<std::pair<int, int>> outside;
};

// For main, 306 rectangles fall into 273 bands, with at most 2 per band. Information has 41
// rectangles in 41 bands, so each row span is a single run. Donation has 723 rectangles in 436
// bands, with up to 5 runs in a band. The box's bottom is exclusive: main's box ends at 458, and
// (391, 458) is listed as outside.
const WindowCase kWindows[] = {
    {"main", "main", assets::kMainKey, assets::kMainShapeBytes, 306, 273, 2, {3, 4, 777, 458},
     {{4, 5, {{340, 442}}},
      {5, 6, {{322, 460}}},
      {6, 7, {{310, 471}}},
      {195, 196, {{36, 746}}},
      {456, 457, {{26, 53}, {729, 755}}},
      {457, 458, {{30, 52}, {731, 751}}}},
     {{340, 4}, {36, 195}, {391, 300}},
     {{0, 0}, {391, 458}, {391, 469}}},
    {"information", "information", assets::kMainKey, assets::kInformationShapeBytes, 41, 41, 1,
     {29, 38, 924, 649},
     {{38, 39, {{49, 903}}}, {39, 40, {{46, 907}}}, {60, 627, {{29, 924}}}, {648, 649, {{49, 904}}}},
     {{29, 60}, {923, 626}, {476, 340}},
     {{29, 38}, {0, 0}, {950, 340}}},
    {"donation", "donation", assets::kDonationKey, assets::kDonationShapeBytes, 723, 436, 5, {3, 7, 716, 504},
     {{7, 8, {{113, 114}, {116, 123}}}, {8, 9, {{104, 132}}}, {231, 232, {{148, 695}}}, {503, 504, {{485, 490}}}},
     {{113, 7}, {148, 231}, {694, 231}, {487, 503}},
     {{0, 0}, {114, 7}, {147, 231}, {695, 231}, {487, 504}}},
};

// gtest finds this through argument-dependent lookup and prints a failing case by its name instead
// of dumping the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShapedWindow : public testing::TestWithParam<WindowCase> {};

// The carrier is a 24-bit bitmap whose pixel data hides the window's region blob. The test checks
// the bitmap header, decodes the blob and its header, and compares the rectangles with the outline
// derived from the background picture. It then checks counts, the box, the telling bands and the
// sample points.
TEST_P(ShapedWindow, CarrierHoldsTheOutlineOfTheBackground)
{
    const WindowCase& c = GetParam();
    const QString window = QString::fromLatin1(c.window);
    const QByteArray carrier = assets::bytes(window + "/carrier");
    const QImage background = assets::image(window + "/background");
    ASSERT_FALSE(carrier.isEmpty());
    ASSERT_FALSE(background.isNull());

    // the bitmap's own header
    ASSERT_GE(carrier.size(), 54);
    EXPECT_EQ(carrier.left(2), QByteArray("BM"));
    const std::int32_t width = static_cast<std::int32_t>(u32(carrier, 18));
    EXPECT_EQ(width, shape::carrierWidth(c.regionBytes));
    EXPECT_EQ(u16(carrier, 28), 24);
    EXPECT_EQ(u32(carrier, 2), static_cast<std::uint32_t>(carrier.size()));

    const auto data = shape::decodeCarrier(span(carrier), c.regionBytes);
    ASSERT_TRUE(data.has_value());
    const QByteArray raw(reinterpret_cast<const char*>(data->data()), static_cast<qsizetype>(data->size()));
    // The blob's 32-byte header holds its own size (32), a type of 1, the rectangle count and the
    // byte size of the rectangles at 16 bytes each. For example, 306 rectangles take 4896 bytes,
    // giving a blob of 4928 bytes.
    EXPECT_EQ(u32(raw, 0), 32u);
    EXPECT_EQ(u32(raw, 4), 1u);
    const std::uint32_t count = u32(raw, 8);
    EXPECT_EQ(u32(raw, 12), 16 * count);
    EXPECT_EQ(32 + 16 * static_cast<std::size_t>(count), c.regionBytes);

    const auto rects = shape::decodeRegionData(*data);
    ASSERT_TRUE(rects.has_value());
    EXPECT_EQ(*rects, regionOfNonKey(background, c.key)) << "the outline must follow the picture exactly";
    // Re-encoding the decoded rectangles must reproduce the committed carrier byte for byte. Any
    // change to encodeShape's output therefore shows up here.
    EXPECT_EQ(shape::encodeShape(*rects), std::vector<std::uint8_t>(carrier.begin(), carrier.end()));
    EXPECT_EQ(shape::boundingBox(*rects), c.box);
    EXPECT_EQ(rects->size(), c.rects);
    EXPECT_EQ(shape::countBands(*rects), c.bands);

    // telling bands and the widest band
    std::size_t maxRuns = 0;
    // Counts consecutive rectangles with equal top as one band, which assumes the decoded list
    // keeps rectangles of a band adjacent. For main, the band at 456 holds two runs, so it
    // contributes j - i = 2.
    for (std::size_t i = 0; i < rects->size();) {
        std::size_t j = i;
        while (j < rects->size() && (*rects)[j].top == (*rects)[i].top)
            ++j;
        maxRuns = std::max(maxRuns, j - i);
        i = j;
    }
    EXPECT_LE(maxRuns, c.maxRuns);
    // Every rectangle starting at the band's top must end at its bottom. Their runs, in decode
    // order, must match the expected list exactly, so an extra or split run fails.
    for (const Band& band : c.tellingBands) {
        std::vector<std::pair<std::int32_t, std::int32_t>> runs;
        for (const shape::Rect& r : *rects)
            if (r.top == band.top) {
                EXPECT_EQ(r.bottom, band.bottom) << "band at " << band.top;
                runs.push_back({r.left, r.right});
            }
        EXPECT_EQ(runs, band.runs) << "band at " << band.top;
    }
    for (auto [x, y] : c.inside)
        EXPECT_TRUE(shape::contains(*rects, x, y)) << x << "," << y;
    for (auto [x, y] : c.outside)
        EXPECT_FALSE(shape::contains(*rects, x, y)) << x << "," << y;
}

// Naming each instance after the case gives test names ending in /main, /information and
// /donation.
INSTANTIATE_TEST_SUITE_P(Artwork, ShapedWindow, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// --- sizes and formats -------------------------------------------------------------

struct PictureCase {
    std::string name;
    int width, height;
    const char* format;  // "png", "jpeg" or "bmp"
};

// In the toolbar's order.
const std::string kToolbarNames[] = {
    "toolbar/cut",       "toolbar/copy",      "toolbar/paste",     "toolbar/delete", "toolbar/undo",
    "toolbar/bold",      "toolbar/italic",    "toolbar/underline", "toolbar/strikeout",
    "toolbar/forecolor", "toolbar/backcolor", "toolbar/bullet",    "toolbar/left",   "toolbar/center",
    "toolbar/right",     "toolbar/print",
};

// Builds the complete expected list. It holds 5 fixed pictures, 15 buttons × 3 states = 45, 16
// toolbar icons and 4 window icons × 2 sizes = 8, for 74 in all.
std::vector<PictureCase> pictureCases()
{
    std::vector<PictureCase> cases = {
        {"splash", 460, 297, "png"},
        {"main/background", 780, 520, "png"},
        {"information/background", 960, 680, "png"},
        {"donation/background", 720, 514, "png"},
        {"msgbox/iconstrip", 192, 16, "bmp"},
    };
    const PictureCase buttons[] = {
        {"search", 160, 39, "png"},         {"journal", 80, 39, "png"},
        {"goodies", 68, 36, "png"},         {"close", 65, 16, "jpeg"},
        {"ribbon", 40, 48, "png"},          {"credits", 159, 30, "png"},
        {"information-close", 65, 17, "jpeg"}, {"topic-howwhy", 99, 27, "png"},
        {"topic-interpreting", 99, 27, "png"}, {"topic-analysis", 99, 27, "png"},
        {"topic-freud", 99, 27, "png"},     {"topic-sleep", 99, 27, "png"},
        {"topic-colors", 99, 27, "png"},    {"donation-info", 65, 16, "png"},
        {"donation-close", 65, 16, "png"},
    };
    // Each button expands into buttons/<name>/normal, hover and down, all sharing the button's
    // size and format.
    for (const PictureCase& b : buttons)
        for (const char* state : {"normal", "hover", "down"})
            cases.push_back({"buttons/" + b.name + "/" + state, b.width, b.height, b.format});
    for (const std::string& t : kToolbarNames)
        cases.push_back({t, 16, 16, "png"});
    for (const char* w : {"main", "journal", "credits", "about"})
        for (int size : {16, 32})
            cases.push_back({std::string("icons/") + w + "/" + std::to_string(size), size, size, "png"});
    return cases;
}

// Compares only the leading signature bytes: the eight-byte PNG signature, or FF D8 FF for JPEG.
// Any other format string falls through to the bitmap check for "BM".
bool hasFormat(const QByteArray& b, const std::string& format)
{
    if (format == "png")
        return b.startsWith("\x89PNG\r\n\x1a\n");
    if (format == "jpeg")
        return b.startsWith("\xFF\xD8\xFF");
    return b.startsWith("BM");
}

TEST(Pictures, EachHasItsSizeAndFormat)
{
    const std::vector<PictureCase> cases = pictureCases();
    // The program has exactly these pictures, and the windows' carriers.
    QStringList listed{"main/carrier", "information/carrier", "donation/carrier"};
    // The expected names are the 74 pictures plus the three carriers. The two loops below compare
    // that list with the shipped names in both directions, so both an extra and a missing asset
    // fail.
    for (const PictureCase& c : cases)
        listed << QString::fromStdString(c.name);
    const QStringList shipped = assets::names();
    for (const QString& n : shipped)
        EXPECT_TRUE(listed.contains(n)) << n.toStdString() << " is not listed here";
    for (const QString& n : listed)
        EXPECT_TRUE(shipped.contains(n)) << n.toStdString() << " is missing";
    for (const PictureCase& c : cases) {
        // SCOPED_TRACE labels every failure with the picture's name. Because ASSERT_FALSE sits
        // inside the loop, the first empty or undecodable picture ends the whole test.
        SCOPED_TRACE(c.name);
        const QString name = QString::fromStdString(c.name);
        const QByteArray bytes = assets::bytes(name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(hasFormat(bytes, c.format));
        const QImage img = assets::image(name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(c.width, c.height));
    }
}

TEST(Pictures, LargePicturesHave32BitsAndToolbarHasAlpha)
{
    // The splash and the three window backgrounds must load with 32 bits per pixel.
    for (const char* name : {"splash", "main/background", "information/background", "donation/background"})
        EXPECT_EQ(assets::image(QString::fromLatin1(name)).depth(), 32) << name;
    for (const QString& t : assets::toolbarNames()) {
        const QImage img = assets::image(t);
        EXPECT_TRUE(img.hasAlphaChannel()) << t.toStdString();
        // a transparent corner and something drawn
        bool drawn = false;
        // Scans all 256 pixels of the 16×16 icon. Once one fully opaque pixel is found, the
        // short-circuit skips the remaining pixel reads.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn = drawn || qAlpha(img.pixel(x, y)) == 255;
        EXPECT_TRUE(drawn) << t.toStdString();
    }
    QStringList inOrder;
    for (const std::string& t : kToolbarNames)
        inOrder << QString::fromStdString(t);
    // Joining both lists with spaces compares them as ordered strings, so a failure prints both
    // orders in full.
    EXPECT_EQ(assets::toolbarNames().join(u' ').toStdString(), inOrder.join(u' ').toStdString());
}

TEST(Pictures, EveryNameResolvesAndUnknownNamesGiveNothing)
{
    const QStringList names = assets::names();
    // The bound is 77: 5 large pictures including the strip, 45 button states, 16 toolbar icons, 8
    // window icons and 3 carriers.
    EXPECT_GE(names.size(), 5 + 15 * 3 + 16 + 8 + 3);
    for (const QString& n : names) {
        EXPECT_TRUE(assets::contains(n)) << n.toStdString();
        EXPECT_FALSE(assets::bytes(n).isEmpty()) << n.toStdString();
    }
    EXPECT_TRUE(names.contains("main/carrier"));
    EXPECT_FALSE(assets::contains(u"main/nothing"));
    EXPECT_TRUE(assets::bytes(u"main/nothing").isEmpty());
    // The 192-pixel-wide strip holds twelve 16-pixel pictures at indexes 0 to 11. Index 12 is one
    // past the end, and both it and -1 must give a null image, as must the empty name.
    EXPECT_TRUE(assets::image(u"").isNull());
    EXPECT_TRUE(assets::iconStripPicture(12).isNull());
    EXPECT_TRUE(assets::iconStripPicture(-1).isNull());
}

// --- the message box's icon strip -------------------------------------------------

constexpr QRgb kKey = 0xFF00FF00;

// Forces alpha to 0xFF before comparing, so a pure green pixel matches whatever alpha it was
// loaded with.
bool isKey(QRgb c)
{
    return (c | 0xFF000000u) == kKey;
}

TEST(IconStrip, IsAnEightBitBitmapWithAPalette)
{
    const QByteArray b = assets::bytes(u"msgbox/iconstrip");
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(u16(b, 28), 8) << "bits per pixel";
    EXPECT_EQ(u32(b, 30), 0u) << "uncompressed";
    // An uncompressed 8-bit bitmap with a palette is expected to load as an indexed image of at
    // most 256 colours.
    const QImage strip = assets::image(u"msgbox/iconstrip");
    EXPECT_EQ(strip.format(), QImage::Format_Indexed8);
    EXPECT_LE(strip.colorCount(), 256);
}

TEST(IconStrip, KeyColourSitsWhereThePicturesWantIt)
{
    for (int i = 0; i < assets::kIconStripCount; ++i) {
        SCOPED_TRACE(i + 1);
        // Converted to RGB32 so that pixel() returns colours directly rather than palette indexes.
        const QImage pic = assets::iconStripPicture(i).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(pic.size(), QSize(16, 16));
        int keys = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb c = pic.pixel(x, y);
                keys += isKey(c);
                // no pixel is almost the key: edges are crisp against it
                if (!isKey(c)) {
                    // Rejects greenish pixels (red below 60, green above 200, blue below 60) that
                    // are not exactly the key. A blended edge toward the key colour would fail
                    // here.
                    EXPECT_FALSE(qRed(c) < 60 && qGreen(c) > 200 && qBlue(c) < 60) << x << "," << y;
                }
            }
        // Only the first eight pictures are figures. Of their 256 pixels, more than 30 and fewer
        // than 230 must be key, and at least one corner must be key.
        if (i < 8) {
            EXPECT_GT(keys, 30) << "the figure stands on the key colour";
            EXPECT_LT(keys, 230) << "there is a figure";
            EXPECT_TRUE(isKey(pic.pixel(0, 0)) || isKey(pic.pixel(15, 0)) || isKey(pic.pixel(0, 15))
                        || isKey(pic.pixel(15, 15)));
        }
    }
    // Picture 8 is a frame. Its top row and left column are 0xCCCC99, sampled inner points are
    // key, and the centre pixel belongs to a cross whose red equals its blue.
    const QImage frame = assets::iconStripPicture(8).convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(frame.pixel(i, 0) & 0xFFFFFF, 0xCCCC99u);
        EXPECT_EQ(frame.pixel(0, i) & 0xFFFFFF, 0xCCCC99u);
    }
    EXPECT_TRUE(isKey(frame.pixel(2, 2)));
    EXPECT_TRUE(isKey(frame.pixel(8, 3)));
    EXPECT_FALSE(isKey(frame.pixel(7, 7))) << "the cross";
    EXPECT_EQ(qRed(frame.pixel(7, 7)), qBlue(frame.pixel(7, 7))) << "grey";

    // Pictures 9 and 10 are squares: key at the top-left and bottom-right corners, with colour at
    // (2, 8) and (8, 1).
    for (int i : {9, 10}) {
        const QImage square = assets::iconStripPicture(i).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(isKey(square.pixel(0, 0)) && isKey(square.pixel(15, 15))) << "corners";
        EXPECT_FALSE(isKey(square.pixel(2, 8)) || isKey(square.pixel(8, 1))) << "square";
    }
    // Picture 9 is the orange square. It has a white pixel at the top edge's middle, and at (2, 8)
    // red is above 200 and exceeds blue by more than 120.
    const QImage orange = assets::iconStripPicture(9).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(orange.pixel(8, 0) & 0xFFFFFF, 0xFFFFFFu) << "white rim";
    EXPECT_GT(qRed(orange.pixel(2, 8)), 200);
    EXPECT_GT(qRed(orange.pixel(2, 8)), qBlue(orange.pixel(2, 8)) + 120) << "orange";

    // Picture 11 must be a one-pixel 0x009900 border around a white interior, checked on all 256
    // pixels.
    const QImage box = assets::iconStripPicture(11).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool border = x == 0 || y == 0 || x == 15 || y == 15;
            EXPECT_EQ(box.pixel(x, y) & 0xFFFFFF, border ? 0x009900u : 0xFFFFFFu) << x << "," << y;
        }
}

// --- buttons ------------------------------------------------------------------------

TEST(Buttons, ThreeStatesOfOneSizeThatDiffer)
{
    // The button list comes from the asset names by chopping "/normal" (7 characters). A button
    // lacking a normal state is never listed.
    QStringList buttons;
    for (const QString& n : assets::names())
        if (n.startsWith("buttons/") && n.endsWith("/normal"))
            buttons << n.chopped(7);
    EXPECT_EQ(buttons.size(), 15);
    for (const QString& b : buttons) {
        SCOPED_TRACE(b.toStdString());
        const QImage normal = assets::image(b + "/normal");
        const QImage hover = assets::image(b + "/hover");
        const QImage down = assets::image(b + "/down");
        ASSERT_FALSE(normal.isNull() || hover.isNull() || down.isNull());
        EXPECT_EQ(hover.size(), normal.size());
        EXPECT_EQ(down.size(), normal.size());
        // QImage equality compares pixels, so the three states must actually differ in content,
        // not just be separate files.
        EXPECT_NE(hover, normal);
        EXPECT_NE(down, normal);
        EXPECT_NE(down, hover);
        // Checking only FF D8 is enough to tell JPEG from PNG here. Exactly the two close buttons
        // may be JPEG, as in pictureCases.
        const bool jpeg = assets::bytes(b + "/normal").startsWith("\xFF\xD8");
        EXPECT_EQ(jpeg, b == "buttons/close" || b == "buttons/information-close");
    }
}

// --- files on disk: icon theme, desktop entry, and the generator ---------------------

QString sourceDir()
{
    // This is empty when the variable is unset; the installed-files test asserts that it is not.
    return qEnvironmentVariable("DD_SOURCE_DIR");
}

TEST(InstalledFiles, ApplicationIconInEverySizeAndDesktopEntry)
{
    ASSERT_FALSE(sourceDir().isEmpty());
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // A missing or unreadable file gives a null image of size 0×0, so it fails the size check
        // for that n.
        const QImage icon(sourceDir() + QStringLiteral("/assets/icons/hicolor/%1x%1/apps/dreamdict.png").arg(n));
        EXPECT_EQ(icon.size(), QSize(n, n)) << n;
        EXPECT_TRUE(icon.hasAlphaChannel()) << n;
    }
    QFile desktop(sourceDir() + "/assets/dreamdict.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    // lines.value(0) returns an empty string if the file is empty, so the header check fails
    // instead of indexing out of range.
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    for (const char* line : {"Name=Dream Dictionary", "Exec=dreamdict", "Icon=dreamdict",
                             "Categories=Utility;", "Type=Application"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

// Lists regular files in every subdirectory as paths relative to root, then sorts them. Two trees
// can then be compared as lists whatever order the iterator visits them in.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Runs the generator into a temporary directory and requires its output to match the committed
// assets, both as a set of files and in each file's content.
TEST(Generator, RedrawsTheCommittedFiles)
{
    const QString artgen = qEnvironmentVariable("DD_ARTGEN");
    ASSERT_FALSE(artgen.isEmpty()) << "DD_ARTGEN names the generator";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // The generator is a build tool, not part of the program: under the
    // sanitizer build its leak check at exit can race with Qt's image worker
    // threads still tearing down and crash LeakSanitizer's own tracer. Address
    // and behaviour checks stay on; only the exit-time leak scan is skipped.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The environment is changed only when ASAN_OPTIONS is already set. The appended entry follows
    // a colon, as the option list expects.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    run.setProcessEnvironment(env);
    run.start(artgen, {out.path()});
    // Waits at most 240 seconds; a timeout fails the test, as does a crash or a nonzero exit code.
    ASSERT_TRUE(run.waitForFinished(240000));
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0);

    const QString committed = sourceDir() + "/assets";
    const QStringList generated = filesUnder(out.path());
    QStringList expected;
    // Only these parts of the committed assets directory come from the generator, so other files
    // kept there are left out of the comparison.
    for (const QString& f : filesUnder(committed))
        if (f.startsWith("images/") || f.startsWith("icons/") || f == "images.qrc" || f == "dreamdict.desktop")
            expected << f;
    EXPECT_EQ(generated, expected) << "the same set of files";
    for (const QString& f : generated) {
        QFile a(out.path() + "/" + f);
        QFile b(committed + "/" + f);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << f.toStdString();
        const QByteArray drawn = a.readAll();
        const QByteArray kept = b.readAll();
        // Identical files pass straight away. Non-PNG files must match exactly. PNGs whose bytes
        // differ are decoded and compared pixel by pixel below.
        if (drawn == kept || !f.endsWith(QLatin1String(".png"))) {
            EXPECT_TRUE(drawn == kept) << f.toStdString() << " differs from the committed file";
            continue;
        }
        // Qt blends with the vector units the processor has, chosen as it
        // runs, and they round differently: a picture drawn on another
        // processor may differ by one step in a few pixels, never more.
        const QImage x = QImage::fromData(drawn).convertToFormat(QImage::Format_ARGB32);
        const QImage y = QImage::fromData(kept).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(x.size(), y.size()) << f.toStdString();
        int worst = 0, pixels = 0;
        for (int row = 0; row < x.height(); ++row) {
            for (int col = 0; col < x.width(); ++col) {
                const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
                // A pixel's difference is its largest channel difference, alpha included. worst
                // tracks the maximum over the picture, and pixels counts every pixel that differs
                // at all.
                const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                worst = std::max(worst, d);
                pixels += d > 0;
            }
        }
        EXPECT_LE(worst, 1) << f.toStdString() << " differs from the committed file by up to " << worst << " in "
                            << pixels << " pixels";
        // The allowance is max(8, 1% of the area). For a 780×520 background that is 405600 / 100 =
        // 4056 pixels; for a 16×16 icon, 256 / 100 = 2, so 8 applies.
        EXPECT_LE(pixels, std::max(8, x.width() * x.height() / 100)) << f.toStdString() << ": " << pixels << " pixels differ";
    }
}

} // namespace
