#pragma once
// The X server's lock indicators, read through XKB on a display connection
// of our own. The server notifies the connection of every indicator change;
// the connection's socket wakes the event loop only then.

#include "platform/statusbar/KeyboardIndicators.h"

#include <QObject>

#include <memory>

struct _XDisplay;
class QSocketNotifier;

namespace platform {

class KeyboardIndicators::X11Source : public QObject {
    Q_OBJECT
public:
    struct Locks {
        bool caps = false;
        bool num = false;
        bool scroll = false;
    };

    // Null when the program does not run on X11 or the server lacks XKB.
    static std::unique_ptr<X11Source> open();
    ~X11Source() override;

    Locks read();

signals:
    void changed();

private:
    explicit X11Source(_XDisplay* display);
    void drain();

    _XDisplay* m_display;
    unsigned long m_caps = 0, m_num = 0, m_scroll = 0; // indicator name atoms
    QSocketNotifier* m_notifier; // a child object
};

} // namespace platform
