/*
 * Makes shared, read-only picture data from file bytes, an image or a bitmap, and gives an empty
 * Picture when the input holds no image.
 */
#include "platform/graphics/Picture.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

Picture Picture::fromFile(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The detected format's name chooses the kind below; any other format the reader decodes
    // counts as a bitmap.
    const QByteArray format = reader.format().toLower();
    QImage image = reader.read();
    if (image.isNull())
        return {};
    auto data = std::make_shared<Data>();
    data->image = std::move(image);
    // The undecoded bytes are kept so that fileBytes can give them back unchanged.
    data->file = bytes;
    if (format == "jpeg" || format == "jpg")
        data->kind = Kind::Jpeg;
    else if (format == "ico" || format == "cur")
        data->kind = Kind::Icon;
    else if (format == "png")
        data->kind = Kind::Png;
    else
        data->kind = Kind::Bitmap;
    Picture p;
    p.d = std::move(data);
    return p;
}

Picture Picture::fromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    auto data = std::make_shared<Data>();
    data->kind = Kind::Bitmap;
    data->image = image;
    Picture p;
    p.d = std::move(data);
    return p;
}

Picture Picture::fromBitmap(Bitmap bitmap)
{
    if (bitmap.isNull())
        return {};
    auto data = std::make_shared<Data>();
    data->kind = Kind::Bitmap;
    // The bitmap is kept beside its image, so its shared pixels live as long as the picture.
    data->image = bitmap.image();
    data->bitmap = std::move(bitmap);
    Picture p;
    p.d = std::move(data);
    return p;
}

const QImage& Picture::image() const
{
    // A static empty image lets a null picture return a reference that stays valid.
    static const QImage none;
    return d ? d->image : none;
}

const QByteArray& Picture::fileBytes() const
{
    static const QByteArray none;
    return d ? d->file : none;
}

Picture BitmapToPicture(Bitmap bitmap, const Palette&)
{
    return Picture::fromBitmap(std::move(bitmap));
}

} // namespace platform
