/*
 * Lays out, paints and keeps current a row of status panels. Panels and their setters call
 * panelChanged, which either relays out the bar (layoutPanels rebuilds m_panelRects, one pixel
 * rectangle per panel in the same order as m_panels) or only repaints it; paintEvent then draws
 * each panel from its rectangle and its shownText. The date and time texts live in the bar as
 * m_shownDate and m_shownTime: clockTick refreshes them and rearms a single-shot timer, while show
 * and hide start and stop that cycle. Keyboard indicator changes repaint only the indicator
 * panels. Loops over panels are bounded by both vectors because a new panel has no rectangle until
 * layoutPanels runs.
 */
#include "platform/statusbar/StatusBar.h"

#include "platform/statusbar/ClockText.h"
#include "platform/statusbar/KeyboardIndicators.h"
#include "platform/statusbar/StatusBarAccessible.h"

#include <QEvent>
#include <QPainter>
#include <QSizeGrip>
#include <qdrawutil.h>

namespace platform {

namespace {

// Pixels: the gap between panels, the space above the panels, and the
// padding between a panel's bevel and its text.
constexpr int kPanelGap = 2;
constexpr int kTopGap = 2;
constexpr int kTextPad = 3;

} // namespace

// The resize below uses sizeHint, which with no panels yet gives width 0 and a height taken from
// the font. placeSizeGrip runs last because the grip's visibility depends on m_dock's alignment.
StatusBar::StatusBar(QWidget* container, BarAlign align)
    : Control<QWidget>(container)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_locale(QLocale::system())
    , m_sizeGrip(new QSizeGrip(this))
{
    setAutoFillBackground(true);
    installStatusBarAccessibility();
    // A height from the font; a window may set another.
    resize(width(), sizeHint().height());
    // Single-shot because scheduleClock works out each wait afresh from the clock; the precise
    // timer type keeps the wake-up close to the moment the text turns over.
    m_clockTimer.setSingleShot(true);
    m_clockTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_clockTimer, &QTimer::timeout, this, &StatusBar::clockTick);
    connect(&KeyboardIndicators::instance(), &KeyboardIndicators::changed, this, &StatusBar::keyboardChanged);
    m_dock = new EdgeDock(*this, align);
    placeSizeGrip();
}

StatusBar::~StatusBar() = default;

StatusPanel& StatusBar::addPanel(const StatusPanelDesign& design)
{
    // Only non-empty keys must be unique, so any number of panels may have no key.
    if (!design.key.isEmpty()) {
        for (const auto& p : m_panels) {
            if (p->m_key == design.key)
                throw RuntimeError(QStringLiteral("Status bar"),
                                   QStringLiteral("another panel already has the key \"%1\"").arg(design.key));
        }
    }
    // The index is computed before the push, so the first panel gets 1 and the third gets 3.
    m_panels.push_back(std::unique_ptr<StatusPanel>(new StatusPanel(*this, PanelCount() + 1, design)));
    // This runs before layoutPanels, so the new panel has no rectangle yet and clockTick skips it;
    // the update in layoutPanels paints it instead.
    if (design.style == sbrDate || design.style == sbrTime) {
        clockTick(); // fills the texts and starts the clock when shown
    }
    layoutPanels();
    return *m_panels.back();
}

StatusPanel& StatusBar::Panels(int index)
{
    // Delegates to the const overload so both share one bounds check.
    return const_cast<StatusPanel&>(std::as_const(*this).Panels(index));
}

const StatusPanel& StatusBar::Panels(int index) const
{
    // With 3 panels, index 0 or 4 throws, and so does any index on an empty bar.
    if (index < 1 || index > PanelCount())
        throw RuntimeError(QStringLiteral("Status bar"),
                           QStringLiteral("there is no panel number %1 (the bar has %2)").arg(index).arg(PanelCount()));
    return *m_panels[std::size_t(index - 1)];
}

StatusPanel& StatusBar::Panels(const QString& key)
{
    return const_cast<StatusPanel&>(std::as_const(*this).Panels(key));
}

// An empty key never matches, so it always ends in the throw.
const StatusPanel& StatusBar::Panels(const QString& key) const
{
    if (!key.isEmpty()) {
        for (const auto& p : m_panels) {
            if (p->m_key == key)
                return *p;
        }
    }
    throw RuntimeError(QStringLiteral("Status bar"), QStringLiteral("there is no panel with the key \"%1\"").arg(key));
}

void StatusBar::setAlign(BarAlign align)
{
    m_dock->setAlign(align);
    placeSizeGrip();
}

void StatusBar::Refresh()
{
    repaint();
}

void StatusBar::setClock(Clock clock)
{
    m_clock = std::move(clock);
    clockTick();
}

void StatusBar::setClockLocale(const QLocale& locale)
{
    m_locale = locale;
    clockTick();
}

int StatusBar::clockTimerInterval() const
{
    return m_clockTimer.isActive() ? m_clockTimer.interval() : -1;
}

QSize StatusBar::sizeHint() const
{
    int right = 0;
    for (const QRect& r : m_panelRects)
        right = std::max(right, r.right() + 1);
    // The width is the right edge of the last rectangle, which counts the gaps between panels but
    // none after the last. With a font height of 13 the height is 13 + 6 + 2 + 2 = 23 pixels.
    return {right, fontMetrics().height() + 2 * kTextPad + kTopGap + 2};
}

void StatusBar::panelChanged(bool geometry)
{
    if (geometry)
        layoutPanels();
    update();
}

void StatusBar::layoutPanels()
{
    m_panelRects.clear();
    int x = 0;
    for (const auto& p : m_panels) {
        // Panels sit side by side with kPanelGap between them: widths 100 and 50 give x = 0 and x
        // = 102. Heights follow the bar's current height, so a resize must rebuild these
        // rectangles.
        m_panelRects.emplace_back(x, kTopGap, p->m_width, height() - kTopGap);
        x += p->m_width + kPanelGap;
    }
    // sizeHint is derived from these rectangles, so the layout system must be told it changed.
    updateGeometry();
    update();
}

bool StatusBar::hasClockPanels() const
{
    for (const auto& p : m_panels) {
        if (p->m_style == sbrDate || p->m_style == sbrTime)
            return true;
    }
    return false;
}

QString StatusBar::clockText(PanelStyle style) const
{
    return style == sbrDate ? m_shownDate : m_shownTime;
}

// Reads the clock, repaints the clock panels whose text changed, and sets
// the timer for the next moment a text can change.
void StatusBar::clockTick()
{
    // The clock is read once, so the date and the time come from the same instant.
    const QDateTime now = m_clock();
    const QString date = dateText(now.date(), m_locale);
    const QString time = timeText(now.time(), m_locale);
    // Comparing with the text last shown means only a real change repaints a panel, not every
    // tick.
    const bool dateChanged = date != m_shownDate;
    const bool timeChanged = time != m_shownTime;
    m_shownDate = date;
    m_shownTime = time;
    for (std::size_t i = 0; i < m_panels.size() && i < m_panelRects.size(); ++i) {
        const PanelStyle s = m_panels[i]->m_style;
        if ((s == sbrDate && dateChanged) || (s == sbrTime && timeChanged))
            update(m_panelRects[i]);
    }
    scheduleClock();
}

void StatusBar::scheduleClock()
{
    // Hidden bars and bars without clock panels do not tick; a clockTick in that state only
    // refreshes the texts.
    if (!isVisible() || !hasClockPanels()) {
        m_clockTimer.stop();
        return;
    }
    // The clock is read again here rather than reusing the tick's value, so the wait is measured
    // from the time of scheduling.
    m_clockTimer.start(msUntilNextChange(m_clock().time(), timeShowsSeconds(m_locale)));
}

void StatusBar::keyboardChanged()
{
    for (std::size_t i = 0; i < m_panels.size() && i < m_panelRects.size(); ++i) {
        const PanelStyle s = m_panels[i]->m_style;
        // The Insert panel is repainted together with the three lock panels.
        if (s == sbrCaps || s == sbrNum || s == sbrIns || s == sbrScrl)
            update(m_panelRects[i]);
    }
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    for (std::size_t i = 0; i < m_panels.size() && i < m_panelRects.size(); ++i) {
        const StatusPanel& panel = *m_panels[i];
        const QRect r = m_panelRects[i];
        // A zero-width panel draws nothing, not even its bevel.
        if (r.width() <= 0)
            continue;
        if (panel.m_bevel != sbrNoBevel)
            qDrawShadePanel(&p, r, pal, panel.m_bevel == sbrInset, 1);
        const QRect textRect = r.adjusted(kTextPad, 1, -kTextPad, -1);
        int align = Qt::AlignVCenter;
        switch (panel.m_alignment) {
        case sbrLeft: align |= Qt::AlignLeft; break;
        case sbrCenter: align |= Qt::AlignHCenter; break;
        case sbrRight: align |= Qt::AlignRight; break;
        }
        // A greyed indicator takes the Disabled group's text colour, and every other panel takes
        // the Active one.
        p.setPen(pal.color(panel.greyed() ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
        // The text area is the panel less kTextPad on each side, so a text wider than the panel
        // width minus 6 pixels ends in an ellipsis.
        const QString text = fontMetrics().elidedText(panel.shownText(), Qt::ElideRight, textRect.width());
        p.drawText(textRect, align, text);
    }
}

void StatusBar::showEvent(QShowEvent* event)
{
    Control<QWidget>::showEvent(event);
    m_dock->place();
    // Refreshes texts that went stale while hidden and restarts the timer, since the bar now
    // counts as visible.
    clockTick();
}

void StatusBar::hideEvent(QHideEvent* event)
{
    Control<QWidget>::hideEvent(event);
    // Stopping here means no tick runs while hidden; the next show restarts it.
    m_clockTimer.stop();
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    Control<QWidget>::resizeEvent(event);
    // m_dock is null until the constructor creates it.
    if (m_dock)
        m_dock->place(); // a new height moves a bar kept to the bottom
    // The rectangles take their height from the bar, so a new height needs a fresh layout.
    layoutPanels();
    placeSizeGrip();
}

// The grip sits in the bottom right corner of a bar along the bottom of its
// window; it hides itself while the window is maximized.
void StatusBar::placeSizeGrip()
{
    // The grip appears only for a bottom-aligned bar, but it is repositioned in every case so it
    // is already in the corner when it does appear.
    m_sizeGrip->setVisible(m_dock && m_dock->align() == vbAlignBottom);
    const QSize grip = m_sizeGrip->sizeHint();
    m_sizeGrip->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
}

} // namespace platform
