#include "platform/window/Backdrop.h"

#include "platform/window/X11.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <string>

namespace platform {

namespace {

std::optional<Backdrop>& standIn()
{
    // Created on first use, so it exists whatever the order of static initialization.
    static std::optional<Backdrop> b;
    return b;
}

} // namespace

bool compositingManagerRunning()
{
    xcb_connection_t* c = x11::connection();
    if (!c)
        return false;
    // The manager of the first screen, the one the windows are on.
    const xcb_atom_t selection = x11::atom(c, "_NET_WM_CM_S0");
    // The selection has an owner exactly while a compositing manager runs; a failed request gives
    // no reply and counts as none.
    auto r = x11::reply(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return r && r->owner != XCB_NONE;
}

bool hasAlphaVisual()
{
    xcb_connection_t* c = x11::connection();
    if (!c)
        return false;
    // Only the first screen's depths are searched, matching the _NET_WM_CM_S0 check.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        // Of the depths searched, only 32 bits leaves room for an alpha channel beside 24 bits of
        // colour.
        if (d.data->depth != 32)
            continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                return true;
    }
    return false;
}

bool onXWayland()
{
    if (!x11::connection())
        return false;
    // XWayland names its outputs XWAYLAND0, XWAYLAND1, ...; the toolkit
    // names each screen after its output.
    for (const QScreen* s : QGuiApplication::screens())
        if (s->name().startsWith(QLatin1String("XWAYLAND")))
            return true;
    return false;
}

bool screenReadable()
{
    xcb_connection_t* c = x11::connection();
    if (!c) {
        // Elsewhere the toolkit reads the screen, where the platform lets it
        // (a Wayland client may not).
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && !screen->grabWindow(0, 0, 0, 1, 1).isNull();
    }
    // A null reply already says the read failed; the error only has to be freed.
    xcb_generic_error_t* error = nullptr;
    auto r = x11::reply(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, x11::root(c), 0, 0, 1, 1, ~0u), &error));
    std::free(error);
    return r != nullptr;
}

Backdrop backdrop()
{
    if (standIn())
        return *standIn();
    if (!x11::connection())
        return screenReadable() ? Backdrop::ScreenCopy : Backdrop::Opaque;
    // Compositing is preferred over a screen copy because it stays right when what is behind
    // changes.
    if (compositingManagerRunning() && hasAlphaVisual())
        return Backdrop::Translucent;
    if (onXWayland() || !screenReadable())
        return Backdrop::Opaque;
    return Backdrop::ScreenCopy;
}

Backdrop backdropFor(bool windowTranslucent)
{
    const Backdrop b = backdrop();
    if (b != Backdrop::Translucent || windowTranslucent)
        return b;
    if (standIn())
        return Backdrop::ScreenCopy;
    return onXWayland() || !screenReadable() ? Backdrop::Opaque : Backdrop::ScreenCopy;
}

void setBackdropForTests(std::optional<Backdrop> backdrop)
{
    standIn() = backdrop;
}

} // namespace platform
