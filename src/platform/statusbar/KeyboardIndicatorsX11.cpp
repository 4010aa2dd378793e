#include "platform/statusbar/KeyboardIndicatorsX11.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#if DD_HAVE_XKB
// Xlib's macros (None, Bool, KeyPress...) stay in this file.
#include <X11/XKBlib.h>
#endif

namespace platform {

#if DD_HAVE_XKB

std::unique_ptr<KeyboardIndicators::X11Source> KeyboardIndicators::X11Source::open()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    int eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
    // The same display as the program's windows: $DISPLAY.
    Display* display = XkbOpenDisplay(nullptr, &eventBase, &errorBase, &major, &minor, &reason);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Source>(new X11Source(display));
}

KeyboardIndicators::X11Source::X11Source(Display* display)
    : m_display(display)
{
    m_caps = XInternAtom(display, "Caps Lock", False);
    m_num = XInternAtom(display, "Num Lock", False);
    m_scroll = XInternAtom(display, "Scroll Lock", False);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                          XkbAllIndicatorsMask);
    XFlush(display);
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Source::drain);
}

KeyboardIndicators::X11Source::~X11Source()
{
    m_notifier->setEnabled(false);
    XCloseDisplay(m_display);
}

KeyboardIndicators::X11Source::Locks KeyboardIndicators::X11Source::read()
{
    auto lit = [this](Atom name, int fallbackBit) {
        Bool on = False;
        if (XkbGetNamedIndicator(m_display, name, nullptr, &on, nullptr, nullptr))
            return on != False;
        // A keymap without indicator names: the usual LED order.
        unsigned int state = 0;
        XkbGetIndicatorState(m_display, XkbUseCoreKbd, &state);
        return (state & (1u << fallbackBit)) != 0;
    };
    Locks locks;
    locks.caps = lit(m_caps, 0);
    locks.num = lit(m_num, 1);
    locks.scroll = lit(m_scroll, 2);
    return locks;
}

// The notifications only say that something changed; the state is read
// afresh. Reading can queue further notifications without waking the
// socket, so the queue is emptied until it stays empty.
void KeyboardIndicators::X11Source::drain()
{
    for (;;) {
        bool any = false;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            any = true;
        }
        if (!any)
            return;
        emit changed();
    }
}

#else

std::unique_ptr<KeyboardIndicators::X11Source> KeyboardIndicators::X11Source::open()
{
    return nullptr;
}

KeyboardIndicators::X11Source::~X11Source() = default;

KeyboardIndicators::X11Source::Locks KeyboardIndicators::X11Source::read()
{
    return {};
}

void KeyboardIndicators::X11Source::drain() {}

#endif

} // namespace platform
