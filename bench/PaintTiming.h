#pragma once
// Timings of window work that end when the window has painted what it did.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Counts paints of a widget, so a timing can wait for the repaint it caused.
struct PaintWatch : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs `action` and waits until `target` has painted afterwards; milliseconds.
inline double timed(QWidget* target, const std::function<void()>& action)
{
    PaintWatch watch;
    target->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    action();
    while (watch.paints == 0 && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    target->removeEventFilter(&watch);
    return ms;
}

} // namespace bench
