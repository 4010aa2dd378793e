// Sends close requests to a program's window the moment it is shown, as a
// window manager does for Alt+F4 (a WM_DELETE_WINDOW client message), and
// reports what became of the program.
//   close_request <w> <h> <then w> <then h> <program> [args...]
// Starts the program, waits for a window of w x h, asks it to close again
// and again while it stays mapped, then waits for a window of then-w x
// then-h. Prints "closed N" (requests sent), then "shown" when that window
// appeared, or "exit S" / "signal S" when the program ended first.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* c;

xcb_atom_t atom(const char* name)
{
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool hasSize(xcb_window_t w, int width, int height)
{
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    return g && g->width == width && g->height == height;
}

bool mapped(xcb_window_t w)
{
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Whether the child has ended; prints how.
bool ended(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child)
        return false;
    if (WIFSIGNALED(status))
        std::printf("signal %d\n", WTERMSIG(status));
    else
        std::printf("exit %d\n", WEXITSTATUS(status));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <w> <h> <then w> <then h> <program> [args...]\n", argv[0]);
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const int thenW = std::atoi(argv[3]), thenH = std::atoi(argv[4]);
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
    xcb_flush(c);

    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // the program ends with the probe
        execvp(argv[5], argv + 5);
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    xcb_window_t target = 0;
    int sent = 0;
    bool reported = false;
    for (;;) {
        if (ended(child))
            return 0;
        if (std::chrono::steady_clock::now() > deadline) {
            std::printf("timeout\n");
            kill(child, SIGTERM);
            return 1;
        }
        Reply<xcb_generic_event_t> e(xcb_poll_for_event(c), &std::free);
        if (target && mapped(target)) {
            xcb_client_message_event_t msg{};
            msg.response_type = XCB_CLIENT_MESSAGE;
            msg.format = 32;
            msg.window = target;
            msg.type = protocols;
            msg.data.data32[0] = deleteWindow;
            msg.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&msg));
            xcb_flush(c);
            ++sent;
        } else if (target && !reported && sent > 0) {
            std::printf("closed %d\n", sent);
            std::fflush(stdout);
            reported = true;
        }
        if (!e) {
            usleep(2000);
            continue;
        }
        if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY)
            continue;
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e.get());
        if (!target && hasSize(map->window, w, h)) {
            target = map->window;
        } else if (target && hasSize(map->window, thenW, thenH)) {
            if (!reported)
                std::printf("closed %d\n", sent);
            std::printf("shown\n");
            std::fflush(stdout);
            // Give a late failure the chance to show, then leave it running
            // for the caller to end.
            usleep(500000);
            if (ended(child))
                return 0;
            std::printf("running\n");
            std::fflush(stdout);
            pause();
        }
    }
}
