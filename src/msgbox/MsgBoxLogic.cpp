/*
 * Turns the message box's flag word into its buttons, icon and default button, and works out the
 * box's geometry and shadow colours without touching any window. Every function here depends only
 * on its arguments. BlendColor can raise a range error, and ShadeAlpha reaches the same error by
 * calling BlendColor first. msgFrm lays out the button row with buttonsFor, buttonCountFor and
 * buttonLefts, and places and draws the pointer with placeNearPoint and the two triangle
 * functions.
 */
#include "msgbox/MsgBoxLogic.h"

#include "platform/RuntimeError.h"

#include <cmath>

namespace msgbox {

std::vector<ButtonChoice> buttonsFor(std::int32_t flags, const QString& btn1, const QString& btn2, const QString& btn3)
{
    // Only bits 0-2 choose the set. Each entry is slot, caption and result, and every Cancel
    // returns 2, which LayoutButtons turns into the Escape button.
    switch (flags & 7) {
    case BtnOKCancel: return {{0, "OK", 1}, {1, "Cancel", 2}};
    case BtnAbortRetryIgnore: return {{0, "Abort", 3}, {1, "Retry", 4}, {2, "Ignore", 5}};
    case BtnYesNoCancel: return {{0, "Yes", 6}, {1, "No", 7}, {2, "Cancel", 2}};
    case BtnYesNo: return {{0, "Yes", 6}, {1, "No", 7}};
    case BtnRetryCancel: return {{0, "Retry", 4}, {1, "Cancel", 2}};
    case BtnCustom: {
        std::vector<ButtonChoice> out;
        const QString* texts[] = {&btn1, &btn2, &btn3};
        // Slots keep their positions: with only btn1 and btn3 set, the result holds slots 0 and 2
        // with results 1 and 3, and slot 1 stays empty.
        for (int i = 0; i < 3; ++i)
            if (!texts[i]->isEmpty())
                out.push_back({i, *texts[i], short(i + 1)});
        if (out.empty())
            out.push_back({0, "OK", 1});
        return out;
    }
    default: // BtnOK, and 7, which has no set of its own
        return {{0, "OK", 1}};
    }
}

int buttonCountFor(std::int32_t flags, const QString& btn1, const QString& btn2, const QString& btn3)
{
    // Counts up to the last non-empty text, not the number of texts. With btn1 empty and btn3 set
    // it gives 3, so buttonLefts lays out three places while only slot 2 is filled. An all-empty
    // custom set gives 1, the place of buttonsFor's fallback OK.
    if ((flags & 7) == BtnCustom) {
        if (!btn3.isEmpty())
            return 3;
        if (!btn2.isEmpty())
            return 2;
        return 1;
    }
    return int(buttonsFor(flags, btn1, btn2, btn3).size());
}

std::array<double, 3> buttonLefts(int n, double fw)
{
    constexpr double W = 1200;
    std::array<double, 3> left{0, 1815, 3495}; // the design places
    switch (n) {
    case 1:
        // One button is centred: a frame 4800 wide gives (4800 - 1200) / 2 = 1800.
        left[0] = (fw - W) / 2;
        break;
    case 2:
        // The first button is centred on the left third and the second mirrors it from the right
        // edge: fw 4800 gives 1000 and 4800 - 1000 - 1200 = 2600.
        left[0] = fw / 3 - W / 2;
        left[1] = fw - left[0] - W;
        break;
    case 3:
        // left[1] still holds 1815 here, so left[0] is always (1815 - 1200) / 2 = 307.5 whatever
        // fw is, and the third button mirrors that gap from the right edge.
        left[0] = (left[1] - W) / 2; // from button 2's design place, before it moves
        left[1] = (fw - W) / 2;
        left[2] = fw - W - left[0];
        break;
    // Any other n returns the design places untouched.
    default:
        break;
    }
    return left;
}

int iconPictureFor(std::int32_t flags)
{
    // Only bits 4-6 count. The returned numbers are picture indices in the icon strip, not the
    // flag order.
    switch (flags & 0x70) {
    case IconCritical: return 1;
    case IconQuestion: return 4;
    case IconExclamation: return 2;
    case IconInformation: return 3;
    case IconPeople: return 5;
    case IconKeys: return 6;
    case IconSearch: return 7;
    default: return 0;
    }
}

short defaultButtonFor(std::int32_t flags, short previous)
{
    // 0 gives button 1, 256 gives 2, 512 gives 3; 768 falls to the default and keeps `previous`.
    switch (flags & 0x300) {
    case DefaultBtn1: return 1;
    case DefaultBtn2: return 2;
    case DefaultBtn3: return 3;
    default: return previous;
    }
}

int roundHalfEven(double v)
{
    // For example, 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode: to even
}

Placement placeNearPoint(QPoint p, int sw, int sh, int SW, int SH)
{
    // The quadrant is found by comparing the point with the screen's halves, and a point exactly
    // on a half counts as top or left. For example, p (100, 50) on a 1920 x 1080 screen gives
    // corner 4, left 58, top 50.
    const double halfW = sw / 2.0;
    const double halfH = sh / 2.0;
    if (p.x() <= halfW && p.y() <= halfH)
        return {4, p.x() - 42, p.y()};
    if (p.x() > halfW && p.y() <= halfH)
        return {2, p.x() + 42 - SW, p.y()};
    if (p.x() > halfW && p.y() > halfH)
        return {1, p.x() + 42 - SW, p.y() - SH};
    // Bottom left also takes every remaining case: x at or left of the half with y below it.
    return {3, p.x() - 42, p.y() - SH};
}

Triangle outerPointer(short corner, int SW, int SH)
{
    // Corner 4 and any unknown code both use the top-left triangle.
    switch (corner) {
    case 1: return {{QPoint(SW - 61, SH - 34), QPoint(SW - 36, SH - 34), QPoint(SW - 36, SH - 9)}};
    case 2: return {{QPoint(SW - 58, 20), QPoint(SW - 38, 20), QPoint(SW - 38, 0)}};
    case 3: return {{QPoint(41, SH - 34), QPoint(66, SH - 34), QPoint(41, SH - 9)}};
    default: return {{QPoint(40, 20), QPoint(60, 20), QPoint(40, 0)}};
    }
}

Triangle innerPointer(short corner, int SW, int SH)
{
    // Each inner triangle lies a pixel or two inside its outer one. MakePointerRegion frames the
    // outer one in black and the inner one in the box colour, which leaves a dark outline.
    switch (corner) {
    case 1: return {{QPoint(SW - 62, SH - 35), QPoint(SW - 37, SH - 35), QPoint(SW - 37, SH - 11)}};
    case 2: return {{QPoint(SW - 59, 22), QPoint(SW - 39, 22), QPoint(SW - 39, 2)}};
    case 3: return {{QPoint(41, SH - 35), QPoint(66, SH - 35), QPoint(42, SH - 11)}};
    default: return {{QPoint(41, 21), QPoint(59, 21), QPoint(41, 3)}};
    }
}

// For d 20, e 0: (5100 + 128) / 256 = 20, so the opacity is 235, which keeps 20/255 of the colour
// against BlendColor's 20/256.
int ShadeAlpha(int d, int e)
{
    // Called only for its throw; the colour it returns is discarded.
    BlendColor(0, 0, d, e); // the range check
    // Black over c at opacity A leaves c * (255 - A) / 255, and the design
    // keeps c * (d + e) / 256.
    return 255 - (255 * (d + e) + 128) / 256;
}

platform::ColorRef BlendColor(platform::ColorRef a, platform::ColorRef b, int d, int e)
{
    // wa weights a and wb weights b. For d 20, e 10 they are 30 and 236; with b black a channel of
    // 200 becomes 200 * 30 / 256 = 23.
    const int wa = d + e;
    const int wb = 256 - d;
    if (wa < 0 || wa > 255 || wb < 0 || wb > 255)
        throw platform::RuntimeError(
            QStringLiteral("Shadow"),
            QStringLiteral("the shadow intensity is out of range (it must lie between -20 and 75)"));
    // Channels of the signed 32-bit value, divided truncating towards zero.
    const auto channel = [](platform::ColorRef v, int shift) {
        const std::int32_t s = static_cast<std::int32_t>(v);
        return shift == 0 ? (s & 255) : ((s / (shift == 8 ? 256 : 65536)) & 255);
    };
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = i * 8;
        out[i] = (channel(a, shift) * wa + channel(b, shift) * wb) / 256;
    }
    return platform::RGB(out[0], out[1], out[2]);
}

} // namespace msgbox
