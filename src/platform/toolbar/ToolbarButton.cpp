/*
 * Holds one toolbar entry's state and checks values before storing them. Each setter that changes
 * something tells the owning toolbar through buttonChanged, passing true only for changes that
 * affect geometry (visibility, placeholder width). The toolbar's layout keeps position and size in
 * the bar's pixels, and they are turned into twips when read.
 */
#include "platform/toolbar/ToolbarButton.h"

#include "platform/forms/Control.h"
#include "platform/RuntimeError.h"
#include "platform/toolbar/Toolbar.h"
#include "platform/toolbar/ToolbarAccessible.h"

#include <cmath>

namespace platform {

ToolbarButton::ToolbarButton(Toolbar& owner, int index, const ToolbarButtonDesign& design)
    : m_owner(owner)
    , m_index(index)
    , m_key(design.key)
    , m_style(design.style)
    , m_toolTipText(design.toolTipText)
    , m_image(design.image)
{
}

void ToolbarButton::setToolTipText(const QString& text)
{
    // Unlike the other setters, this one does not tell the toolbar of the change.
    m_toolTipText = text;
}

void ToolbarButton::setImage(int image)
{
    // 0 clears the picture; any other number is checked against the image list as it is now, so
    // with 5 pictures 5 is kept and 6 raises.
    if (image != 0 && (image < 1 || image > m_owner.imageList().Count()))
        throw RuntimeError(QStringLiteral("Toolbar button \"%1\"").arg(m_key),
                           QStringLiteral("the image list has no picture number %1").arg(image));
    m_image = image;
    m_owner.buttonChanged(false);
}

void ToolbarButton::setValue(int value)
{
    if (value != tbrUnpressed && value != tbrPressed)
        throw RuntimeError(QStringLiteral("Toolbar button \"%1\"").arg(m_key),
                           QStringLiteral("a button's value is 0 (up) or 1 (down), not %1").arg(value));
    // Setting the same value again returns early: no repaint and no state announcement.
    if (m_value == value)
        return;
    m_value = value;
    m_owner.buttonChanged(false);
    // The announcement comes after the new value is stored, because the accessible description
    // reads Value when asked.
    announceToolbarState(&m_owner, *this);
}

void ToolbarButton::setShowsState(bool on)
{
    if (m_showsState == on)
        return;
    m_showsState = on;
    m_owner.buttonChanged(false);
}

void ToolbarButton::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    m_owner.buttonChanged(false);
}

void ToolbarButton::setVisible(bool on)
{
    if (m_visible == on)
        return;
    m_visible = on;
    m_owner.buttonChanged(true);
}

// Each reads the laid-out pixel rectangle scaled by the bar's twips per pixel, so a hidden
// button's empty rectangle reads as 0 width.
double ToolbarButton::Left() const { return m_rect.x() * unitsPerPixelX(&m_owner); }
double ToolbarButton::Top() const { return m_rect.y() * unitsPerPixelY(&m_owner); }
double ToolbarButton::Width() const { return m_rect.width() * unitsPerPixelX(&m_owner); }
double ToolbarButton::Height() const { return m_rect.height() * unitsPerPixelY(&m_owner); }

void ToolbarButton::setWidth(double twips)
{
    if (m_style != tbrPlaceholder)
        throw RuntimeError(QStringLiteral("Toolbar button \"%1\"").arg(m_key),
                           QStringLiteral("only a placeholder's width can be set"));
    if (!std::isfinite(twips) || twips < 0)
        throw RuntimeError(QStringLiteral("Toolbar button \"%1\"").arg(m_key),
                           QStringLiteral("a width cannot be negative"));
    // Twips are rounded to whole pixels: at 15 twips per pixel, 1000 twips is 66.67 and becomes
    // 67.
    m_placeholderWidth = int(std::lround(twips / unitsPerPixelX(&m_owner)));
    m_owner.buttonChanged(true);
}

} // namespace platform
