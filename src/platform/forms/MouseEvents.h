#pragma once
// The mouse events of a control as its window's code receives them:
// MouseDown, MouseMove and MouseUp with the position in the control's
// scale, and Click for a left press and release inside it. The controls
// that report them (labels, frames, images, picture boxes) each own one.

#include "platform/forms/Events.h"

#include <QObject>
#include <QPointF>
#include <QWidget>

#include <functional>

namespace platform {

class MouseEvents : public QObject {
    Q_OBJECT
public:
    // Units of the control's scale per pixel, asked at each event.
    using Scale = std::function<QPointF()>;

    // The mouse events of `control` come here and go no further: not to the
    // control's own handlers, not to the window behind it.
    MouseEvents(QWidget& control, Scale scale);

signals:
    void MouseDown(platform::MouseArgs& args);
    void MouseMove(platform::MouseArgs& args);
    void MouseUp(platform::MouseArgs& args);
    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_control;
    Scale m_scale;
};

// Twips on the screen, whatever the container: labels, frames and images.
QPointF screenTwipsPerPixel();

} // namespace platform
