#pragma once
// The keyboard's lock states, for the status bar's indicators.
//
// On X11 the Caps Lock, Num Lock and Scroll Lock states are the X server's
// keyboard indicators, read through XKB on a connection of our own and
// followed through its indicator notifications (no polling), so they stay
// right while another program has the keyboard. The Insert state is the
// overwrite toggle of the Insert key, flipped by every Insert key press that
// reaches this program. Without X11 (offscreen, another platform) the locks
// read as off.

#include <QObject>

#include <memory>
#include <optional>

namespace platform {

struct LockState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
    bool insert = false;
    bool operator==(const LockState&) const = default;
};

class KeyboardIndicators : public QObject {
    Q_OBJECT
public:
    // The one instance of the program; made at first use, after the
    // application object exists.
    static KeyboardIndicators& instance();

    LockState state() const;

    // Replaces what the keyboard says by a fixed state, or goes back to the
    // keyboard (nullopt). Tests use it; `changed` follows.
    void overrideState(std::optional<LockState> state);

    // Whether the lock states come from the X server.
    bool readsX11() const;

    ~KeyboardIndicators() override;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardIndicators();
    void reread();

    class X11Source;
    std::unique_ptr<X11Source> m_x11;
    LockState m_state;
    std::optional<LockState> m_override;
};

} // namespace platform
