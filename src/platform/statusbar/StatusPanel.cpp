/*
 * Holds one panel's settings, keeping its width in pixels converted from the twips it is given.
 * Each setter tells its owning bar through panelChanged, passing true only when the width changed,
 * so only then does the bar relay out. What a panel shows and whether it is greyed are worked out
 * at each call: indicators read the current lock state from KeyboardIndicators, and clock panels
 * ask the bar for its stored text.
 */
#include "platform/statusbar/StatusPanel.h"

#include "platform/forms/Control.h"
#include "platform/statusbar/KeyboardIndicators.h"
#include "platform/RuntimeError.h"
#include "platform/statusbar/StatusBar.h"

#include <cmath>

namespace platform {

namespace {

int widthInPixels(double twips, const QWidget* bar)
{
    // NaN, infinities and negative widths are rejected before the rounding below.
    if (!std::isfinite(twips) || twips < 0)
        throw RuntimeError(QStringLiteral("Status bar panel"), QStringLiteral("a width cannot be negative"));
    // Rounds to whole pixels: at 15 units per pixel, 1440 twips gives 96 pixels.
    return int(std::lround(twips / unitsPerPixelX(bar)));
}

} // namespace

StatusPanel::StatusPanel(StatusBar& owner, int index, const StatusPanelDesign& design)
    : m_owner(owner)
    , m_index(index)
    , m_key(design.key)
    , m_style(design.style)
    , m_text(design.text)
    , m_width(widthInPixels(design.width, &owner))
    , m_bevel(design.bevel)
    , m_alignment(design.alignment)
{
}

void StatusPanel::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    // A non-text panel keeps the new text but does not show it, so no repaint is needed.
    if (m_style == sbrText)
        m_owner.panelChanged(false);
}

// Pixels are converted back, so a width may not survive a round trip: 1450 twips at 15 units per
// pixel is stored as 97 pixels and read back as 1455.
double StatusPanel::Width() const { return m_width * unitsPerPixelX(&m_owner); }

void StatusPanel::setWidth(double twips)
{
    m_width = widthInPixels(twips, &m_owner);
    m_owner.panelChanged(true);
}

double StatusPanel::Left() const
{
    // Reads the owner's layout rectangle for this panel, so the value follows the last
    // layoutPanels.
    return m_owner.m_panelRects[std::size_t(m_index - 1)].x() * unitsPerPixelX(&m_owner);
}

void StatusPanel::setAlignment(PanelAlignment alignment)
{
    m_alignment = alignment;
    m_owner.panelChanged(false);
}

QString StatusPanel::shownText() const
{
    switch (m_style) {
    case sbrText: return m_text;
    case sbrCaps: return QStringLiteral("CAPS");
    case sbrNum: return QStringLiteral("NUM");
    case sbrIns: return QStringLiteral("INS");
    case sbrScrl: return QStringLiteral("SCRL");
    case sbrTime:
    case sbrDate: return m_owner.clockText(m_style);
    }
    // Reached only for a style value outside the named ones.
    return m_text;
}

// An indicator's word is lit or grey on the screen; read out, it says
// which in words.
QString StatusPanel::spokenText() const
{
    const auto onOff = [this](const char* name) {
        return QStringLiteral("%1 %2").arg(QLatin1String(name), greyed() ? QStringLiteral("off") : QStringLiteral("on"));
    };
    switch (m_style) {
    case sbrCaps: return onOff("Caps Lock");
    case sbrNum: return onOff("Num Lock");
    case sbrIns: return onOff("Overwrite");
    case sbrScrl: return onOff("Scroll Lock");
    default: return shownText();
    }
}

bool StatusPanel::greyed() const
{
    // The state is read at each call, so a repaint always shows the current locks.
    const LockState locks = KeyboardIndicators::instance().state();
    switch (m_style) {
    case sbrCaps: return !locks.capsLock;
    case sbrNum: return !locks.numLock;
    case sbrIns: return !locks.insert;
    case sbrScrl: return !locks.scrollLock;
    default: return false;
    }
}

} // namespace platform
