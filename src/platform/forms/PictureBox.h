#pragma once
// The picture box: a control with its own persistent image and background
// picture, optionally sizing itself to its picture. Hidden picture boxes
// are how the windows carry pictures they only read from.

#include "platform/forms/Control.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseEvents.h"
#include "platform/forms/PersistentImage.h"

#include <QWidget>

namespace platform {

class PictureBox : public Control<QWidget> {
    Q_OBJECT
public:
    PictureBox(QWidget* container, ScaleMode scale = ScaleMode::Twips, bool autoSize = false, bool autoRedraw = false);

    const Picture& picture() const { return m_image.picture(); }
    // With AutoSize the box takes the picture's size (in pixels).
    void setPicture(const Picture& picture);
    Picture Image() const;
    DeviceContext hDC();
    void Cls();
    void setBackColor(ColorRef color);
    double ScaleWidth() const;
    double ScaleHeight() const;

    MouseEvents& mouse() { return m_mouse; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double scaleX() const;
    double scaleY() const;

    PersistentImage m_image;
    ScaleMode m_scale;
    bool m_autoSize;
    MouseEvents m_mouse;
};

} // namespace platform
