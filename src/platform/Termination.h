#pragma once
// The program being asked to end from outside: a termination signal
// (SIGTERM, SIGHUP, SIGINT: a shutdown, a closed terminal, Ctrl+C) or the
// desktop session ending. Whoever holds what a person cannot replace keeps
// it here; the rest of the program needs no part in it.

#include <QObject>

namespace platform {

class Termination : public QObject {
    Q_OBJECT
public:
    static Termination& instance();

    // Turns the signals into `ending` on the event loop, followed by the end
    // of the program (status 0). Called once, by the program's main.
    static void catchSignals();

signals:
    // Something is to be kept now. `final` is true when the program ends
    // right after (a signal), false when the session only asks the program
    // to save its state and it goes on running.
    void ending(bool final);

private:
    Termination() = default;
    void signalled();
};

} // namespace platform
