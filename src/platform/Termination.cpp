/*
 * Turns asynchronous termination signals into a Qt signal on the event loop. The signal handler
 * writes one byte into one end of a socket pair; a QSocketNotifier on the other end drains it and
 * calls signalled, which emits ending(true) and exits. A session commit request emits
 * ending(false) and the program goes on.
 */
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The handler may only write to a socket; the event loop reads it.
int g_wakeFds[2] = {-1, -1};

extern "C" void onSignal(int)
{
    // errno is kept because write may change it under the interrupted code.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wakeFds[0], &byte, 1);
    errno = saved;
}

} // namespace

Termination& Termination::instance()
{
    static Termination* one = new Termination; // lives as long as the program
    return *one;
}

void Termination::catchSignals()
{
    Termination& self = instance();
    // A second call finds the socket pair already open and returns.
    if (g_wakeFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeFds) != 0)
        return; // no keeping on signals; the program still runs
    auto* notifier = new QSocketNotifier(g_wakeFds[1], QSocketNotifier::Read, &self);
    connect(notifier, &QSocketNotifier::activated, &self, [&self] {
        char bytes[16];
        // The non-blocking end is drained until read fails, so several queued bytes lead to a
        // single ending.
        while (::read(g_wakeFds[1], bytes, sizeof bytes) > 0) {
        }
        self.signalled();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &action, nullptr);

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, &self, [&self] { emit self.ending(false); });
    }
}

void Termination::signalled()
{
    emit ending(true);
    QCoreApplication::exit(0);
}

} // namespace platform
