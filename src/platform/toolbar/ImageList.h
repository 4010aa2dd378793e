#pragma once
// The image list: pictures of one size, numbered from 1 in the order they
// were added, that a toolbar draws on its buttons.

#include "platform/graphics/Picture.h"

#include <QImage>

#include <vector>

namespace platform {

class ImageList {
public:
    // The size of every picture, in pixels; a picture of another size is
    // scaled to it when added.
    explicit ImageList(int imageWidth = 16, int imageHeight = 16);

    int ImageWidth() const { return m_width; }
    int ImageHeight() const { return m_height; }

    // Appends a picture and returns its number (1-based). Raises
    // RuntimeError for an empty picture.
    int Add(const Picture& picture);
    int Add(const QImage& image);

    int Count() const { return int(m_images.size()); }

    // Picture `index` (1 to Count); raises RuntimeError outside that range.
    const QImage& ListImage(int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QImage> m_images;
};

} // namespace platform
