#include "PageParts.h"

#include "AssetIndex.h"
#include "PropertyBag.h"

namespace pages {

using namespace platform;

controls::PictureButton* makePictureButton(QWidget* container, const ButtonPlace& place, double ux, double uy)
{
    auto* b = new controls::PictureButton(container);
    b->setObjectName(QString::fromLatin1(place.name));
    PropertyBag bag;
    const QString base = QStringLiteral("buttons/%1/").arg(QString::fromLatin1(place.art));
    bag.WriteProperty(QStringLiteral("picture"), assets::bytes(base + "normal"));
    bag.WriteProperty(QStringLiteral("picturehover"), assets::bytes(base + "hover"));
    bag.WriteProperty(QStringLiteral("picturedown"), assets::bytes(base + "down"));
    b->ReadProperties(bag);
    b->Move(place.left * ux, place.top * uy, place.width * ux, place.height * uy);
    b->setAccessibleName(QString::fromUtf8(place.words));
    // The buttons take no keyboard focus: they have no focus look.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

Hyperlink* makeHyperlink(QWidget* container, double left, double top, double width, double height,
                         const LinkSettings& s)
{
    auto* link = new Hyperlink(container);
    link->Move(left, top, width, height);
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("caption"), s.caption);
    bag.WriteProperty(QStringLiteral("url"), s.url);
    bag.WriteProperty(QStringLiteral("font"), s.font.toQFont());
    bag.WriteProperty(QStringLiteral("forecolor"), uint(s.foreColor));
    bag.WriteProperty(QStringLiteral("backcolor"), uint(s.backColor));
    if (s.hoverColour)
        bag.WriteProperty(QStringLiteral("hovercolour"), uint(*s.hoverColour));
    link->ReadProperties(bag);
    return link;
}

} // namespace pages
