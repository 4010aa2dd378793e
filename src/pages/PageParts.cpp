/*
 * Builds two pieces that the shaped information pages share. One is a window design that is
 * borderless and painted from stored artwork. The other is a hyperlink that takes its look from a
 * property bag, as though the settings had been stored.
 */
#include "pages/PageParts.h"

#include "assets/AssetIndex.h"
#include "platform/forms/PropertyBag.h"

namespace pages {

platform::FormDesign shapedPageDesign(const QString& accessibleName, double left, double top, double width,
                                      double height, const char* background)
{
    platform::FormDesign d;
    d.caption = QString(); // borderless: the window is its picture
    d.accessibleName = accessibleName;
    d.border = false;
    d.minButton = false;
    d.maxButton = false;
    d.showInTaskbar = false;
    // The inside is in pixels, so the shaped pages divide their twip places by twips per pixel
    // before moving their controls; the window's own place and size are set from the arguments as
    // given.
    d.scaleMode = platform::ScaleMode::Pixels;
    d.autoRedraw = true;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.picture = controls::artwork(background);
    d.iconResource = assets::path(u"icons/main/32");
    return d;
}

using namespace platform;

Hyperlink* makeHyperlink(QWidget* container, double left, double top, double width, double height,
                         const LinkSettings& s)
{
    // The link is moved first and then reads all its settings from the bag at once, as a control
    // loaded from stored properties would.
    auto* link = new Hyperlink(container);
    link->Move(left, top, width, height);
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("caption"), s.caption);
    bag.WriteProperty(QStringLiteral("url"), s.url);
    bag.WriteProperty(QStringLiteral("font"), s.font.toQFont());
    bag.WriteProperty(QStringLiteral("forecolor"), uint(s.foreColor));
    bag.WriteProperty(QStringLiteral("backcolor"), uint(s.backColor));
    // The hover key is written only when a colour is set, so a missing colour leaves the control's
    // own default in place.
    if (s.hoverColour)
        bag.WriteProperty(QStringLiteral("hovercolour"), uint(*s.hoverColour));
    link->ReadProperties(bag);
    return link;
}

} // namespace pages
