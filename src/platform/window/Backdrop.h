#pragma once
// What lies behind a window, and how a window can let it show: the splash
// screen reveals its picture over the desktop and the balloon box lays its
// shadow over whatever is under it.
//
// - ScreenCopy: a plain X11 desktop. What the screen shows can be read, and
//   a copy of it painted into the window looks like the desktop behind.
// - Translucent: a compositing manager runs (it owns the _NET_WM_CM_Sn
//   selection) and the display has windows with an alpha channel. Pixels
//   with an alpha below 255 are blended by the compositor over whatever is
//   behind now, and stay right when that changes; nothing is read.
// - Opaque: neither holds. Under XWayland the root window is not what the
//   user sees (Wayland windows and the desktop are not in it) and reading it
//   fails or gives black; a window then shows only its own opaque pixels.

#include <optional>

namespace platform {

enum class Backdrop { ScreenCopy, Translucent, Opaque };

// Looked at on every call (a compositor can start or stop at any time).
// Off X11 it is ScreenCopy where the toolkit can read the screen, and Opaque
// where it cannot.
Backdrop backdrop();

// For one window, which has an alpha channel or not: Translucent only for a
// window that has one; a window without one under a compositor shows a copy
// of the screen where the screen can be read, and is Opaque where not.
Backdrop backdropFor(bool windowTranslucent);

// What was found, for the look at the desktop a test makes.
bool compositingManagerRunning();
bool hasAlphaVisual();
bool onXWayland();
bool screenReadable();

// Tests stand in a backdrop here; nullopt looks at the display again.
void setBackdropForTests(std::optional<Backdrop> backdrop);

} // namespace platform
