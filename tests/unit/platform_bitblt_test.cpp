/*
 * Tests for the drawing layer's versions of classic GDI calls on in-memory bitmaps. colourDc fills
 * small 4 x 4 colour contexts from row-major pixel lists, and pixelsOf reads them back, so whole
 * images compare as vectors. The cases cover raster-operation blits between colour and monochrome
 * contexts, the message box's key-colour copy built on them, raw bitmap bytes, bitmap selection
 * and sharing, Picture ownership, and region frames and rounded rectangles.
 */
#include "platform/graphics/Gdi.h"
#include "msgbox/IconDrawing.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

constexpr ColorRef K = RGB(0, 255, 0);     // key colour
constexpr ColorRef R = RGB(200, 30, 10);
constexpr ColorRef G = RGB(0, 153, 0);     // a green that is not the key
constexpr ColorRef Y = RGB(255, 255, 204); // box colour
constexpr ColorRef W = RGB(255, 255, 255);

// A 4 x 4 colour context filled from a row-major list.
DeviceContext colourDc(std::initializer_list<ColorRef> pixels)
{
    DeviceContext dc = DeviceContext::onBitmap(Bitmap::colour(4, 4));
    int i = 0;
    for (ColorRef c : pixels) {
        // The index maps row-major onto 4 columns: i = 5 lands at (1, 1), i = 13 at (1, 3). A
        // shorter list, even an empty one, leaves the remaining pixels as created.
        dc.bitmap().setPixel(i % 4, i / 4, c);
        ++i;
    }
    return dc;
}

// Reads rows top to bottom in the order colourDc fills them, so results compare directly with its
// lists.
std::vector<ColorRef> pixelsOf(const DeviceContext& dc)
{
    std::vector<ColorRef> out;
    for (int y = 0; y < dc.bitmap().height(); ++y)
        for (int x = 0; x < dc.bitmap().width(); ++x)
            out.push_back(dc.bitmap().pixel(x, y));
    return out;
}

} // namespace

TEST(BitBlt, RasterOperationsOnColour)
{
    // The expected colours follow channel by channel. NOTSRCCOPY gives 255 minus the source, so
    // 200 becomes 55. SRCAND ANDs, so 0xF0 & 0x3C = 0x30. SRCINVERT XORs, so 0xFF ^ 0x0F = 0xF0.
    struct Case {
        std::uint32_t rop;
        ColorRef dst, src, expected;
    } cases[] = {
        {SRCCOPY, RGB(1, 2, 3), RGB(200, 100, 50), RGB(200, 100, 50)},
        {NOTSRCCOPY, RGB(1, 2, 3), RGB(200, 100, 50), RGB(55, 155, 205)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x00), RGB(0x30, 0x0C, 0x00)},
        {SRCINVERT, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x0F), RGB(0xCC, 0x33, 0xF0)},
    };
    for (const Case& c : cases) {
        DeviceContext dst = colourDc({c.dst, c.dst, c.dst, c.dst});
        DeviceContext src = colourDc({c.src, c.src, c.src, c.src});
        // A 2 x 1 block at x = 1 covers only columns 1 and 2, so columns 0 and 3 must keep the
        // destination colour.
        ASSERT_TRUE(BitBlt(dst, 1, 0, 2, 1, src, 0, 0, c.rop));
        EXPECT_EQ(GetPixel(dst, 0, 0), c.dst) << std::hex << c.rop << " outside the block";
        EXPECT_EQ(GetPixel(dst, 1, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(GetPixel(dst, 2, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(GetPixel(dst, 3, 0), c.dst) << std::hex << c.rop << " outside the block";
    }
}

TEST(BitBlt, ColourToMonochromeByBackgroundAndBack)
{
    DeviceContext src = colourDc({K, R, K, G,  R, K, G, K,  K, K, K, K,  W, G, R, K});
    DeviceContext mask = CreateCompatibleDC(src);
    SelectObject(mask, CreateBitmap(4, 4, 1, 1));
    // The source's background colour decides the mask: K pixels become 1 and every other colour 0,
    // including G, which is green but not K.
    SetBkColor(src, K);
    ASSERT_TRUE(BitBlt(mask, 0, 0, 4, 4, src, 0, 0, SRCCOPY));
    EXPECT_EQ(pixelsOf(mask), (std::vector<ColorRef>{1, 0, 1, 0,  0, 1, 0, 1,  1, 1, 1, 1,  0, 0, 0, 1}));

    // A mask copied onto colour: 1 is all bits set, 0 all bits clear.
    DeviceContext back = colourDc({R, R, R, R, R, R, R, R, R, R, R, R, R, R, R, R});
    // Each 1 comes back as white and each 0 as black, whatever the destination held.
    ASSERT_TRUE(BitBlt(back, 0, 0, 4, 4, mask, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(back, 0, 0), W);
    EXPECT_EQ(GetPixel(back, 1, 0), RGB(0, 0, 0));

    // NOTSRCCOPY between masks inverts the bits.
    DeviceContext inverse = CreateCompatibleDC(src);
    SelectObject(inverse, CreateBitmap(4, 4, 1, 1));
    BitBlt(inverse, 0, 0, 4, 4, mask, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(pixelsOf(inverse), (std::vector<ColorRef>{0, 1, 0, 1,  1, 0, 1, 0,  0, 0, 0, 0,  1, 1, 1, 0}));
}

// The message box's masked copy is built from the raster operations alone
// (no shortcut), so it proves them working together.
TEST(BitBlt, MaskedCopyKeepsDestinationUnderKeyColourOnly)
{
    DeviceContext src = colourDc({K, R, K, G,  R, K, G, K,  K, K, K, K,  W, G, R, K});
    DeviceContext dest = colourDc({Y, Y, Y, Y,  Y, Y, Y, Y,  Y, Y, Y, Y,  Y, Y, Y, Y});
    // Wherever src holds K, the yellow destination stays. Every other pixel takes the source
    // colour, W and G included.
    msgbox::TransparentCopy(dest, src, QRect(0, 0, 4, 4), 0, 0, K);
    EXPECT_EQ(pixelsOf(dest), (std::vector<ColorRef>{Y, R, Y, G,  R, Y, G, Y,  Y, Y, Y, Y,  W, G, R, Y}));

    // Doing it again over the result changes nothing.
    const std::vector<ColorRef> once = pixelsOf(dest);
    msgbox::TransparentCopy(dest, src, QRect(0, 0, 4, 4), 0, 0, K);
    EXPECT_EQ(pixelsOf(dest), once);
}

TEST(Bitmap, BitsReadAsBlueGreenRedZero)
{
    Bitmap b = Bitmap::colour(2, 1);
    b.setPixel(0, 0, RGB(0x11, 0x22, 0x33));
    b.setPixel(1, 0, RGB(0xAA, 0xBB, 0xCC));
    // Each pixel gives four bytes: blue, green, red, then zero. The count cuts the copy short, so
    // 5 bytes stop inside the second pixel.
    EXPECT_EQ(GetBitmapBits(b, 8), QByteArray("\x33\x22\x11\x00\xCC\xBB\xAA\x00", 8));
    EXPECT_EQ(GetBitmapBits(b, 5), QByteArray("\x33\x22\x11\x00\xCC", 5));
    EXPECT_EQ(GetBitmapBits(b, 100).size(), 8) << "never more than the bitmap holds";
}

TEST(Bitmap, CompatibleBitmapFollowsTheSelectedFormat)
{
    const DeviceContext fresh = DeviceContext::memory();
    EXPECT_TRUE(CreateCompatibleBitmap(fresh, 2, 2).isMonochrome()) << "a fresh memory context holds a 1x1 mask";
    const DeviceContext colour = colourDc({});
    EXPECT_FALSE(CreateCompatibleBitmap(colour, 2, 2).isMonochrome());

    // Selecting hands the previous bitmap back, and drawing through the
    // context reaches whoever else holds the bitmap.
    DeviceContext dc = DeviceContext::memory();
    Bitmap mine = Bitmap::colour(3, 3);
    // The previous bitmap returned is the monochrome one a fresh memory context starts with. Mine
    // stays shared with dc, so SetPixel through dc shows in mine.
    const Bitmap previous = SelectObject(dc, mine);
    EXPECT_TRUE(previous.isMonochrome());
    SetPixel(dc, 1, 1, R);
    EXPECT_EQ(mine.pixel(1, 1), R);
}

TEST(Picture, TakesTheBitmapOver)
{
    Picture picture;
    {
        Bitmap b = Bitmap::colour(16, 16);
        b.setPixel(3, 4, G);
        // The move happens in an inner scope, so the picture must still hold the pixels after b is
        // gone.
        picture = BitmapToPicture(std::move(b));
    }
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(fromArgb(picture.image().pixel(3, 4)), G);
    EXPECT_TRUE(Picture::fromFile("not an image").isNull());
}

TEST(Drawing, FrameRgnWithStrokesAsLargeAsTheRegionFillsIt)
{
    DeviceContext dc = DeviceContext::onBitmap(Bitmap::colour(12, 12));
    const Region region = Region::roundRect(0, 2, 10, 11, 4, 4);
    // The region spans columns 0 to 9 and rows 2 to 10. Strokes of 12 by 12 are wider than that,
    // so the frame covers every inside pixel and nothing outside it.
    FrameRgn(dc, region, CreateSolidBrush(R), 12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(GetPixel(dc, x, y) == R, region.contains(x, y)) << x << "," << y;

    // A thin frame leaves the inside alone.
    DeviceContext thin = DeviceContext::onBitmap(Bitmap::colour(12, 12));
    FrameRgn(thin, Region::rect(1, 1, 9, 9), CreateSolidBrush(R), 1, 1);
    EXPECT_EQ(GetPixel(thin, 1, 1), R);
    EXPECT_EQ(GetPixel(thin, 8, 8), R);
    // The rectangle covers pixels 1 to 8, and a 1-pixel frame paints only its edge. (4, 4) keeps
    // the black the new bitmap started with.
    EXPECT_EQ(GetPixel(thin, 4, 4), RGB(0, 0, 0));
}

TEST(Drawing, RoundRectFillsWithBrushAndOutlinesWithPen)
{
    DeviceContext dc = DeviceContext::onBitmap(Bitmap::colour(20, 20));
    SelectObject(dc, CreateSolidBrush(Y));
    SelectObject(dc, CreatePen(RGB(0, 0, 0)));
    FillRect(dc, QRect(0, 0, 20, 20), CreateSolidBrush(R));
    // The pen outlines and the selected Y brush fills. Right 17 and bottom 15 are exclusive, and
    // the 6 x 6 corners leave (2, 2) with the red background.
    RoundRect(dc, 2, 2, 17, 15, 6, 6);
    EXPECT_EQ(GetPixel(dc, 9, 2), RGB(0, 0, 0)) << "top edge";
    EXPECT_EQ(GetPixel(dc, 17, 9), R) << "right is exclusive";
    EXPECT_EQ(GetPixel(dc, 16, 9), RGB(0, 0, 0)) << "last column is the edge";
    EXPECT_EQ(GetPixel(dc, 9, 9), Y) << "inside";
    EXPECT_EQ(GetPixel(dc, 2, 2), R) << "corner cut";
}
