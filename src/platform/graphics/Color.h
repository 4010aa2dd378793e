#pragma once
// Colours as the program stores them: a 32-bit value 0x00BBGGRR.

#include <QColor>

#include <cstdint>

namespace platform {

using ColorRef = std::uint32_t;

constexpr ColorRef RGB(int r, int g, int b)
{
    return std::uint32_t(r & 0xFF) | (std::uint32_t(g & 0xFF) << 8) | (std::uint32_t(b & 0xFF) << 16);
}
constexpr int redOf(ColorRef c) { return int(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return int((c >> 16) & 0xFF); }

// System colours: as a colour setting each names whatever the desktop uses
// for that part of a window (0x80000000 plus the colour's number); this
// program draws each as one fixed colour of the usual desktop scheme.
inline constexpr ColorRef vbButtonFace = 0x8000000F;          // 15, button face
inline constexpr ColorRef vbMenuBar = 0x80000004;             // 4, menu background
inline constexpr ColorRef vbInactiveCaptionText = 0x80000013; // 19, inactive caption text
inline constexpr ColorRef kButtonFaceColour = RGB(240, 240, 240);
inline constexpr ColorRef kMenuColour = RGB(240, 240, 240);
inline constexpr ColorRef kInactiveCaptionTextColour = RGB(216, 228, 248);
constexpr ColorRef resolvedColor(ColorRef c)
{
    switch (c) {
    case vbButtonFace: return kButtonFaceColour;
    case vbMenuBar: return kMenuColour;
    case vbInactiveCaptionText: return kInactiveCaptionTextColour;
    default: return c;
    }
}

inline QColor toQColor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// QImage's 32-bit pixel (0xAARRGGBB) to and from a colour.
constexpr ColorRef fromArgb(std::uint32_t argb)
{
    return RGB(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF));
}
constexpr std::uint32_t toArgb(ColorRef c)
{
    return 0xFF000000u | (std::uint32_t(redOf(c)) << 16) | (std::uint32_t(greenOf(c)) << 8) | std::uint32_t(blueOf(c));
}

} // namespace platform
