#pragma once
// The journal window's design: window settings, its controls in twips
// (left, top, width, height as laid out in the form), the toolbar's buttons
// and the status bar's panels.

#include "platform/forms/Form.h"
#include "platform/statusbar/StatusPanel.h"
#include "platform/toolbar/ToolbarButton.h"

#include <array>

namespace journal::design {

// The window, outer size in twips.
inline constexpr double kFormWidth = 9960;
inline constexpr double kFormHeight = 7215;

using platform::Place;
inline constexpr Place kToolbar1{0, 0, 9960, 360};
inline constexpr Place kCombo1{6240, 0, 2775, 315};   // inside Toolbar1
inline constexpr Place kCombo2{9120, 0, 735, 315};    // inside Toolbar1
inline constexpr Place kRichTextBox1{0, 360, 9975, 6450};
inline constexpr Place kStatusBar1{0, 6840, 9960, 375};

// Buttons addressed by number (1-based, separators counted).
inline constexpr int kBoldButton = 7;
inline constexpr int kItalicButton = 8;
inline constexpr int kUnderlineButton = 9;
inline constexpr int kStrikeoutButton = 10;
inline constexpr int kLeftButton = 17;
inline constexpr int kCenterButton = 18;
inline constexpr int kRightButton = 19;

struct Button {
    const char16_t* key; // nullptr: a separator
    const char16_t* toolTip;
    int image;           // 1-based number in ImageList1
};
inline constexpr std::array<Button, 19> kButtons{{
    {u"Cut", u"Cut", 1},
    {u"Copy", u"Copy", 2},
    {u"Paste", u"Paste", 3},
    {u"Delete", u"Delete", 4},
    {u"Undo", u"Undo", 5},
    {nullptr, nullptr, 0},
    {u"Bold", u"Bold", 6},
    {u"Italic", u"Italic", 7},
    {u"Underline", u"Underline", 8},
    {u"Strikeout", u"Strikeout", 9},
    {nullptr, nullptr, 0},
    {u"FColor", u"Fore Colour", 10},
    {u"BColor", u"Back Colour", 11},
    {nullptr, nullptr, 0},
    {u"Bullet", u"Bullet", 12},
    {nullptr, nullptr, 0},
    {u"Left", u"Left Align", 13},
    {u"Center", u"Center Align", 14},
    {u"Right", u"Right Align", 15},
}};

// ImageList1 holds 16 pictures of 16 x 16 pixels; the toolbar uses the first 15.
inline constexpr int kImageCount = 16;

struct Panel {
    const char16_t* key; // nullptr: none
    platform::PanelStyle style;
    double width;        // twips
};
// The text panel's stored width is 4657 HIMETRIC (1/100 mm): 2640 twips.
inline constexpr std::array<Panel, 6> kPanels{{
    {u"status", platform::sbrText, 4657 * 1440.0 / 2540.0},
    {nullptr, platform::sbrCaps, 1440},
    {nullptr, platform::sbrNum, 1440},
    {nullptr, platform::sbrIns, 1440},
    {nullptr, platform::sbrDate, 1440},
    {nullptr, platform::sbrTime, 1440},
}};

} // namespace journal::design
