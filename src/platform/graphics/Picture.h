#pragma once
// A picture object: a bitmap, JPEG or icon that owns its pixels. Copies
// share the same picture, as references to one object do; the pixels go
// with the last reference. An empty Picture is "no picture".

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

namespace platform {

class Picture {
public:
    enum class Kind { None, Bitmap, Jpeg, Icon, Png };

    Picture() = default;

    // A picture decoded from a complete image file (BMP, JPEG, PNG, ICO);
    // empty when the bytes are not an image. The file's bytes are kept, so
    // the picture can be stored again unchanged.
    static Picture fromFile(const QByteArray& bytes);
    static Picture fromImage(const QImage& image);
    // The picture takes the bitmap over (shares its pixels from now on).
    static Picture fromBitmap(Bitmap bitmap);

    bool isNull() const { return !d; }
    Kind kind() const { return d ? d->kind : Kind::None; }
    QSize size() const { return d ? d->image.size() : QSize(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    const QImage& image() const;
    const QByteArray& fileBytes() const;

private:
    struct Data {
        Kind kind = Kind::None;
        QImage image;
        QByteArray file;
        Bitmap bitmap;
    };
    std::shared_ptr<const Data> d;
};

// OleCreatePictureIndirect's role: a picture that owns the bitmap. The
// palette is accepted for the call's shape; a true-colour display has none.
Picture BitmapToPicture(Bitmap bitmap, const Palette& palette = {});

} // namespace platform
