#pragma once
// The frame that a window manager draws around a framed window, and the
// hints that tell it which frame to draw.
//
// A framed window's design size is its outer size, frame and caption bar
// included. To give it that size, the window asks the window manager before
// it is first shown how large the frame will be (_NET_REQUEST_FRAME_EXTENTS,
// answered in _NET_FRAME_EXTENTS) and takes the rest as its inside. Where no
// window manager answers, or none runs, the standard frame is assumed; a
// manager that does not answer (KWin) still tells the frame it drew once
// the window is mapped (drawnFrameExtents), and the window is sized again.
//
// Units: the standard frame is in logical pixels, as the designs were
// measured; frames the window manager tells are in device pixels, as it
// draws them (ScreenGeometry.h converts).

#include <QMargins>

#include <optional>

class QWidget;

namespace platform {

enum class FrameStyle {
    Sizable,     // resizable border, caption bar
    FixedDialog, // thin fixed border, caption bar, close box only
};

// The standard frame in logical pixels: left, top (border and caption bar),
// right, bottom.
QMargins standardFrame(FrameStyle style);

// Whether an EWMH window manager runs on the display.
bool windowManagerRunning();

// The frame the window manager will draw around `window`, in device pixels,
// asked before the window is mapped; the window's native window is created
// for it. The standard frame (at the window's device pixel ratio) when no
// window manager runs or none answers in time, and no frame at all off X11
// (tests offscreen).
QMargins requestFrameExtents(QWidget* window, FrameStyle style);

// The frame the window manager says it drew around the window, in device
// pixels (_NET_FRAME_EXTENTS as it is now); nothing when it has said none.
std::optional<QMargins> drawnFrameExtents(QWidget* window);

// Whether a native event (an xcb event) tells that the window manager
// changed the window's _NET_FRAME_EXTENTS.
bool isFrameExtentsChange(const void* nativeEvent);

// At a device pixel ratio other than 1 the toolkit asks the window manager
// (WM_NORMAL_HINTS) to size the window in steps of the ratio, rounded (two
// device pixels at 1.5), from a base size of its own; a manager that honours
// that (Openbox) cuts the window short of the size it asked for. Takes the
// steps and the base out again. The toolkit writes the hints anew whenever
// it resizes or shows the window, so call it after each.
void dropScaledSizeSteps(QWidget* window);

// Asks compositing managers to draw no shadow of their own around a
// borderless window that draws its own outline (and the balloon box its own
// shadow): _COMPTON_SHADOW = 0, which picom and compton read, on the window
// and on the frame a window manager put it in. Set again before each show,
// like the dialog hints, and once the window is mapped (a window manager
// has put it in its frame by then).
void declareNoCompositorShadow(QWidget* window);

// Whether a native event (an xcb event) tells that a window was mapped.
bool isMapped(const void* nativeEvent);

// Declares a fixed dialog frame the way window managers read it: in
// _MOTIF_WM_HINTS the functions move and close only, decorated with border,
// caption bar and window menu, so that no minimise or maximise box is drawn.
// The toolkit rewrites these hints whenever the window's flags change, so
// call it again before each show. The fixed size itself (equal minimum and
// maximum in WM_NORMAL_HINTS) is the widget's fixed size.
void declareFixedDialogFunctions(QWidget* window);

// Keeps the window out of the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR
// and _NET_WM_STATE_SKIP_PAGER), as an ordinary window otherwise: set on a
// window not yet mapped, asked of the window manager for a mapped one.
void setSkipTaskbar(QWidget* window);

} // namespace platform
