// Watches the start-up splash of a program from outside: starts the
// program, waits until its splash (a window of the given size) is shown
// with its backdrop, then puts a window of another colour behind the splash
// and reads the screen. A splash that painted the desktop behind itself
// still shows the old desktop where its picture does not reach; the new
// colour shows around it.
//   splash_watch <width> <height> <inside x> <inside y> <program> [args...]
// Prints "inside R,G,B outside R,G,B".
//
// With SPLASH_WATCH_LIVE=1 (a compositing manager runs) the splash maps once
// and lets the desktop show through where it has not revealed its picture:
// the point is read before the other window is put behind ("before R,G,B"
// is printed first) and until the new colour shows there.
//
// With SPLASH_WATCH_HOLD=<file> the program is held as soon as its splash
// has mapped (once) and painted the inside point, "held 0x<window>" is printed, and it goes on when that file
// appears; the screen is not read (under XWayland it cannot be). The watcher
// then ends with the program, with its exit status.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <sys/wait.h>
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

// The alpha of a window's own pixel, or -1 for a window without an alpha
// channel.
int windowAlphaAt(xcb_window_t window, int x, int y)
{
    Reply<xcb_get_image_reply_t> img(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), 1, 1, ~0u),
                            nullptr),
        &std::free);
    if (!img || img->depth != 32)
        return -1;
    return xcb_get_image_data(img.get())[3];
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

    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }

    // The splash maps twice: once to be hidden again before the desktop is
    // read, then with the desktop as its background. A see-through splash
    // maps once.
    const bool live = std::getenv("SPLASH_WATCH_LIVE") && std::string(std::getenv("SPLASH_WATCH_LIVE")) == "1";
    xcb_window_t splash = 0;
    int maps = 0;
    const char* hold = std::getenv("SPLASH_WATCH_HOLD");
    while (maps < (live || hold ? 1 : 2)) {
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
    // A window is first filled with what was under it: a see-through splash
    // is held once it has painted the inside point see-through (a window
    // without an alpha channel at once).
    const auto holdPainted = [&] {
        const auto painted = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (windowAlphaAt(splash, insideX, insideY) > 0 && std::chrono::steady_clock::now() < painted)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(program, SIGSTOP);
    };
    if (hold) {
        holdPainted();
        std::printf("held 0x%x\n", unsigned(splash));
        std::fflush(stdout);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (access(hold, F_OK) != 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(program, SIGCONT);
        int status = 0;
        if (waitpid(program, &status, 0) != program)
            return 1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    char before[32] = "";
    if (live) {
        // The splash lasts a moment: the program is held while the screen
        // is read. The compositor goes on drawing the window as it was.
        holdPainted();
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the compositor's next frame
        pixelAt(sx + insideX, sy + insideY, before);
    }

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
        // A see-through splash shows the new colour as soon as the
        // compositor has drawn it.
        const bool newColour = std::string(inside) == "204,51,0";
        if (newColour == live || !stillShown || std::chrono::steady_clock::now() > deadline)
            break;
    }
    pixelAt(sx - 3, sy - 3, outside);
    if (live) {
        kill(program, SIGCONT);
        std::printf("before %s\n", before);
    }
    std::printf("inside %s outside %s%s\n", inside, outside, stillShown ? "" : " (splash already gone)");
    std::fflush(stdout);
    // Leave the program running; the caller ends it.
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
