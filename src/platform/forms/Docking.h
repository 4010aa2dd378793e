#pragma once
// Bars that keep to an edge of their window (toolbars, status bars): such a
// bar spans the inside of its container from left to right, below the menu
// bar at the top or along the bottom, keeps its own height, and follows
// every resize of the container.

#include <QObject>

class QWidget;

namespace platform {

enum BarAlign { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2 };

class EdgeDock : public QObject {
    Q_OBJECT
public:
    // Keeps `bar` at `align` of its parent widget; vbAlignNone leaves it
    // where it is placed. The dock belongs to the bar.
    EdgeDock(QWidget& bar, BarAlign align);

    BarAlign align() const { return m_align; }
    void setAlign(BarAlign align);
    // Places the bar again (after its height changed).
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_bar;
    BarAlign m_align;
};

} // namespace platform
