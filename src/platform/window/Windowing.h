#pragma once
// Window operations on the real window system: outlines, placement, the
// cursor and the window under it, and the system's move loop.
//
// The program places its own windows and asks which window lies under the
// pointer, including other programs' windows, which X11 answers (on a
// Wayland desktop the program runs through XWayland).

#include "platform/graphics/Region.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace platform {

// A window under the pointer: one of ours, another program's, or none.
class WindowHandle {
public:
    WindowHandle() = default;
    static WindowHandle ours(QWidget* widget) { WindowHandle h; h.m_widget = widget; h.m_kind = Kind::Ours; return h; }
    static WindowHandle foreign(quint32 id) { WindowHandle h; h.m_foreign = id; h.m_kind = Kind::Foreign; return h; }

    bool isNone() const { return m_kind == Kind::None; }
    bool isForeign() const { return m_kind == Kind::Foreign; }
    QWidget* widget() const { return m_kind == Kind::Ours ? m_widget.data() : nullptr; }
    bool is(const QWidget* widget) const { return m_kind == Kind::Ours && m_widget == widget; }

private:
    enum class Kind { None, Ours, Foreign };
    Kind m_kind = Kind::None;
    QPointer<QWidget> m_widget;
    quint32 m_foreign = 0;
};

// SetWindowRgn: the window shows and takes the mouse only inside the region
// (window pixels); no region gives the full rectangle back, while an empty
// region shows nothing of the window. The window keeps the outline from now
// on.
void SetWindowRgn(QWidget* window, std::optional<Region> region, bool redraw = true);

// GetWindowRect: the window's rectangle on the screen, frame included, in
// logical pixels.
QRect GetWindowRect(const QWidget* window);

// Where the window's inside lies on the screen in device pixels, as the X
// server has it now (the window manager may have moved it since the toolkit
// last heard). A window's device corner need not be its logical corner
// times the ratio: after a move by the manager the toolkit rounds it to a
// logical pixel. Off X11, or for a window not yet made, its logical inside
// converted.
QRect windowDeviceRect(const QWidget* window);

// SetWindowPos with HWND_TOPMOST, SWP_NOMOVE | SWP_NOSIZE: the window stays
// above other programs' windows.
void SetWindowTopmost(QWidget* window);

// GetCursorPos: the pointer on the screen, in logical pixels.
QPoint GetCursorPos();

// WindowFromPoint: the visible window under a screen point (logical pixels):
// the innermost
// control of ours there, or another program's window covering it.
WindowHandle WindowFromPoint(QPoint screenPoint);

// Tests replace the cursor and the window under it at this seam.
void setCursorPosOverride(std::function<QPoint()> fn);
void setWindowFromPointOverride(std::function<WindowHandle(QPoint)> fn);

// ReleaseCapture and the caption-drag message: the window moves with the
// pointer, and the call returns when the mouse button is released. Uses the
// window manager's move when there is one, otherwise a pointer grab of our own.
// Returns false, moving nothing, when no drag can start (see below).
bool DragWindowWithPointer(QWidget* window);

// Whether a drag can start now: the left button is really down (asked of the
// window system, not of the last event) and no move is under way. The move
// loops let events run, and a move begun inside another would end twice.
bool canStartWindowDrag();

// Gives the keyboard to one of the program's windows while the program has
// it (a modal window of ours is closing): the window is activated and the
// input focus set on it at once, so that it does not depend on how the window
// manager passes the focus on once the modal window is gone.
void giveKeyboardTo(QWidget* window);

// Whether the left mouse button is held now, asked of the window system.
bool leftButtonHeld();

// Sends queued requests (moves, sizes) to the window system now, so that a
// loop that moves a window without processing events is seen as it runs.
void flushWindowSystem();

// Waits until the window system has handled every request sent so far.
void syncWindowSystem();

} // namespace platform
