/*
 * Keeps pictures of one fixed size. Every added picture is converted to premultiplied ARGB and
 * scaled to the list's size if it differs, then appended to a vector that is numbered from 1.
 */
#include "platform/toolbar/ImageList.h"

#include "platform/RuntimeError.h"

namespace platform {

ImageList::ImageList(int imageWidth, int imageHeight)
    : m_width(imageWidth), m_height(imageHeight)
{
    if (imageWidth <= 0 || imageHeight <= 0)
        throw RuntimeError(QStringLiteral("Image list"), QStringLiteral("the picture size must be positive"));
}

int ImageList::Add(const Picture& picture)
{
    if (picture.isNull())
        throw RuntimeError(QStringLiteral("Image list"), QStringLiteral("the picture is empty"));
    return Add(picture.image());
}

int ImageList::Add(const QImage& image)
{
    if (image.isNull())
        throw RuntimeError(QStringLiteral("Image list"), QStringLiteral("the picture is empty"));
    // Conversion comes first so that scaling works on one format. Scaling ignores the aspect
    // ratio, so a 32 x 16 picture in a 16 x 16 list is squeezed sideways.
    QImage stored = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (stored.width() != m_width || stored.height() != m_height)
        stored = stored.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(std::move(stored));
    // The count after the push is the new picture's 1-based number.
    return Count();
}

const QImage& ImageList::ListImage(int index) const
{
    if (index < 1 || index > Count())
        throw RuntimeError(QStringLiteral("Image list"),
                           QStringLiteral("there is no picture number %1 (the list holds %2)").arg(index).arg(Count()));
    return m_images[std::size_t(index - 1)];
}

} // namespace platform
