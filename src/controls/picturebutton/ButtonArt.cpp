/*
 * Makes the windows' pictures and picture buttons from the compiled-in artwork: artwork decodes
 * one named asset, and makePictureButton names a new button, loads its three pictures through
 * readButtonArt, then places and labels it.
 */
#include "controls/picturebutton/ButtonArt.h"

#include "assets/AssetIndex.h"
#include "platform/forms/PropertyBag.h"

namespace controls {

platform::Picture artwork(const char* name)
{
    return platform::Picture::fromFile(assets::bytes(QString::fromLatin1(name)));
}

void readButtonArt(PictureButton& button, const QString& art)
{
    platform::PropertyBag bag;
    const QString base = QStringLiteral("buttons/%1/").arg(art);
    // For art "search" the keys read buttons/search/normal, hover and down; an unknown art yields
    // empty bytes.
    bag.WriteProperty(QStringLiteral("picture"), assets::bytes(base + "normal"));
    bag.WriteProperty(QStringLiteral("picturehover"), assets::bytes(base + "hover"));
    bag.WriteProperty(QStringLiteral("picturedown"), assets::bytes(base + "down"));
    button.ReadProperties(bag);
}

PictureButton* makePictureButton(QWidget* container, const ButtonPlace& place, double ux, double uy)
{
    auto* b = new PictureButton(container);
    b->setObjectName(QString::fromLatin1(place.name));
    readButtonArt(*b, QString::fromLatin1(place.art));
    // Twips times units per twip: left 1440 with ux 1/15 gives 96 pixels.
    b->Move(place.left * ux, place.top * uy, place.width * ux, place.height * uy);
    // What a screen reader says: the words on the picture.
    b->setAccessibleName(QString::fromUtf8(place.words));
    return b;
}

} // namespace controls
