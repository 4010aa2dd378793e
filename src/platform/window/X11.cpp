/*
 * Small helpers over the X11 connection the toolkit already holds: connection() finds it (null off
 * X11), and the others take it to find the first screen's root window, to intern an atom, or to
 * read a 32-bit window property. Each reply is wrapped by reply(), so it is freed when it leaves
 * scope.
 */
#include "platform/window/X11.h"

#include <QGuiApplication>

#include <string>

namespace platform::x11 {

xcb_connection_t* connection()
{
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

xcb_window_t root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t* c, std::string_view name)
{
    // The 0 for only_if_exists makes the server create a missing atom; a failed request gives
    // XCB_ATOM_NONE.
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.data()), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type)
{
    auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    // A failed request, an unset property, or a value of another format or type all give an empty
    // list.
    if (!r || r->format != 32 || r->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(r.get()) / 4);
}

} // namespace platform::x11
