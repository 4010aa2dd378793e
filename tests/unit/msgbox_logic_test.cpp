#include "msgbox/MsgBoxLogic.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace msgbox;
using platform::RGB;

namespace {

QString captions(const std::vector<ButtonChoice>& buttons)
{
    QStringList out;
    for (const ButtonChoice& b : buttons)
        out << QStringLiteral("%1:%2=%3").arg(b.slot).arg(b.caption).arg(b.result);
    return out.join(' ');
}

} // namespace

TEST(MsgBoxFlags, DecodeButtonsIconsAndDefault)
{
    struct Case {
        std::int32_t flags;
        const char* buttons;
        int icon;
        short defaultButton;
    } cases[] = {
        {69, "0:Retry=4 1:Cancel=2", 3, 1}, // the not-found notice
        {0, "0:OK=1", 0, 1},
        {7, "0:OK=1", 0, 1},
        {1 + 16 + 256, "0:OK=1 1:Cancel=2", 1, 2},
        {2 + 32 + 512, "0:Abort=3 1:Retry=4 2:Ignore=5", 4, 3},
        {3 + 48, "0:Yes=6 1:No=7 2:Cancel=2", 2, 1},
        {4 + 80, "0:Yes=6 1:No=7", 5, 1},
        {96 + 0x1000, "0:OK=1", 6, 1},  // other bits are ignored
        {112 + 768, "0:OK=1", 7, 2},    // 768 keeps the previous default
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captions(buttonsFor(c.flags, "", "", "")).toStdString(), c.buttons) << c.flags;
        EXPECT_EQ(iconPictureFor(c.flags), c.icon) << c.flags;
        EXPECT_EQ(defaultButtonFor(c.flags, 2), c.defaultButton) << c.flags;
    }
}

TEST(MsgBoxFlags, CustomButtonsKeepTheirPlaces)
{
    EXPECT_EQ(captions(buttonsFor(6, "Go", "", "Stop")), "0:Go=1 2:Stop=3");
    EXPECT_EQ(buttonCountFor(6, "Go", "", "Stop"), 3);
    EXPECT_EQ(buttonCountFor(6, "", "Two", ""), 2);
    // No text at all: one "OK" so that the box can be closed.
    EXPECT_EQ(captions(buttonsFor(6, "", "", "")), "0:OK=1");
    EXPECT_EQ(buttonCountFor(6, "", "", ""), 1);
}

TEST(MsgBoxLayout, ButtonPlacesInAFrameOf4935Twips)
{
    const auto one = buttonLefts(1, 4935);
    EXPECT_DOUBLE_EQ(one[0], 1867.5);
    const auto two = buttonLefts(2, 4935);
    EXPECT_DOUBLE_EQ(two[0], 1045);
    EXPECT_DOUBLE_EQ(two[1], 2690);
    const auto three = buttonLefts(3, 4935);
    EXPECT_DOUBLE_EQ(three[0], 307.5);
    EXPECT_DOUBLE_EQ(three[1], 1867.5);
    EXPECT_DOUBLE_EQ(three[2], 3427.5);
}

TEST(MsgBoxPlacement, QuadrantsCornersAndPointerTips)
{
    const int sw = 1280, sh = 1024, SW = 359, SH = 160;
    struct Case {
        QPoint p;
        short corner;
        QPoint tip; // where the pointer's tip lands on the screen
    } cases[] = {
        {{100, 100}, 4, {98, 100}},
        {{1000, 100}, 2, {1004, 100}},
        {{1000, 900}, 1, {1006, 891}},
        {{100, 900}, 3, {99, 891}},
        {{640, 512}, 4, {638, 512}}, // the exact centre
    };
    for (const Case& c : cases) {
        const Placement place = placeNearPoint(c.p, sw, sh, SW, SH);
        EXPECT_EQ(place.corner, c.corner) << c.p.x() << "," << c.p.y();
        const QPoint tip = outerPointer(place.corner, SW, SH).points[2] + QPoint(place.left, place.top);
        EXPECT_EQ(tip, c.tip) << "corner " << c.corner;
    }
    // Not clamped to the screen.
    EXPECT_EQ(placeNearPoint({10, 10}, sw, sh, SW, SH).left, -32);
}

TEST(MsgBoxShadow, BlendColorWeightsAndOverflow)
{
    EXPECT_EQ(BlendColor(RGB(200, 100, 50), 0, 20, 18), RGB(29, 14, 7));
    EXPECT_EQ(BlendColor(RGB(200, 100, 50), 0, 180, 18), RGB(154, 77, 38));
    EXPECT_EQ(BlendColor(RGB(255, 255, 255), 0, 180, 18), RGB(197, 197, 197));
    EXPECT_EQ(BlendColor(RGB(255, 0, 0), RGB(0, 0, 255), 128, 0), RGB(127, 0, 127));
    // The shadow's weights run 20 to 180: Intensity must lie in -20..75.
    EXPECT_NO_THROW(BlendColor(RGB(1, 2, 3), 0, 20, -20));
    EXPECT_NO_THROW(BlendColor(RGB(1, 2, 3), 0, 180, 75));
    EXPECT_THROW(BlendColor(RGB(1, 2, 3), 0, 20, -21), platform::RuntimeError);
    EXPECT_THROW(BlendColor(RGB(1, 2, 3), 0, 180, 76), platform::RuntimeError);
    EXPECT_THROW(BlendColor(RGB(1, 2, 3), 0, 0, 0), platform::RuntimeError); // 256 - d does not fit a byte
}

// A compositor lays black at ShadeAlpha's opacity over whatever is behind:
// for every colour and every weight the shadow uses, the result must be the
// shadow's own formula within one step. The compositor's arithmetic is
// XRender's (pixman's): c * (255 - a) / 255, rounded.
TEST(MsgBoxShadow, ShadeAlphaMatchesTheFormulaOverAnyColour)
{
    const auto composited = [](int c, int alpha) {
        const int t = c * (255 - alpha) + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int d = 20; d <= 180; d += 20) {
        for (int e : {-20, 0, 18, 75}) {
            const int alpha = ShadeAlpha(d, e);
            for (int c = 0; c <= 255; ++c) {
                const int formula = int(BlendColor(RGB(c, 0, 0), 0, d, e) & 0xFF);
                ASSERT_LE(std::abs(composited(c, alpha) - formula), 1) << "c " << c << " d " << d << " e " << e;
            }
        }
    }
    EXPECT_EQ(ShadeAlpha(100, 18), 137);
    EXPECT_EQ(ShadeAlpha(180, 75), 1); // the lightest band at the highest intensity keeps almost all
    EXPECT_THROW(ShadeAlpha(20, -21), platform::RuntimeError);
    EXPECT_THROW(ShadeAlpha(180, 76), platform::RuntimeError);
}

TEST(MsgBoxPlacement, RoundsHalvesToEven)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(7.4), 7);
}
