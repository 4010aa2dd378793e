#pragma once
// Mouse and key notifications as the windows receive them.

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

// Button: 1 left, 2 right, 4 middle (the held buttons for a move, the
// changed button for a press or release). Shift: 1 Shift, 2 Ctrl, 4 Alt.
// X and Y: the position relative to the receiver's top-left corner, in the
// receiver's scale. Held: every button down once the event is done, in the
// bits of Button, so that a press can tell whether another button was down.
// Handlers get the arguments by reference.
struct MouseArgs {
    short Button = 0;
    short Held = 0;
    short Shift = 0;
    float X = 0;
    float Y = 0;
};

enum MouseButtonBits : short { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftBits : short { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

short buttonBits(Qt::MouseButtons buttons);
short shiftBits(Qt::KeyboardModifiers modifiers);

// The arguments of a mouse event; `unitsPerPixel` converts the position to
// the receiver's scale (1 for pixels, 15 for twips at 96 DPI).
MouseArgs mouseArgs(const QMouseEvent* event, double unitsPerPixelX, double unitsPerPixelY);

// A release of the left button inside the receiver's rectangle completes a
// click, unless it is the release handed back after the window manager's
// move loop.
bool completesClick(const QMouseEvent* release, const QRect& receiver);

// Alt (without Ctrl) with a key that types a character, which no menu or
// shortcut took: a mnemonic that nothing uses. Editors type nothing for it.
bool isUnusedMnemonic(const QKeyEvent* event);

// While one of these lives, releases end a system move and complete no click.
class ReleaseAfterSystemMove {
public:
    ReleaseAfterSystemMove();
    ~ReleaseAfterSystemMove();
    ReleaseAfterSystemMove(const ReleaseAfterSystemMove&) = delete;
    ReleaseAfterSystemMove& operator=(const ReleaseAfterSystemMove&) = delete;
    static bool active();
};

} // namespace platform
