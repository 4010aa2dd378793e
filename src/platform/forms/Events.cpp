/*
 * Translates Qt mouse and key events into the program's bit masks and arguments. A shared counter
 * tracks whether a release belongs to a window manager's move loop, so that such a release
 * completes no click.
 */
#include "platform/forms/Events.h"

namespace platform {

short buttonBits(Qt::MouseButtons buttons)
{
    short bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= vbLeftButton;
    if (buttons & Qt::RightButton)
        bits |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        bits |= vbMiddleButton;
    return bits;
}

short shiftBits(Qt::KeyboardModifiers modifiers)
{
    short bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        bits |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        bits |= vbAltMask;
    return bits;
}

MouseArgs mouseArgs(const QMouseEvent* event, double unitsPerPixelX, double unitsPerPixelY)
{
    MouseArgs a;
    // Moves report the buttons held; presses and releases the one that changed.
    a.Button = event->type() == QEvent::MouseMove ? buttonBits(event->buttons()) : buttonBits(event->button());
    a.Held = buttonBits(event->buttons());
    a.Shift = shiftBits(event->modifiers());
    // The position is multiplied by units per pixel: at 15 twips per pixel, an x of 10 gives an X
    // of 150.
    a.X = float(event->position().x() * unitsPerPixelX);
    a.Y = float(event->position().y() * unitsPerPixelY);
    return a;
}

namespace {
// Counts the live ReleaseAfterSystemMove guards; nested guards raise it further, so active() stays
// true until the last guard is destroyed.
int& releasesAfterSystemMove()
{
    static int depth = 0;
    return depth;
}
} // namespace

ReleaseAfterSystemMove::ReleaseAfterSystemMove() { ++releasesAfterSystemMove(); }
ReleaseAfterSystemMove::~ReleaseAfterSystemMove() { --releasesAfterSystemMove(); }
bool ReleaseAfterSystemMove::active() { return releasesAfterSystemMove() > 0; }

bool completesClick(const QMouseEvent* release, const QRect& receiver)
{
    return release->button() == Qt::LeftButton && !ReleaseAfterSystemMove::active()
        && receiver.contains(release->position().toPoint());
}

bool isUnusedMnemonic(const QKeyEvent* event)
{
    // AltGr arrives without the Alt modifier, so characters typed with it
    // are not caught here.
    const Qt::KeyboardModifiers m = event->modifiers();
    // Alt alone or with Shift qualifies; Ctrl or Meta held alongside Alt rules the key out.
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString text = event->text();
    // A key with no text, or one whose first character is a control character, is no mnemonic.
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace platform
