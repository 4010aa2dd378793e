#pragma once
// The persistent image of a form or picture box (AutoRedraw): drawing goes
// into it and it is what the window shows, so drawings stay without being
// repainted. The background picture and the back colour are what Cls
// restores. The image only grows, in place, so that device contexts over it
// stay valid.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Picture.h"

#include <QSize>

class QPainter;

namespace platform {

class PersistentImage {
public:
    Bitmap& bitmap() { return m_image; }
    const Bitmap& bitmap() const { return m_image; }
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on, QSize size);
    ColorRef backColor() const { return m_backColor; }
    void setBackColor(ColorRef color) { m_backColor = resolvedColor(color); }
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture, QSize size);
    void clear(QSize size);
    void ensureCovers(QSize size);
    // Paints the image (or the back colour and picture) at the window's
    // size. At a device pixel ratio other than 1, the part of `dirty`
    // (logical pixels) that holds a copy of the screen is painted from its
    // device pixels (Bitmap::deviceImage).
    void paint(QPainter& painter, QSize size, const QRect& dirty = {}) const;

    // An image with an alpha channel, for a window the compositor blends
    // over what is behind it: pixels drawn so far stay as they are (opaque),
    // and those set with an alpha let the desktop through.
    void setTranslucent();
    bool translucent() const { return m_translucent; }
    // Every pixel fully transparent (translucent images only).
    void clearToTransparent(QSize size);

private:
    Bitmap m_image;
    Picture m_picture;
    ColorRef m_backColor = kButtonFaceColour;
    bool m_autoRedraw = false;
    bool m_translucent = false;
};

} // namespace platform
