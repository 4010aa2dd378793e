#pragma once
// The message box's rules that need no window: what the flags select, where
// the buttons go, where the box stands beside a point, the pointer's
// triangles and the shadow's colour blend.

#include "platform/graphics/Color.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace msgbox {

// MsgBoxFlags: bits 0-2 the button set, bits 4-6 the icon, bits 8-9 the
// default button; other bits are ignored.
enum MsgBoxFlags : std::int32_t {
    BtnOK = 0, BtnOKCancel = 1, BtnAbortRetryIgnore = 2, BtnYesNoCancel = 3, BtnYesNo = 4,
    BtnRetryCancel = 5, BtnCustom = 6,
    IconCritical = 16, IconQuestion = 32, IconExclamation = 48, IconInformation = 64,
    IconPeople = 80, IconKeys = 96, IconSearch = 112,
    DefaultBtn1 = 0, DefaultBtn2 = 256, DefaultBtn3 = 512,
};

struct ButtonChoice {
    int slot;        // 0, 1 or 2: which of the three buttons
    QString caption;
    short result;
};

// The buttons shown for the flags, left to right. For BtnCustom each text
// that is not empty gives its button (1, 2, 3 with results 1, 2, 3); with
// all three empty the box still needs a way out: one "OK" with result 1.
std::vector<ButtonChoice> buttonsFor(std::int32_t flags, const QString& btn1, const QString& btn2, const QString& btn3);

// How many places the row has: the number of buttons, or for BtnCustom the
// number of the last button whose text is not empty.
int buttonCountFor(std::int32_t flags, const QString& btn1, const QString& btn2, const QString& btn3);

// The left edges (twips, inside the frame) of the buttons of a row of n
// places in a frame FW twips wide; every button is 1200 twips wide.
std::array<double, 3> buttonLefts(int n, double frameWidthTwips);

// The icon strip's picture for the flags (1-7), or 0 for no icon.
int iconPictureFor(std::int32_t flags);

// The default button the flags ask for (1-3); `previous` for the bits 768.
short defaultButtonFor(std::int32_t flags, short previous);

// Where the box stands beside a point. P is in screen pixels; sw and sh the
// screen's size; SW and SH the form's inside. Corner codes: 1 bottom right,
// 2 top right, 3 bottom left, 4 top left: where the pointer sits.
struct Placement {
    short corner;
    int left;
    int top;
};
Placement placeNearPoint(QPoint p, int sw, int sh, int SW, int SH);

// Rounds to the nearest whole number, halves to even.
int roundHalfEven(double v);

// The pointer's outer and inner triangle for a corner code (form pixels);
// the first two points are the base, the third the tip.
struct Triangle {
    std::array<QPoint, 3> points;
};
Triangle outerPointer(short corner, int SW, int SH);
Triangle innerPointer(short corner, int SW, int SH);

// Mixes two colours: each channel (a * (d + e) + b * (256 - d)) / 256.
// Raises RuntimeError (an overflow) when d + e or 256 - d lies outside 0-255.
platform::ColorRef BlendColor(platform::ColorRef a, platform::ColorRef b, int d, int e);

// The same darkening done by a compositor: the opacity (0-255) of black that,
// laid over any colour, gives BlendColor(colour, black, d, e) within one step
// per channel. Raises the same error for the same out-of-range d and e.
int ShadeAlpha(int d, int e);

} // namespace msgbox
