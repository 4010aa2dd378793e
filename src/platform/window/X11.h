#pragma once
// The X11 connection under the toolkit, for the few window operations the
// toolkit does not offer. Every function answers "nothing" off X11.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::x11 {

// The display's connection, or null when the program does not run on X11.
xcb_connection_t* connection();
xcb_window_t root(xcb_connection_t* c);
// The atom of that name (made when missing).
xcb_atom_t atom(xcb_connection_t* c, std::string_view name);

// A 32-bit property of a window as a list of values; empty when unset.
std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type);

// Replies of xcb are freed with free().
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> reply(T* r)
{
    return Reply<T>(r, &std::free);
}

} // namespace platform::x11
