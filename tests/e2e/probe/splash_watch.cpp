// Watches the start-up splash of a program from outside: starts the
// program, waits until its splash (a window of the given size) is shown
// with its backdrop, then puts a window of another colour behind the splash
// and reads the screen. A splash that painted the desktop behind itself
// still shows the old desktop where its picture does not reach; the new
// colour shows around it.
//   splash_watch <width> <height> <inside x> <inside y> <program> [args...]
// Prints "inside R,G,B outside R,G,B".
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* c;
xcb_window_t root;

// The colour on the screen at a point, as "r,g,b".
void pixelAt(int x, int y, char* out)
{
    Reply<xcb_get_image_reply_t> img(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y), 1, 1, ~0u),
                            nullptr),
        &std::free);
    if (!img) {
        std::snprintf(out, 32, "none");
        return;
    }
    const uint8_t* d = xcb_get_image_data(img.get());
    std::snprintf(out, 32, "%d,%d,%d", d[2], d[1], d[0]);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <w> <h> <inside x> <inside y> <program> [args...]\n", argv[0]);
        return 2;
    }
    const int wantW = std::atoi(argv[1]), wantH = std::atoi(argv[2]);
    const int insideX = std::atoi(argv[3]), insideY = std::atoi(argv[4]);
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root = screen->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    if (fork() == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }

    // The splash maps twice: once to be hidden again before the desktop is
    // read, then with the desktop as its background.
    xcb_window_t splash = 0;
    int maps = 0;
    while (maps < 2) {
        Reply<xcb_generic_event_t> e(xcb_wait_for_event(c), &std::free);
        if (!e)
            return 1;
        if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY)
            continue;
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e.get());
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, map->window), nullptr),
                                          &std::free);
        if (g && g->width == wantW && g->height == wantH && (splash == 0 || splash == map->window)) {
            splash = map->window;
            ++maps;
        }
    }
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, splash), nullptr), &std::free);
    const int sx = g->x, sy = g->y;

    // A window of another colour, right behind the splash.
    const xcb_window_t other = xcb_generate_id(c);
    const uint32_t values[] = {0xFFCC3300u, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, other, root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, other);
    const uint32_t stack[] = {splash, XCB_STACK_MODE_BELOW};
    xcb_configure_window(c, other, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, stack);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    // Until the splash paints over it, the new colour shows through the
    // splash too; read until the splash's own pixel appears there.
    char inside[32], outside[32];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool stillShown = true;
    for (;;) {
        pixelAt(sx + insideX, sy + insideY, inside);
        Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, splash), nullptr), &std::free);
        stillShown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        if (std::string(inside) != "204,51,0" || !stillShown || std::chrono::steady_clock::now() > deadline)
            break;
    }
    pixelAt(sx - 3, sy - 3, outside);
    std::printf("inside %s outside %s%s\n", inside, outside, stillShown ? "" : " (splash already gone)");
    std::fflush(stdout);
    // Leave the program running; the caller ends it.
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
