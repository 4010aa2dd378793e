/*
 * Keeps one application-wide LockState. Caps, Num and Scroll Lock are read from an X11Source, when
 * one opens, each time it signals a change. Insert is toggled by an event filter on the whole
 * application. While an override is set, state() returns it and real changes stay silent.
 * overrideState always emits changed.
 */
#include "platform/statusbar/KeyboardIndicators.h"

#include "platform/statusbar/KeyboardIndicatorsX11.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

KeyboardIndicators& KeyboardIndicators::instance()
{
    // Parented to the application, so it goes before the display connection does.
    static KeyboardIndicators* one = new KeyboardIndicators;
    return *one;
}

KeyboardIndicators::KeyboardIndicators()
    : QObject(QCoreApplication::instance())
    , m_x11(X11Source::open())
{
    if (m_x11)
        connect(m_x11.get(), &X11Source::changed, this, &KeyboardIndicators::reread);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    // Gives the initial lock states before anyone asks.
    reread();
}

KeyboardIndicators::~KeyboardIndicators() = default;

LockState KeyboardIndicators::state() const
{
    return m_override ? *m_override : m_state;
}

void KeyboardIndicators::overrideState(std::optional<LockState> state)
{
    m_override = state;
    emit changed();
}

bool KeyboardIndicators::readsX11() const
{
    return m_x11 != nullptr;
}

void KeyboardIndicators::reread()
{
    LockState next = m_state;
    if (m_x11) {
        const X11Source::Locks locks = m_x11->read();
        next.capsLock = locks.caps;
        next.numLock = locks.num;
        next.scrollLock = locks.scroll;
    }
    // Identical states emit nothing, so a notification that changes nothing stays silent.
    if (next == m_state)
        return;
    m_state = next;
    if (!m_override)
        emit changed();
}

bool KeyboardIndicators::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window first and then the widgets; counting it at
    // the window counts each press once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Insert press counts; auto-repeats are ignored, so holding the key flips the
        // state once.
        if (key->key() == Qt::Key_Insert && !key->isAutoRepeat() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_state.insert = !m_state.insert;
            if (!m_override)
                emit changed();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
