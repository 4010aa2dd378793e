#include "controls/picturebutton/ButtonArt.h"

#include "assets/AssetIndex.h"
#include "platform/forms/PropertyBag.h"

namespace controls {

void readButtonArt(PictureButton& button, const QString& art)
{
    platform::PropertyBag bag;
    const QString base = QStringLiteral("buttons/%1/").arg(art);
    bag.WriteProperty(QStringLiteral("picture"), assets::bytes(base + "normal"));
    bag.WriteProperty(QStringLiteral("picturehover"), assets::bytes(base + "hover"));
    bag.WriteProperty(QStringLiteral("picturedown"), assets::bytes(base + "down"));
    button.ReadProperties(bag);
}

} // namespace controls
