#pragma once
// The frame that a window manager draws around a framed window, and the
// hints that tell it which frame to draw.
//
// A framed window's design size is its outer size, frame and caption bar
// included. To give it that size, the window asks the window manager before
// it is first shown how large the frame will be (_NET_REQUEST_FRAME_EXTENTS,
// answered in _NET_FRAME_EXTENTS) and takes the rest as its inside. Where no
// window manager answers, or none runs, the standard frame is assumed.

#include <QMargins>

class QWidget;

namespace platform {

enum class FrameStyle {
    Sizable,     // resizable border, caption bar
    FixedDialog, // thin fixed border, caption bar, close box only
};

// The standard frame in pixels: left, top (border and caption bar), right,
// bottom.
QMargins standardFrame(FrameStyle style);

// Whether an EWMH window manager runs on the display.
bool windowManagerRunning();

// The frame the window manager will draw around `window`, asked before the
// window is mapped; the window's native window is created for it. The
// standard frame when no window manager runs or none answers in time, and
// no frame at all off X11 (tests offscreen).
QMargins requestFrameExtents(QWidget* window, FrameStyle style);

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
