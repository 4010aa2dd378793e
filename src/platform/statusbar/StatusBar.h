#pragma once
// The status bar: panels along the bottom edge of a window. Text panels show
// what the program writes; the keyboard indicators follow the real lock
// states; the date and time panels keep themselves up to date, waking just
// after each minute turns (never more than once a second) and repainting
// only the panels whose text changed. The clock runs only while the bar is
// shown.
//
// Panels are addressed by their 1-based position or by their key (exact).
// Widths are in twips (1/1440 inch).

#include "platform/forms/Control.h"
#include "platform/forms/Docking.h"
#include "platform/statusbar/StatusPanel.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QSizeGrip;

namespace platform {

class StatusBar : public Control<QWidget> {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* container, BarAlign align = vbAlignBottom);
    ~StatusBar() override;

    BarAlign Align() const { return m_dock->align(); }
    void setAlign(BarAlign align);

    // Appends a panel; returns it. Raises RuntimeError for a key that
    // another panel already has or a negative width.
    StatusPanel& addPanel(const StatusPanelDesign& design);

    int PanelCount() const { return int(m_panels.size()); }
    // Raises RuntimeError when there is no such panel.
    StatusPanel& Panels(int index);
    const StatusPanel& Panels(int index) const;
    StatusPanel& Panels(const QString& key);
    const StatusPanel& Panels(const QString& key) const;

    // Paints the bar now, before returning (a slow handler that follows
    // still shows what was just written).
    void Refresh();

    // The clock the date and time panels read (the system clock unless
    // replaced), and the locale that formats them (the system's).
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock);
    void setClockLocale(const QLocale& locale);
    // The clock timer's current wait in milliseconds; -1 when it does not run.
    int clockTimerInterval() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class StatusPanel;
    void panelChanged(bool geometry);
    void layoutPanels();
    bool hasClockPanels() const;
    void clockTick();
    void scheduleClock();
    void keyboardChanged();
    QString clockText(PanelStyle style) const;
    void placeSizeGrip();

    EdgeDock* m_dock = nullptr; // a child object
    std::vector<std::unique_ptr<StatusPanel>> m_panels;
    std::vector<QRect> m_panelRects; // pixels, by index - 1
    Clock m_clock;
    QLocale m_locale;
    QTimer m_clockTimer;
    QString m_shownDate;
    QString m_shownTime;
    QSizeGrip* m_sizeGrip; // a child widget
};

} // namespace platform
