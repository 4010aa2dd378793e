/*
 * Gives access to files compiled into Qt resources under ":/art/", registering the resource bundle
 * once before any lookup. Names are paths relative to that root. bytes and image load one file,
 * and the icon strip is cut into square icons by index.
 */
#include "assets/AssetIndex.h"

#include <QDirIterator>
#include <QFile>

// Pulls the compiled-in resources of this static library into every program
// that uses the index.
static void initAssetResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so the call stands here, outside assets.
    Q_INIT_RESOURCE(images);
}

namespace assets {

namespace {

const QString kRoot = QStringLiteral(":/art/");

void ensureResources()
{
    // A function-local static runs its initializer once, even when the first calls come from
    // several threads.
    static const bool done = [] {
        initAssetResources();
        return true;
    }();
    (void)done;
}

} // namespace

QStringList names()
{
    ensureResources();
    QStringList result;
    QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories);
    // Cutting off the root leaves names such as "msgbox/iconstrip", the form that bytes and image
    // take.
    while (it.hasNext())
        result << it.next().mid(kRoot.size());
    result.sort();
    return result;
}

bool contains(QStringView name)
{
    ensureResources();
    // An empty name would point at the root folder itself, so it counts as absent.
    return !name.isEmpty() && QFile::exists(path(name));
}

QString path(QStringView name)
{
    return kRoot + name.toString();
}

QByteArray bytes(QStringView name)
{
    ensureResources();
    QFile file(path(name));
    // An empty or missing name gives an empty array, and image then returns a null image.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage image(QStringView name)
{
    const QByteArray data = bytes(name);
    if (data.isEmpty())
        return {};
    return QImage::fromData(data);
}

QImage iconStripPicture(int index)
{
    if (index < 0 || index >= kIconStripCount)
        return {};
    const QImage strip = image(u"msgbox/iconstrip");
    if (strip.isNull())
        return {};
    // Icons lie side by side: index 2 is the square that starts at x = 2 * kIconSize.
    return strip.copy(index * kIconSize, 0, kIconSize, kIconSize);
}

QStringList toolbarNames()
{
    QStringList result;
    for (const char* action : {"cut", "copy", "paste", "delete", "undo", "bold", "italic", "underline",
                               "strikeout", "forecolor", "backcolor", "bullet", "left", "center", "right",
                               "print"})
        result << QStringLiteral("toolbar/") + QLatin1String(action);
    return result;
}

} // namespace assets
