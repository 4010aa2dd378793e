#include "platform/window/Windowing.h"

#include "platform/forms/Events.h"
#include "platform/window/Screen.h"
#include "platform/window/X11.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <memory>

// QtGui's entry for delivering a synthetic mouse event as if the window
// system had sent it (the same one QTest uses).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace platform {

namespace {

std::function<QPoint()>& cursorOverride()
{
    static std::function<QPoint()> fn;
    return fn;
}

std::function<WindowHandle(QPoint)>& windowOverride()
{
    static std::function<WindowHandle(QPoint)> fn;
    return fn;
}

xcb_connection_t* x11Connection()
{
    return x11::connection();
}

xcb_window_t x11Root(xcb_connection_t* c)
{
    return x11::root(c);
}

// The innermost mapped X window under a root point (device pixels); the
// server takes window shapes into account.
xcb_window_t x11WindowAt(xcb_connection_t* c, QPoint p)
{
    const xcb_window_t root = x11Root(c);
    xcb_window_t window = root;
    for (int depth = 0; depth < 64; ++depth) {
        auto cookie = xcb_translate_coordinates(c, root, window, qint16(p.x()), qint16(p.y()));
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(c, cookie, nullptr), &std::free);
        if (!reply || reply->child == XCB_WINDOW_NONE)
            return window;
        window = reply->child;
    }
    return window;
}

// Our top-level widget whose native window is `id`, if any.
QWidget* ourTopLevel(xcb_window_t id)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && xcb_window_t(w->internalWinId()) == id)
            return w;
    return nullptr;
}

WindowHandle widgetAtOurs(QWidget* top, QPoint global)
{
    const QPoint local = top->mapFromGlobal(global);
    if (!top->mask().isEmpty() && !top->mask().contains(local))
        return {};
    QWidget* child = top->childAt(local);
    return WindowHandle::ours(child ? child : top);
}

} // namespace

void SetWindowRgn(QWidget* window, std::optional<Region> region, bool redraw)
{
    if (!window)
        return;
    if (!region) {
        window->clearMask();
    } else if (region->isEmpty()) {
        // Qt takes an empty mask for no mask at all; one pixel outside the
        // window leaves nothing of it inside the outline.
        window->setMask(QRegion(-1, -1, 1, 1));
    } else {
        window->setMask(region->toQRegion());
    }
    if (redraw)
        window->update();
}

QRect windowDeviceRect(const QWidget* window)
{
    if (!window)
        return {};
    const QRect inside = window->geometry();
    const PixelMapping logical = pixelMappingAtLogical(inside.topLeft());
    QRect device = toDevice(inside, logical);
    xcb_connection_t* c = x11Connection();
    const QWindow* handle = window->windowHandle();
    if (c && handle && window->isVisible()) {
        const xcb_window_t id = xcb_window_t(handle->winId());
        auto at = x11::reply(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, x11Root(c), 0, 0), nullptr));
        auto size = x11::reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
        if (at)
            device.moveTopLeft(QPoint(at->dst_x, at->dst_y));
        if (size)
            device.setSize(QSize(size->width, size->height));
    }
    return device;
}

QRect GetWindowRect(const QWidget* window)
{
    if (!window)
        return {};
    QRect rect = window->frameGeometry();
    // At the end of its move loop the window manager has moved the window
    // before the toolkit hears of it; the server knows where it is now.
    if (x11Connection() && window->windowHandle() && window->isVisible()) {
        const QPoint device = windowDeviceRect(window).topLeft();
        const QPoint inside = toLogical(device, pixelMappingAtDevice(device));
        rect.moveTopLeft(inside - (window->geometry().topLeft() - rect.topLeft()));
    }
    return rect;
}

void SetWindowTopmost(QWidget* window)
{
    if (!window)
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible) {
        window->show();
        window->raise();
    }
}

QPoint GetCursorPos()
{
    if (cursorOverride())
        return cursorOverride()();
    return QCursor::pos();
}

WindowHandle WindowFromPoint(QPoint screenPoint)
{
    if (windowOverride())
        return windowOverride()(screenPoint);
    if (xcb_connection_t* c = x11Connection()) {
        const xcb_window_t found = x11WindowAt(c, toDevice(screenPoint, pixelMappingAtLogical(screenPoint)));
        if (QWidget* top = ourTopLevel(found))
            return widgetAtOurs(top, screenPoint);
        if (found == x11Root(c))
            return {};
        return WindowHandle::foreign(found);
    }
    // Without X11 (tests offscreen): our own windows are all there is.
    QWidget* top = QApplication::topLevelAt(screenPoint);
    return top ? widgetAtOurs(top, screenPoint) : WindowHandle();
}

void setCursorPosOverride(std::function<QPoint()> fn)
{
    cursorOverride() = std::move(fn);
}

void setWindowFromPointOverride(std::function<WindowHandle(QPoint)> fn)
{
    windowOverride() = std::move(fn);
}

void giveKeyboardTo(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    xcb_connection_t* c = x11Connection();
    QWindow* handle = window->windowHandle();
    if (c && handle && QGuiApplication::focusWindow()) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(handle->winId()), XCB_CURRENT_TIME);
        xcb_flush(c);
    }
}

bool leftButtonHeld()
{
    if (xcb_connection_t* c = x11Connection()) {
        auto cookie = xcb_query_pointer(c, x11Root(c));
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(c, cookie, nullptr), &std::free);
        return reply && (reply->mask & XCB_BUTTON_MASK_1);
    }
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

void flushWindowSystem()
{
    if (xcb_connection_t* c = x11Connection())
        xcb_flush(c);
}

void syncWindowSystem()
{
    if (xcb_connection_t* c = x11Connection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

namespace {

// Runs a nested event loop until the left button is no longer held, calling
// `eachTick` at every check. `loop` may also be ended by the caller.
void runWhileLeftButtonHeld(QEventLoop& loop, const std::function<void()>& eachTick)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &eachTick] {
        if (eachTick)
            eachTick();
        if (!leftButtonHeld())
            loop.quit();
    });
    poll.start(15);
    if (leftButtonHeld())
        loop.exec();
}

// Moves a window with the pointer while the left button is held, for when
// no window manager does it.
class PointerMoveLoop : public QObject {
public:
    explicit PointerMoveLoop(QWidget* window)
        : m_window(window), m_startCursor(QCursor::pos()), m_startWindow(window->pos())
    {
    }

    void run()
    {
        m_window->installEventFilter(this);
        m_window->grabMouse();
        runWhileLeftButtonHeld(m_loop, [this] { follow(QCursor::pos()); });
        if (m_window) {
            m_window->releaseMouse();
            m_window->removeEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            m_loop.quit();
            return true;
        }
        return false;
    }

private:
    void follow(QPoint cursor)
    {
        if (m_window)
            m_window->move(m_startWindow + (cursor - m_startCursor));
    }

    QPointer<QWidget> m_window;
    QPoint m_startCursor;
    QPoint m_startWindow;
    QEventLoop m_loop;
};

// The window manager's move loop takes the button's release for itself, so
// the toolkit never hears of it and goes on believing the button held: the
// next move over the window would read as a drag again, and a move begun
// then, with no button down, follows the pointer until the next click. Once
// the move has ended, the release is handed back; it completes no click,
// as the system's move loop completes none.
void handBackRelease(QWidget* window)
{
    syncWindowSystem();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!window || !(QGuiApplication::mouseButtons() & Qt::LeftButton) || leftButtonHeld())
        return;
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    const QPoint global = QCursor::pos();
    const ReleaseAfterSystemMove marker;
    qt_handleMouseEvent(handle, handle->mapFromGlobal(global), global,
                        QGuiApplication::mouseButtons() & ~Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, QGuiApplication::keyboardModifiers(), 0);
}

} // namespace

namespace {
bool& windowMoveRunning()
{
    static bool running = false;
    return running;
}
} // namespace

bool canStartWindowDrag()
{
    return !windowMoveRunning() && leftButtonHeld();
}

bool DragWindowWithPointer(QWidget* window)
{
    if (!window || !canStartWindowDrag())
        return false;
    windowMoveRunning() = true;
    struct Done {
        ~Done() { windowMoveRunning() = false; }
    } done;
    QWindow* handle = window->windowHandle();
    if (handle && handle->startSystemMove()) {
        // The window manager moves the window; wait here until the button
        // is released, as the caption-drag message does.
        QEventLoop loop;
        runWhileLeftButtonHeld(loop, {});
        handBackRelease(window);
        return true;
    }
    PointerMoveLoop(window).run();
    return true;
}

} // namespace platform
