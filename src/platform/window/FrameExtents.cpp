#include "platform/window/FrameExtents.h"

#include "platform/window/X11.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// How long a window manager that says it answers frame requests gets to do
// so, in milliseconds. They answer at once; this only bounds a stuck one.
constexpr int kFrameAnswerTimeoutMs = 500;

// _MOTIF_WM_HINTS, as window managers read it.
constexpr std::uint32_t kMwmHintsFunctions = 1u << 0;
constexpr std::uint32_t kMwmHintsDecorations = 1u << 1;
constexpr std::uint32_t kMwmFuncMove = 1u << 2;
constexpr std::uint32_t kMwmFuncClose = 1u << 5;
constexpr std::uint32_t kMwmDecorBorder = 1u << 1;
constexpr std::uint32_t kMwmDecorTitle = 1u << 3;
constexpr std::uint32_t kMwmDecorMenu = 1u << 4;

// The window's X window as it is now: the toolkit may replace it while it
// keeps the widget's own id unchanged, so the id comes from the platform
// window.
xcb_window_t nativeWindow(QWidget* window)
{
    window->winId(); // creates the native window when there is none yet
    return xcb_window_t(window->windowHandle()->winId());
}

bool supportedByWindowManager(xcb_connection_t* c, std::string_view feature)
{
    const xcb_atom_t wanted = x11::atom(c, feature);
    const std::vector<std::uint32_t> supported =
        x11::property32(c, x11::root(c), x11::atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

// A client message about `window` to the window manager, through the root.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::array<std::uint32_t, 5> data = {})
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, x11::root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace

QMargins standardFrame(FrameStyle style)
{
    // A 4-pixel sizing border or a 3-pixel fixed one, and a 25-pixel caption
    // bar: the frame the window designs were measured with.
    constexpr int kCaption = 25;
    const int border = style == FrameStyle::Sizable ? 4 : 3;
    return QMargins(border, border + kCaption, border, border);
}

bool windowManagerRunning()
{
    xcb_connection_t* c = x11::connection();
    if (!c)
        return false;
    const xcb_atom_t check = x11::atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> onRoot = x11::property32(c, x11::root(c), check, XCB_ATOM_WINDOW);
    if (onRoot.empty())
        return false;
    // A manager that ended leaves the root's property behind; its check
    // window, naming itself, is gone with it.
    const std::vector<std::uint32_t> onChild = x11::property32(c, onRoot[0], check, XCB_ATOM_WINDOW);
    return !onChild.empty() && onChild[0] == onRoot[0];
}

QMargins requestFrameExtents(QWidget* window, FrameStyle style)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window)
        return {};
    const double ratio = window->screen() ? window->screen()->devicePixelRatio() : 1.0;
    const QMargins standard = standardFrame(style) * ratio;
    if (!windowManagerRunning() || !supportedByWindowManager(c, "_NET_REQUEST_FRAME_EXTENTS"))
        return standard;

    const xcb_window_t id = nativeWindow(window);
    const xcb_atom_t extents = x11::atom(c, "_NET_FRAME_EXTENTS");
    sendToWindowManager(c, id, x11::atom(c, "_NET_REQUEST_FRAME_EXTENTS"));

    QElapsedTimer clock;
    clock.start();
    do {
        const std::vector<std::uint32_t> v = x11::property32(c, id, extents, XCB_ATOM_CARDINAL);
        if (v.size() >= 4)
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
        QThread::msleep(2);
    } while (clock.elapsed() < kFrameAnswerTimeoutMs);
    return standard;
}

std::optional<QMargins> drawnFrameExtents(QWidget* window)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window || !window->windowHandle())
        return std::nullopt;
    const std::vector<std::uint32_t> v = x11::property32(
        c, xcb_window_t(window->windowHandle()->winId()), x11::atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (v.size() < 4)
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
}

bool isFrameExtentsChange(const void* nativeEvent)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(nativeEvent);
    xcb_connection_t* c = x11::connection();
    if (!c || !e || (e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    static const xcb_atom_t extents = x11::atom(c, "_NET_FRAME_EXTENTS");
    return reinterpret_cast<const xcb_property_notify_event_t*>(e)->atom == extents;
}

void dropScaledSizeSteps(QWidget* window)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window || !window->windowHandle() || window->devicePixelRatio() == 1.0)
        return;
    // WM_SIZE_HINTS: 18 values, the first the flags.
    constexpr std::uint32_t kResizeIncrements = 1u << 6;
    constexpr std::uint32_t kBaseSize = 1u << 8;
    const xcb_window_t id = xcb_window_t(window->windowHandle()->winId());
    std::vector<std::uint32_t> hints = x11::property32(c, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    if (hints.size() < 18 || !(hints[0] & (kResizeIncrements | kBaseSize)))
        return;
    hints[0] &= ~(kResizeIncrements | kBaseSize);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        std::uint32_t(hints.size()), hints.data());
    xcb_flush(c);
}

namespace {

// The window's ancestor that is a child of the root: the frame a
// reparenting window manager put it in, or the window itself.
xcb_window_t topLevelAncestor(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_window_t root = x11::root(c);
    for (int depth = 0; depth < 16; ++depth) {
        auto tree = x11::reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

} // namespace

void declareNoCompositorShadow(QWidget* window)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window)
        return;
    const std::uint32_t none = 0;
    const xcb_atom_t shadow = x11::atom(c, "_COMPTON_SHADOW");
    const xcb_window_t id = nativeWindow(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, shadow, XCB_ATOM_CARDINAL, 32, 1, &none);
    // picom reads it from the window the compositor draws, which under a
    // reparenting manager is the frame around ours, even a borderless one.
    const xcb_window_t frame = topLevelAncestor(c, id);
    if (frame != id)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, frame, shadow, XCB_ATOM_CARDINAL, 32, 1, &none);
    xcb_flush(c);
}

bool isMapped(const void* nativeEvent)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(nativeEvent);
    return e && (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
}

void setSkipTaskbar(QWidget* window)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window)
        return;
    const xcb_window_t id = nativeWindow(window);
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip[2] = {x11::atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), x11::atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (!window->isVisible()) {
        // The toolkit keeps states it finds on a window it maps.
        std::vector<std::uint32_t> states = x11::property32(c, id, state, XCB_ATOM_ATOM);
        for (xcb_atom_t a : skip)
            if (std::find(states.begin(), states.end(), a) == states.end())
                states.push_back(a);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, std::uint32_t(states.size()),
                            states.data());
    } else {
        constexpr std::uint32_t kAdd = 1;
        constexpr std::uint32_t kSourceApplication = 1;
        sendToWindowManager(c, id, state, {kAdd, skip[0], skip[1], kSourceApplication, 0});
    }
    xcb_flush(c);
}

void declareFixedDialogFunctions(QWidget* window)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window)
        return;
    const std::uint32_t hints[5] = {
        kMwmHintsFunctions | kMwmHintsDecorations,
        kMwmFuncMove | kMwmFuncClose,
        kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu,
        0, // input mode
        0, // status
    };
    const xcb_atom_t motif = x11::atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, nativeWindow(window), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

} // namespace platform
